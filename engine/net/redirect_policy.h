// Which redirects a transfer follows: only to the same host, and never from https down to http,
// so a server cannot hand a player's form to another host or strip its encryption.
#pragma once

#include <optional>
#include <string>

namespace eng {

class RedirectPolicy {
public:
    // Why the redirect from one absolute URL to another is refused; empty when it is allowed.
    static std::optional<std::string> refusal(const std::string& from, const std::string& to);
};

}  // namespace eng
