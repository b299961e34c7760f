#pragma once
// Cross-origin answers for a game page served from another origin (the web build): answers to
// the allowed origin carry Access-Control-Allow-Origin, and its preflight OPTIONS requests for
// the game's POST form are answered. Another origin gets no CORS headers, so its browser keeps
// the answers from its page. "*" allows every origin; an empty setting turns all of it off.
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <string>

namespace cors {

constexpr int PREFLIGHT_MAX_AGE_SECONDS = 600;

using Response = boost::beast::http::response<boost::beast::http::string_body>;

// True for "*" or a bare origin: http or https, a host, an optional port, no path.
bool is_origin(const std::string& text);

// What one request asks of CORS, taken before its answer is made.
struct Ask {
    std::string origin;      // the request's Origin header, "" when none
    bool preflight = false;  // an OPTIONS request with an Origin
};

template <typename Request>
Ask ask_of(const Request& request) {
    Ask ask;
    ask.origin = std::string(request[boost::beast::http::field::origin]);
    ask.preflight = request.method() == boost::beast::http::verb::options && !ask.origin.empty();
    return ask;
}

// Adds the headers the allowed origin gets; nothing for another origin or when allowed is "".
void add_headers(const std::string& allowed, const Ask& ask, Response& response);

}  // namespace cors
