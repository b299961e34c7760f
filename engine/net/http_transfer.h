// One HTTP transfer over libcurl's multi interface: started without blocking, advanced by poll()
// once per frame by its owner, aborted when destroyed. No thread of our own, no blocking wait
// (but for headless runs that ask to wait for the network, see wait_for_transfers).
// Safe by default: http and https only, redirects only to the same host and never from https to
// http (at most MAX_REDIRECTS), a connect time-out, an answer body capped at MAX_BODY_BYTES, TLS
// peer and host verification on. Every transfer shares one multi handle, so connections stay
// open between requests and the CA bundle is read once.
#pragma once

#include <chrono>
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
    static constexpr double DEFAULT_WAIT_SECONDS = 30.0;  // see set_wait_limit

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
    // A transport error, "HTTP status N" for 400 and above, a refused redirect, or empty while
    // all is well.
    const std::string& error() const { return error_; }
    const std::string& body() const { return body_; }
    long status() const { return status_; }

    // The owner's time-out in seconds from now: how long wait_for_transfers may wait for it.
    void set_wait_limit(double seconds);

    // Blocks until every transfer in flight has finished or reached its wait limit. For headless
    // runs, whose frames take no real time, so an answer arrives in the same frames on any
    // machine.
    static void wait_for_transfers();
    // Closes the connections kept open for later transfers, when none is in flight.
    static void close_idle_connections();
    // A CA bundle trusted instead of the system's, for a private server's own certificate;
    // empty: the system's.
    static void set_ca_file(std::string path);

    // "a=1&b=x%20y": every name and value percent-encoded.
    static std::string encode_form(const HttpForm& form);

private:
    friend class CurlMulti;
    struct Handles;
    HttpTransfer();
    void start(const std::string& url, const std::string* post_body);
    // libcurl's verdict on one request: the answer, a redirect to follow, or an error.
    void finish(int curl_code);
    bool follow_redirect();
    void fail(std::string error);
    bool finished() const { return done_; }
    std::chrono::steady_clock::time_point wait_deadline() const { return wait_deadline_; }
    static size_t on_body(char* data, size_t size, size_t count, void* self);

    std::unique_ptr<Handles> handles_;
    std::string body_;
    std::string error_;
    long status_ = 0;
    long redirects_ = 0;
    bool done_ = false;
    bool too_large_ = false;
    std::chrono::steady_clock::time_point wait_deadline_;
};

}  // namespace eng
