/*
 * Validates a configured origin and puts the CORS headers on a response, working from that setting
 * and the Ask taken from the request.
 */
#include "cors.h"

#include <boost/beast/http/field.hpp>
#include <regex>

namespace http = boost::beast::http;

namespace cors {

bool is_origin(const std::string& text) {
    static const std::regex ORIGIN(
        R"(https?://[A-Za-z0-9.\-]+(:[0-9]{1,5})?|https?://\[[0-9A-Fa-f:.]+\](:[0-9]{1,5})?)");
    // regex_match has to cover the whole text, so a trailing slash or a path fails.
    return text == "*" || std::regex_match(text, ORIGIN);
}

void add_headers(const std::string& allowed, const Ask& ask, Response& response) {
    if (allowed.empty() || ask.origin.empty()) return;
    // An exact, case-sensitive comparison; on a mismatch the response goes out untouched.
    if (allowed != "*" && ask.origin != allowed) return;
    response.set(http::field::access_control_allow_origin, allowed);
    // The answer depends on the asking origin; shared caches must keep them apart.
    if (allowed != "*") response.set(http::field::vary, "Origin");
    // The remaining headers answer a preflight; a plain request needs no more than the origin.
    if (!ask.preflight) return;
    response.set(http::field::access_control_allow_methods, "POST");
    response.set(http::field::access_control_allow_headers, "Content-Type");
    response.set(http::field::access_control_max_age, std::to_string(PREFLIGHT_MAX_AGE_SECONDS));
}

}  // namespace cors
