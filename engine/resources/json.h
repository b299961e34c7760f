// The one JSON value form of the engine: keys keep their text order, int64 and double stay apart.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

using Json = nlohmann::ordered_json;

constexpr int JSON_MAX_DEPTH = 64;  // nested arrays and objects; deeper texts are refused

// "string", "number", ... for error lines that say what a document held instead.
const char* json_type_label(const Json& value);

// Outside text in the value form: integers as signed 64-bit (larger ones as doubles), an
// absent value (null) when the text does not parse or nests deeper than JSON_MAX_DEPTH.
// Linear in the text: an object of many keys costs no more per key than a small one (the
// ordered map's own insertion looks every earlier key up). A key given twice keeps its first
// place and its last value.
Json parse_json_value(std::string_view text);

}  // namespace eng
