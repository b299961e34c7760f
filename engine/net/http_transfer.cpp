/*
 * Runs one HTTP request on a libcurl easy handle that the shared CurlMulti drives. get and
 * post_form both go through start, which sets the handle's options and adds it; poll then lets the
 * multi work while on_body gathers the answer. finish takes libcurl's result code and either sends
 * the same handle on to a redirect's target or sets done_ and error_, after which poll does
 * nothing.
 */
#include "engine/net/http_transfer.h"

#include <curl/curl.h>

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

#include "engine/net/curl_multi.h"
#include "engine/net/redirect_policy.h"

namespace eng {

namespace {

// One path for all transfers, read in start(), so a change reaches only transfers started later.
std::string& ca_file() {
    static std::string path;
    return path;
}

std::string escape(CURL* easy, const std::string& text) {
    char* escaped = curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
    if (!escaped) return {};
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

bool has_default_ca_bundle(CURL* easy) {
    char* bundle = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_CAINFO, &bundle) != CURLE_OK || !bundle) return false;
    std::error_code ec;
    // With the error code overload a missing or unreachable file counts as no bundle instead of
    // throwing.
    return std::filesystem::is_regular_file(bundle, ec);
}

bool is_redirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

// The destructor frees the easy handle but does not take it out of the multi, so leave_multi must
// run first. in_multi makes a second call to leave_multi do nothing.
struct HttpTransfer::Handles {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    bool in_multi = false;
    // libcurl may write here for as long as the easy handle lives, so the buffer sits beside it at
    // a fixed address.
    char error_buffer[CURL_ERROR_SIZE] = {};

    void leave_multi(HttpTransfer& owner) {
        if (in_multi) CurlMulti::instance().remove(owner, easy);
        in_multi = false;
    }
    ~Handles() {
        // The easy handle goes first because it still points to the header list.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

HttpTransfer::HttpTransfer()
    : handles_(std::make_unique<Handles>()),
      wait_deadline_(std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(DEFAULT_WAIT_SECONDS))) {}

HttpTransfer::~HttpTransfer() {
    handles_->leave_multi(*this);
}

std::unique_ptr<HttpTransfer> HttpTransfer::get(const std::string& url) {
    std::unique_ptr<HttpTransfer> t(new HttpTransfer());
    t->start(url, nullptr);
    return t;
}

std::unique_ptr<HttpTransfer> HttpTransfer::post_form(const std::string& url,
                                                      const HttpForm& form) {
    std::unique_ptr<HttpTransfer> t(new HttpTransfer());
    const std::string body = encode_form(form);
    t->start(url, &body);
    return t;
}

std::string HttpTransfer::encode_form(const HttpForm& form) {
    CurlMulti::instance();  // libcurl's process-wide set-up
    CURL* easy = curl_easy_init();
    std::string out;
    for (const auto& [name, value] : form) {
        // Each field adds at least '=', so a non-empty string means a field came before: two
        // fields with empty names and values give "=&=".
        if (!out.empty()) out += '&';
        out += escape(easy, name);
        out += '=';
        out += escape(easy, value);
    }
    if (easy) curl_easy_cleanup(easy);
    return out;
}

void HttpTransfer::set_wait_limit(double seconds) {
    wait_deadline_ = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(seconds));
}

void HttpTransfer::wait_for_transfers() {
    CurlMulti::instance().wait_for_transfers();
}

void HttpTransfer::close_idle_connections() {
    CurlMulti::instance().close_idle_connections();
}

void HttpTransfer::set_ca_file(std::string path) {
    ca_file() = std::move(path);
}

void HttpTransfer::start(const std::string& url, const std::string* post_body) {
    CurlMulti& multi = CurlMulti::instance();
    Handles& h = *handles_;
    h.easy = curl_easy_init();
    if (!h.easy) {
        fail("the HTTP library could not start a transfer");
        return;
    }
    CURL* e = h.easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    // libcurl keeps this pointer, so the transfer must stay at one address; it lives on the heap
    // and cannot be copied.
    curl_easy_setopt(e, CURLOPT_PRIVATE, this);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, h.error_buffer);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, one by one, after the policy has seen where they lead.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, CONNECT_TIMEOUT_MS);
    curl_easy_setopt(e, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca_file().empty()) curl_easy_setopt(e, CURLOPT_CAINFO, ca_file().c_str());
    // libcurl keeps the CA store it read for the next transfers only when it has a bundle
    // file and no certificate folder besides (Debian's build sets both): the folder would add
    // nothing the bundle lacks.
    if (!ca_file().empty() || has_default_ca_bundle(e))
        curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    // Stops an answer that announces too great a length; on_body counts the bytes of one that
    // announces none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MAX_BODY_BYTES));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpTransfer::on_body);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    if (post_body) {
        // The size must come before COPYPOSTFIELDS, which copies at once and would otherwise
        // measure the form with strlen. The copy lets the caller's string go and lets a 307 or 308
        // send the form again.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(post_body->size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, post_body->c_str());
        // libcurl would otherwise hold a larger form back for a "100 Continue" round trip.
        h.headers = curl_slist_append(nullptr, "Expect:");
        // libcurl does not copy the list, so Handles keeps it until the easy handle is freed.
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, h.headers);
    }
    h.in_multi = multi.add(*this, e);
    if (!h.in_multi) fail("the HTTP library could not start a transfer");
}

void HttpTransfer::poll() {
    if (done_) return;
    CurlMulti::instance().perform();
}

void HttpTransfer::finish(int curl_code) {
    const auto code = static_cast<CURLcode>(curl_code);
    curl_easy_getinfo(handles_->easy, CURLINFO_RESPONSE_CODE, &status_);
    if (code == CURLE_OK && is_redirect(status_) && follow_redirect()) return;
    handles_->leave_multi(*this);
    done_ = true;
    // follow_redirect() may have set a reason although libcurl reported success; that reason
    // stands.
    if (!error_.empty()) return;
    // Tested before the general error, since on_body's short return arrives here as a plain write
    // error.
    if (too_large_ || code == CURLE_FILESIZE_EXCEEDED) {
        body_.clear();
        error_ = fmt::format("answer larger than {} bytes", MAX_BODY_BYTES);
    } else if (code != CURLE_OK) {
        error_ = handles_->error_buffer[0] ? handles_->error_buffer : curl_easy_strerror(code);
    } else if (status_ >= 400) {
        error_ = fmt::format("HTTP status {}", status_);
    }
}

// True when the transfer goes on at the new address; otherwise error_ says why not (a 3xx
// without an address is an answer like any other).
bool HttpTransfer::follow_redirect() {
    CURL* e = handles_->easy;
    char* raw_to = nullptr;
    char* raw_from = nullptr;
    curl_easy_getinfo(e, CURLINFO_REDIRECT_URL, &raw_to);
    curl_easy_getinfo(e, CURLINFO_EFFECTIVE_URL, &raw_from);
    if (!raw_to) return false;
    // Copied because the pointer belongs to the easy handle, whose URL is replaced below.
    const std::string to(raw_to);
    if (const auto why = RedirectPolicy::refusal(raw_from ? raw_from : "", to)) {
        error_ = *why;
        return false;
    }
    // Three hops pass; the fourth makes the count 4 > 3 and ends the transfer.
    if (++redirects_ > MAX_REDIRECTS) {
        error_ = fmt::format("more than {} redirects", MAX_REDIRECTS);
        return false;
    }
    // Adding a handle to the multi is what starts a request, so it is taken out, changed and added
    // again. The redirect's own body is dropped so that it neither shows up in the final answer
    // nor counts towards the cap.
    handles_->leave_multi(*this);
    body_.clear();
    too_large_ = false;
    // 307 and 308 repeat the request as it was; the others continue with a GET.
    if (status_ != 307 && status_ != 308) curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_URL, to.c_str());
    handles_->in_multi = CurlMulti::instance().add(*this, e);
    if (!handles_->in_multi) {
        error_ = "the HTTP library could not follow a redirect";
        return false;
    }
    return true;
}

void HttpTransfer::fail(std::string error) {
    handles_->leave_multi(*this);
    done_ = true;
    error_ = std::move(error);
}

size_t HttpTransfer::on_body(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<HttpTransfer*>(self);
    const size_t n = size * count;
    // Tested before appending, so body_ never exceeds 1048576 bytes: with 1048000 held, a chunk of
    // 576 fits and one of 577 is refused.
    if (t->body_.size() + n > MAX_BODY_BYTES) {
        // Returning short makes libcurl stop the transfer with a write error.
        t->too_large_ = true;
        return 0;
    }
    t->body_.append(data, n);
    return n;
}

}  // namespace eng
