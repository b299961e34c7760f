#pragma once
// Cross-origin answers for a game page served from another origin (the web build): the allowed
// origin's requests get Access-Control-Allow-Origin on every answer, and its preflight OPTIONS
// requests are answered for the game's POST form. Another origin gets no CORS headers, so its
// browser keeps the answers from its page. "*" allows every origin.
#include <httplib.h>

#include <string>

namespace cors {

constexpr int PREFLIGHT_MAX_AGE_SECONDS = 600;

// True for "*" or a bare origin: http or https, a host, an optional port, no path.
bool is_origin(const std::string& text);

// Adds the headers and the preflight answers at `pattern` to `server`.
void install(httplib::Server& server, const std::string& pattern, std::string allowed_origin);

}  // namespace cors
