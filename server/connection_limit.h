#pragma once
// Open connections per client address, so one address cannot take every socket the server has.
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

class ConnectionLimit;

// One counted connection; gives its place back when it goes.
class ConnectionTicket {
public:
    ConnectionTicket() = default;
    ConnectionTicket(ConnectionLimit* limit, std::string address)
        : limit_(limit), address_(std::move(address)) {}
    ~ConnectionTicket();
    ConnectionTicket(ConnectionTicket&& other) noexcept;
    ConnectionTicket& operator=(ConnectionTicket&&) = delete;
    ConnectionTicket(const ConnectionTicket&) = delete;
    ConnectionTicket& operator=(const ConnectionTicket&) = delete;

    bool admitted() const { return limit_ != nullptr; }

private:
    ConnectionLimit* limit_ = nullptr;
    std::string address_;
};

class ConnectionLimit {
public:
    explicit ConnectionLimit(size_t per_address) : per_address_(per_address) {}

    // An admitted ticket, or an empty one when the address already holds its share.
    ConnectionTicket admit(const std::string& address);

private:
    friend class ConnectionTicket;
    void release(const std::string& address);

    size_t per_address_;
    std::mutex mutex_;
    std::unordered_map<std::string, size_t> open_;
};
