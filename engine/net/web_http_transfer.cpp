// HttpTransfer in the browser: emscripten's fetch (an XMLHttpRequest) in place of libcurl, with
// the same promises to its callers: http and https only, an answer body capped at MAX_BODY_BYTES,
// nothing blocks; poll() only reads what the browser's callbacks left. The browser itself
// follows redirects (its own limit and rules, CORS on every hop), keeps connections open and
// verifies TLS against its own trust store.
#include <emscripten/fetch.h>

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/platform/log.h"

#include "engine/net/http_transfer.h"

namespace eng {
namespace {

bool allowed_scheme(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

// RFC 3986 unreserved characters stay; every other byte is %XX, as curl_easy_escape does.
std::string percent_encode(const std::string& text) {
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += fmt::format("%{:02X}", c);
        }
    }
    return out;
}

}  // namespace

struct HttpTransfer::Handles {
    emscripten_fetch_t* fetch = nullptr;
    std::string post_body;
    bool finished = false;
    bool failed = false;
    std::string failure;

    ~Handles() {
        if (!fetch) return;
        fetch->userData = nullptr;  // closing a running fetch calls onerror: nobody is left
        emscripten_fetch_close(fetch);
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
    std::string out;
    for (const auto& [name, value] : form) {
        if (!out.empty()) out += '&';
        out += percent_encode(name);
        out += '=';
        out += percent_encode(value);
    }
    return out;
}

void HttpTransfer::start(const std::string& url, const std::string* post_body) {
    if (!allowed_scheme(url)) {
        done_ = true;
        error_ = "only http and https URLs are fetched";
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, post_body ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.userData = this;
    static const char* const FORM_HEADERS[] = {"Content-Type", "application/x-www-form-urlencoded",
                                               nullptr};
    if (post_body) {
        handles_->post_body = *post_body;
        attr.requestData = handles_->post_body.data();
        attr.requestDataSize = handles_->post_body.size();
        attr.requestHeaders = FORM_HEADERS;
    }
    attr.onsuccess = [](emscripten_fetch_t* f) {
        auto* self = static_cast<HttpTransfer*>(f->userData);
        if (!self) return;
        self->status_ = f->status;
        if (f->numBytes > MAX_BODY_BYTES) {
            self->too_large_ = true;
        } else {
            self->body_.assign(f->data, static_cast<size_t>(f->numBytes));
        }
        self->handles_->finished = true;
    };
    attr.onerror = [](emscripten_fetch_t* f) {
        auto* self = static_cast<HttpTransfer*>(f->userData);
        if (!self) return;
        self->status_ = f->status;
        if (f->status >= 400 && f->status != static_cast<unsigned short>(-1)) {
            self->body_.assign(f->data ? f->data : "",
                               f->data ? static_cast<size_t>(f->numBytes) : 0);
        } else {
            // The browser tells a page nothing more about a refused connection, a blocked
            // cross-origin answer or a name that does not resolve.
            self->status_ = 0;
            self->handles_->failed = true;
            self->handles_->failure =
                fmt::format("the request to the server failed ({})",
                            f->statusText[0] ? f->statusText : "network error or CORS");
        }
        self->handles_->finished = true;
    };
    attr.onprogress = [](emscripten_fetch_t* f) {
        auto* self = static_cast<HttpTransfer*>(f->userData);
        if (!self) return;
        if (f->dataOffset + f->numBytes > MAX_BODY_BYTES || f->totalBytes > MAX_BODY_BYTES) {
            self->too_large_ = true;
        }
    };
    handles_->fetch = emscripten_fetch(&attr, url.c_str());
    if (!handles_->fetch) {
        done_ = true;
        error_ = "the browser could not start a request";
    }
}

void HttpTransfer::set_wait_limit(double seconds) {
    wait_deadline_ = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(seconds));
}

// A page cannot block: answers come between animation frames. Only headless runs wait.
void HttpTransfer::wait_for_transfers() {}

// The browser keeps and closes its own connections.
void HttpTransfer::close_idle_connections() {}

void HttpTransfer::set_ca_file(std::string path) {
    if (!path.empty())
        Log::warning("A CA bundle ({0}) is not used in a browser: it trusts its own", path);
}

void HttpTransfer::poll() {
    if (done_) return;
    if (too_large_) {
        // Closing aborts the browser's request; its onerror then finds no transfer.
        handles_.reset(new Handles());
        body_.clear();
        done_ = true;
        error_ = fmt::format("answer larger than {} bytes", MAX_BODY_BYTES);
        return;
    }
    if (handles_->finished) finish(0);
}

void HttpTransfer::finish(int /*unused*/) {
    done_ = true;
    if (handles_->failed) {
        error_ = handles_->failure;
    } else if (status_ >= 400) {
        error_ = fmt::format("HTTP status {}", status_);
    }
}

}  // namespace eng
