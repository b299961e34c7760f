#pragma once
// The game's POST bodies: application/x-www-form-urlencoded, read from the body alone.
#include <map>
#include <optional>
#include <string>
#include <string_view>

using FormFields = std::multimap<std::string, std::string>;

class FormBody {
public:
    // The media type is the form type, in any case, with or without parameters
    // ("application/x-www-form-urlencoded; charset=UTF-8").
    static bool is_form_type(std::string_view content_type);
    // "a=1&b=x+y%21" into fields; an empty optional when a %-escape is malformed.
    static std::optional<FormFields> decode(std::string_view body);
};
