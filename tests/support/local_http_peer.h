// A real HTTP server on 127.0.0.1 at a free port, serving from its own threads, for tests of the
// request queue and of the game's server traffic. It records every request and answers each
// path as told: a status and body, a redirect, or an answer held back until the test lets it go.
// Given a certificate and its key, it speaks HTTPS instead.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LocalHttpPeer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string body;
        std::string content_type;
        int remote_port = 0;  // the client's end: the same port means the same connection
    };
    struct Answer {
        int status = 200;
        std::string body = R"({"result":"success"})";
        std::string location;                // a redirect when set, with status 3xx
        bool held = false;                   // waits for release() before answering
        std::chrono::milliseconds delay{0};  // real time before the answer goes
        int uses = -1;  // requests it answers before the path is answered as by default;
                        // -1: all

        static Answer with(int status, std::string body) {
            return {status, std::move(body), "", false};
        }
        static Answer redirect(std::string location, int status = 302) {
            return {status, "", std::move(location), false};
        }
        static Answer held_back(std::string body) { return {200, std::move(body), "", true}; }
    };

    static constexpr std::chrono::seconds HOLD_LIMIT{60};  // real time a held answer waits

    LocalHttpPeer() : server_(std::make_unique<httplib::Server>()) { listen(); }
    // HTTPS with the certificate and key files (PEM).
    LocalHttpPeer(const std::string& cert_file, const std::string& key_file)
        : server_(std::make_unique<httplib::SSLServer>(cert_file.c_str(), key_file.c_str())),
          scheme_("https://") {
        listen();
    }
    ~LocalHttpPeer() {
        release();
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        server_->stop();
        thread_.join();
    }
    LocalHttpPeer(const LocalHttpPeer&) = delete;
    LocalHttpPeer& operator=(const LocalHttpPeer&) = delete;

    int port() const { return port_; }
    // "127.0.0.1:PORT/path", without a scheme.
    std::string address(const std::string& path) const {
        return "127.0.0.1:" + std::to_string(port_) + path;
    }
    std::string url(const std::string& path) const { return scheme_ + address(path); }

    void answer(const std::string& path, Answer a) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(a);
    }
    // Lets every held answer go, now and until hold is asked again.
    void release() {
        {
            std::lock_guard lock(mutex_);
            ++release_round_;
        }
        changed_.notify_all();
    }
    std::vector<Request> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Real-time wait until n requests have arrived; false after the limit.
    bool wait_for_requests(size_t n, std::chrono::seconds limit = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return requests_.size() >= n; });
    }

private:
    void listen() {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            serve(req, res);
        };
        server_->Get(".*", handler);
        server_->Post(".*", handler);
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // Bounded: a server that cannot listen fails the test's first request instead.
        for (int i = 0; i < 5000 && !server_->is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void serve(const httplib::Request& req, httplib::Response& res) {
        Answer a;
        {
            std::unique_lock lock(mutex_);
            requests_.push_back({req.method, req.path, req.body,
                                 req.get_header_value("Content-Type"), req.remote_port});
            if (auto it = answers_.find(req.path); it != answers_.end()) {
                a = it->second;
                if (it->second.uses > 0 && --it->second.uses == 0) answers_.erase(it);
            }
            const int round = release_round_;
            changed_.notify_all();
            if (a.held) {
                changed_.wait_for(lock, HOLD_LIMIT,
                                  [&] { return stopping_ || release_round_ != round; });
            }
        }
        std::this_thread::sleep_for(a.delay);
        if (!a.location.empty()) {
            res.set_redirect(a.location, a.status);
            return;
        }
        res.status = a.status;
        res.set_content(a.body, "application/json");
    }

    std::unique_ptr<httplib::Server> server_;
    std::string scheme_ = "http://";
    std::thread thread_;
    int port_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, Answer> answers_;
    std::vector<Request> requests_;
    int release_round_ = 0;
    bool stopping_ = false;
};
