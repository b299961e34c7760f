#include "cors.h"

#include <regex>

namespace cors {
namespace {

bool allowed(const std::string& allowed_origin, const httplib::Request& request) {
    if (!request.has_header("Origin")) return false;
    return allowed_origin == "*" || request.get_header_value("Origin") == allowed_origin;
}

void add_headers(const std::string& allowed_origin, httplib::Response& response) {
    response.set_header("Access-Control-Allow-Origin", allowed_origin);
    // The answer depends on the asking origin; shared caches must keep them apart.
    if (allowed_origin != "*") response.set_header("Vary", "Origin");
}

}  // namespace

bool is_origin(const std::string& text) {
    static const std::regex ORIGIN(
        R"(https?://[A-Za-z0-9.\-]+(:[0-9]{1,5})?|https?://\[[0-9A-Fa-f:.]+\](:[0-9]{1,5})?)");
    return text == "*" || std::regex_match(text, ORIGIN);
}

void install(httplib::Server& server, const std::string& pattern, std::string allowed_origin) {
    server.set_post_routing_handler(
        [allowed_origin](const httplib::Request& request, httplib::Response& response) {
            if (allowed(allowed_origin, request)) add_headers(allowed_origin, response);
        });
    server.Options(pattern, [allowed_origin](const httplib::Request& request,
                                             httplib::Response& response) {
        response.status = 204;
        if (!allowed(allowed_origin, request)) return;
        response.set_header("Access-Control-Allow-Methods", "POST");
        response.set_header("Access-Control-Allow-Headers", "Content-Type");
        response.set_header("Access-Control-Max-Age", std::to_string(PREFLIGHT_MAX_AGE_SECONDS));
    });
}

}  // namespace cors
