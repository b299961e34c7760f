/*
 * Compares where a redirect comes from with where it leads, after libcurl's URL parser has split
 * both addresses into scheme and host. The tests in refusal run in order, and the first that fails
 * gives the reason.
 */
#include "engine/net/redirect_policy.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "engine/platform/excerpt.h"

namespace eng {
namespace {

struct UrlParts {
    std::string scheme;
    std::string host;  // lower case
};

std::optional<std::string> part(CURLU* url, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, 0) != CURLUE_OK || !text) return std::nullopt;
    std::string out(text);
    curl_free(text);
    return out;
}

std::optional<UrlParts> parse(const std::string& text) {
    CURLU* url = curl_url();
    if (!url) return std::nullopt;
    std::optional<UrlParts> out;
    // Without flags, a relative URL or a scheme libcurl does not support fails here and is refused
    // as unreadable.
    if (curl_url_set(url, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
        auto scheme = part(url, CURLUPART_SCHEME);
        auto host = part(url, CURLUPART_HOST);
        if (scheme && host) {
            // Host names ignore case, so Example.com and example.com must compare equal.
            std::transform(host->begin(), host->end(), host->begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            out = UrlParts{*scheme, *host};
        }
    }
    curl_url_cleanup(url);
    return out;
}

}  // namespace

std::optional<std::string> RedirectPolicy::refusal(const std::string& from, const std::string& to) {
    const auto a = parse(from);
    const auto b = parse(to);
    if (!a || !b) return "redirect to an unreadable address refused";
    if (b->scheme != "http" && b->scheme != "https") {
        return "redirect to scheme " + excerpt(b->scheme) + " refused";
    }
    // Only the downgrade is refused; http to https on the same host passes.
    if (a->scheme == "https" && b->scheme != "https") return "redirect from https to http refused";
    if (a->host != b->host) return "redirect to another host (" + excerpt(b->host) + ") refused";
    return std::nullopt;
}

}  // namespace eng
