#pragma once
// A client that writes raw bytes over one TCP connection and reads the server's answers one by
// one: for pipelining, slow and hostile clients. Every wait is bounded by a generous deadline,
// so a server that never answers fails the test instead of hanging it.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

struct RawReply {
    int status = 0;
    bool closes = false;  // the answer said "Connection: close"
    nlohmann::json body;
};

class RawHttpClient {
public:
    static constexpr int DEADLINE_MS = 60'000;

    // Connects to 127.0.0.1:port, from `source` (another loopback address) when given.
    explicit RawHttpClient(int port, const std::string& source = "");
    ~RawHttpClient();
    RawHttpClient(const RawHttpClient&) = delete;
    RawHttpClient& operator=(const RawHttpClient&) = delete;

    bool connected() const { return fd_ >= 0; }
    // False when the connection is gone.
    bool send(std::string_view bytes);
    // The next answer; nothing when the connection closed first or the deadline passed.
    std::optional<RawReply> read_reply();
    // Waits until the server closes the connection; false when it stays open to the deadline
    // or sends bytes instead.
    bool wait_closed();
    // Without waiting: the server has not closed the connection.
    bool open_now();
    // Writes `filler` again and again, up to `limit` bytes, checking for an answer after each
    // write; stops at the first answer or when the server stops reading. Answers the bytes sent.
    size_t flood(std::string_view filler, size_t limit);

    // A POST of `form` to "/" (keep-alive), as bytes.
    static std::string form_request(const std::string& form);

private:
    bool wait_readable(int timeout_ms);
    bool fill(int timeout_ms);

    int fd_ = -1;
    std::string received_;
    bool eof_ = false;
};
