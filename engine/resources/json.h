// The one JSON value form of the engine: keys keep their text order, int64 and double stay apart.
#pragma once

#include <nlohmann/json.hpp>

namespace eng {

using Json = nlohmann::ordered_json;

// "string", "number", ... for error lines that say what a document held instead.
const char* json_type_label(const Json& value);

}  // namespace eng
