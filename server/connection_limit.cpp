/*
 * Counts open connections per address under one mutex: admit takes a place and returns a ticket,
 * and the ticket's destructor gives the place back through release, so a ConnectionLimit must
 * outlive its tickets.
 */
#include "connection_limit.h"

ConnectionTicket::~ConnectionTicket() {
    if (limit_) limit_->release(address_);
}

ConnectionTicket::ConnectionTicket(ConnectionTicket&& other) noexcept
    : limit_(other.limit_), address_(std::move(other.address_)) {
    // Empties the moved-from ticket, so one admission is released once, not twice.
    other.limit_ = nullptr;
}

ConnectionTicket ConnectionLimit::admit(const std::string& address) {
    std::lock_guard lock(mutex_);
    size_t& open = open_[address];
    if (open >= per_address_) {
        // With a cap of 0 the lookup has just made this entry; without the erase, refused
        // addresses would pile up.
        if (open == 0) open_.erase(address);
        return {};
    }
    ++open;
    return {this, address};
}

void ConnectionLimit::release(const std::string& address) {
    std::lock_guard lock(mutex_);
    const auto it = open_.find(address);
    if (it == open_.end()) return;
    if (--it->second == 0) open_.erase(it);
}
