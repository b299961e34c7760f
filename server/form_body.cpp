/*
 * Checks that a request carries a URL-encoded form and decodes its body into a multimap. The body
 * is cut at '&' and '=' first and unescaped afterwards, and one bad escape rejects the whole body.
 */
#include "form_body.h"

namespace {

constexpr std::string_view FORM_MEDIA_TYPE = "application/x-www-form-urlencoded";

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One name or value: '+' is a space, %XX a byte.
std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c != '%') {
            out += c;
        } else {
            // Both digits must lie inside the text: in "%21" i is 0 and 2 < 3 passes, while in
            // "a%2" i is 1 and 3 >= 3 fails.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = hex_value(text[i + 1]);
            const int low = hex_value(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            // "%21" gives 2 * 16 + 1 = 33, the byte '!'.
            out += static_cast<char>(high * 16 + low);
            i += 2;
        }
    }
    return out;
}

}  // namespace

bool FormBody::is_form_type(std::string_view content_type) {
    // Without a ';' find returns npos, and substr then takes the whole text.
    std::string_view type = content_type.substr(0, content_type.find(';'));
    while (!type.empty() && is_blank(type.front())) type.remove_prefix(1);
    while (!type.empty() && is_blank(type.back())) type.remove_suffix(1);
    if (type.size() != FORM_MEDIA_TYPE.size()) return false;
    for (size_t i = 0; i < type.size(); ++i) {
        if (lower(type[i]) != FORM_MEDIA_TYPE[i]) return false;
    }
    return true;
}

std::optional<FormFields> FormBody::decode(std::string_view body) {
    FormFields fields;
    while (!body.empty()) {
        const size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        // Moves past the '&' before the pair is looked at, so the continue below cannot loop
        // forever on "&&".
        body = amp == std::string_view::npos ? std::string_view{} : body.substr(amp + 1);
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        // Split before unescaping, so an escaped %26 or %3D stays part of the name or value. A
        // pair without '=' gets an empty value.
        const std::optional<std::string> name = unescape(pair.substr(0, eq));
        const std::optional<std::string> value =
            unescape(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
        if (!name || !value) return std::nullopt;
        // Repeated names are all kept, which lets the caller notice a field given twice.
        fields.emplace(std::move(*name), std::move(*value));
    }
    return fields;
}
