// The text form of a JSON value as game code reads scalars: strings as they stand, numbers in
// the invariant form, true/false, anything else as compact JSON.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

class JsonValueText {
public:
    static std::string text_of(const nlohmann::ordered_json& value);
};
