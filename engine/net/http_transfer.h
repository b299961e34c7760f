// One HTTP transfer over libcurl's multi interface: started without blocking, advanced by poll()
// once per frame by its owner, aborted when destroyed. No thread of our own, no blocking wait.
// Safe by default: http and https only (redirects too, at most MAX_REDIRECTS), a connect
// time-out, an answer body capped at MAX_BODY_BYTES, TLS peer and host verification on.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// Form fields in the order they are sent.
using HttpForm = std::vector<std::pair<std::string, std::string>>;

class HttpTransfer {
public:
    static constexpr long CONNECT_TIMEOUT_MS = 10000;      // real time to reach the server
    static constexpr size_t MAX_BODY_BYTES = 1024 * 1024;  // a larger answer is a failure
    static constexpr long MAX_REDIRECTS = 3;

    // A GET; never null. A transfer that cannot even start reports its error at once.
    static std::unique_ptr<HttpTransfer> get(const std::string& url);
    // A POST of the form, URL-encoded (UTF-8, percent-encoded) in the form's order.
    static std::unique_ptr<HttpTransfer> post_form(const std::string& url, const HttpForm& form);

    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    ~HttpTransfer();

    // Does the network work that is ready now and returns.
    void poll();
    // Finished with a whole answer of status below 400.
    bool is_done() const { return done_ && error_.empty(); }
    // A transport error, "HTTP status N" for 400 and above, or empty while all is well.
    const std::string& error() const { return error_; }
    const std::string& body() const { return body_; }
    long status() const { return status_; }

    // "a=1&b=x%20y": every name and value percent-encoded.
    static std::string encode_form(const HttpForm& form);

private:
    struct Handles;
    HttpTransfer();
    void start(const std::string& url, const std::string* post_body);
    void finish(int curl_code);
    static size_t on_body(char* data, size_t size, size_t count, void* self);

    std::unique_ptr<Handles> handles_;
    std::string body_;
    std::string error_;
    long status_ = 0;
    bool done_ = false;
    bool too_large_ = false;
};

}  // namespace eng
