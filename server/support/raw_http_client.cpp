/*
 * Speaks HTTP/1.1 over a plain blocking socket to 127.0.0.1. fill() takes bytes off the socket and
 * appends them to received_, from which read_reply() cuts one answer at a time, so pipelined
 * answers wait there for the next call. eof_ is set by a close or a receive error, not by a
 * timeout, and wait_closed() depends on that difference.
 */
#include "raw_http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <strings.h>
#include <cerrno>
#include <cstdlib>

namespace {

constexpr size_t READ_BYTES = 65536;

sockaddr_in loopback(const std::string& address, int port) {
    sockaddr_in out{};
    out.sin_family = AF_INET;
    out.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, address.c_str(), &out.sin_addr);
    return out;
}

// The value of one header field in a block of header lines, case-insensitive name.
std::string header_value(const std::string& head, const std::string& name) {
    // Starting at the first line break skips the status line. The last field has no line break
    // after it, so `end` is npos, substr takes the rest and the loop ends.
    size_t line = head.find("\r\n");
    while (line != std::string::npos && line + 2 < head.size()) {
        const size_t start = line + 2;
        const size_t end = head.find("\r\n", start);
        const std::string field = head.substr(start, end - start);
        const size_t colon = field.find(':');
        if (colon == name.size() && strncasecmp(field.c_str(), name.c_str(), colon) == 0) {
            size_t value = colon + 1;
            while (value < field.size() && field[value] == ' ') ++value;
            return field.substr(value);
        }
        line = end;
    }
    return {};
}

}  // namespace

RawHttpClient::RawHttpClient(int port, const std::string& source) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    if (!source.empty()) {
        // Port 0 lets the system choose one; only the source address is fixed.
        const sockaddr_in from = loopback(source, 0);
        if (bind(fd_, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0) {
            close(fd_);
            fd_ = -1;
            return;
        }
    }
    const sockaddr_in to = loopback("127.0.0.1", port);
    if (connect(fd_, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
        close(fd_);
        fd_ = -1;
    }
}

RawHttpClient::~RawHttpClient() {
    if (fd_ >= 0) close(fd_);
}

std::string RawHttpClient::form_request(const std::string& form) {
    return "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(form.size()) + "\r\n\r\n" + form;
}

bool RawHttpClient::send(std::string_view bytes) {
    while (!bytes.empty()) {
        // The kernel may take only part of the bytes; the rest goes in the next round.
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE, which by
        // default ends the process.
        const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

bool RawHttpClient::wait_readable(int timeout_ms) {
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, timeout_ms) > 0;
}

// Reads what is there (after waiting up to timeout_ms); false at the end of the stream.
bool RawHttpClient::fill(int timeout_ms) {
    if (eof_ || !wait_readable(timeout_ms)) return false;
    char bytes[READ_BYTES];
    const ssize_t got = recv(fd_, bytes, sizeof bytes, 0);
    if (got <= 0) {
        eof_ = true;
        return false;
    }
    received_.append(bytes, static_cast<size_t>(got));
    return true;
}

std::optional<RawReply> RawHttpClient::read_reply() {
    size_t head_end = std::string::npos;
    while ((head_end = received_.find("\r\n\r\n")) == std::string::npos) {
        if (!fill(DEADLINE_MS)) return std::nullopt;
    }
    const std::string head = received_.substr(0, head_end);
    // A missing field gives 0, so the answer then ends at its blank line.
    const size_t length = std::strtoul(header_value(head, "Content-Length").c_str(), nullptr, 10);
    while (received_.size() < head_end + 4 + length) {
        if (!fill(DEADLINE_MS)) return std::nullopt;
    }
    RawReply reply;
    const size_t space = head.find(' ');
    reply.status = space == std::string::npos ? 0 : std::atoi(head.c_str() + space + 1);
    reply.closes = strcasecmp(header_value(head, "Connection").c_str(), "close") == 0;
    // Parses without exceptions: a body that is not JSON becomes a discarded value.
    reply.body = nlohmann::json::parse(received_.substr(head_end + 4, length), nullptr, false);
    // The 4 is the blank line's bytes: with head_end 80 and length 20, 104 bytes go and the
    // following answer starts at the front.
    received_.erase(0, head_end + 4 + length);
    return reply;
}

bool RawHttpClient::wait_closed() {
    // Bytes received earlier do not count against the close; only new ones do.
    const size_t before = received_.size();
    while (fill(DEADLINE_MS)) {
    }
    return eof_ && received_.size() == before;
}

bool RawHttpClient::open_now() {
    if (eof_) return false;
    if (!wait_readable(0)) return true;
    char byte = 0;
    // Readable means data or the end of the stream. The peek tells them apart and leaves the byte
    // for fill().
    return recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
}

size_t RawHttpClient::flood(std::string_view filler, size_t limit) {
    size_t sent = 0;
    while (sent < limit) {
        // Waits while the server does not read; one that stopped reading for good is caught
        // by the deadline. An answer (or the close) ends the flood.
        pollfd p{fd_, POLLIN | POLLOUT, 0};
        if (poll(&p, 1, DEADLINE_MS) <= 0 || (p.revents & (POLLIN | POLLERR | POLLHUP))) break;
        // The last write is cut to fit `limit`. Each write starts at the front of `filler`, even
        // after a partial one. MSG_DONTWAIT keeps a send larger than the free buffer from blocking
        // past the deadline.
        const ssize_t wrote = ::send(fd_, filler.data(), std::min(filler.size(), limit - sent),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
        if (wrote < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (wrote <= 0) break;
        sent += static_cast<size_t>(wrote);
    }
    return sent;
}
