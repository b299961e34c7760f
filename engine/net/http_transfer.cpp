#include "engine/net/http_transfer.h"

#include <curl/curl.h>

#include <fmt/format.h>

namespace eng {

namespace {

// libcurl's process-wide set-up, done once before the first handle.
void init_curl_once() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)ready;
}

std::string escape(CURL* easy, const std::string& text) {
    char* escaped = curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
    if (!escaped) return {};
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

}  // namespace

struct HttpTransfer::Handles {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char error_buffer[CURL_ERROR_SIZE] = {};

    ~Handles() {
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
        if (headers) curl_slist_free_all(headers);
    }
};

HttpTransfer::HttpTransfer() : handles_(std::make_unique<Handles>()) {}

HttpTransfer::~HttpTransfer() = default;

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
    init_curl_once();
    CURL* easy = curl_easy_init();
    std::string out;
    for (const auto& [name, value] : form) {
        if (!out.empty()) out += '&';
        out += escape(easy, name);
        out += '=';
        out += escape(easy, value);
    }
    if (easy) curl_easy_cleanup(easy);
    return out;
}

void HttpTransfer::start(const std::string& url, const std::string* post_body) {
    init_curl_once();
    Handles& h = *handles_;
    h.easy = curl_easy_init();
    h.multi = curl_multi_init();
    if (!h.easy || !h.multi) {
        done_ = true;
        error_ = "the HTTP library could not start a transfer";
        return;
    }
    CURL* e = h.easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, h.error_buffer);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, CONNECT_TIMEOUT_MS);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MAX_BODY_BYTES));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpTransfer::on_body);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    if (post_body) {
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(post_body->size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, post_body->c_str());
        // libcurl would otherwise hold a larger form back for a "100 Continue" round trip.
        h.headers = curl_slist_append(nullptr, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, h.headers);
    }
    if (curl_multi_add_handle(h.multi, e) != CURLM_OK) {
        done_ = true;
        error_ = "the HTTP library could not start a transfer";
    }
}

void HttpTransfer::poll() {
    if (done_) return;
    Handles& h = *handles_;
    int running = 0;
    const CURLMcode m = curl_multi_perform(h.multi, &running);
    if (m != CURLM_OK) {
        done_ = true;
        error_ = curl_multi_strerror(m);
        return;
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(h.multi, &left)) {
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == h.easy) finish(msg->data.result);
    }
}

void HttpTransfer::finish(int curl_code) {
    done_ = true;
    const auto code = static_cast<CURLcode>(curl_code);
    curl_easy_getinfo(handles_->easy, CURLINFO_RESPONSE_CODE, &status_);
    if (too_large_ || code == CURLE_FILESIZE_EXCEEDED) {
        body_.clear();
        error_ = fmt::format("answer larger than {} bytes", MAX_BODY_BYTES);
    } else if (code != CURLE_OK) {
        error_ = handles_->error_buffer[0] ? handles_->error_buffer : curl_easy_strerror(code);
    } else if (status_ >= 400) {
        error_ = fmt::format("HTTP status {}", status_);
    }
}

size_t HttpTransfer::on_body(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<HttpTransfer*>(self);
    const size_t n = size * count;
    if (t->body_.size() + n > MAX_BODY_BYTES) {
        // Returning short makes libcurl stop the transfer with a write error.
        t->too_large_ = true;
        return 0;
    }
    t->body_.append(data, n);
    return n;
}

}  // namespace eng
