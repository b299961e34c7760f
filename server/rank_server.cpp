/*
 * Listens on one address and turns each accepted socket into a session, with store calls given a
 * thread pool apart from the event loop. The order of use is bind(), then run(), which blocks its
 * caller until stop() ends the loop. A single accept is pending at a time: each completion starts
 * the next one, directly or after a short wait when accepting failed.
 */
#include "rank_server.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "http_session.h"

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// Out of sockets (EMFILE) and the like: try again shortly instead of spinning.
constexpr auto ACCEPT_RETRY = std::chrono::milliseconds(50);

}  // namespace

// Members are built in the order the class declares them: options_ has to come first because the
// handler keeps a reference to it, and io_ before the acceptor and the timer that run on it.
RankServer::RankServer(RankStore& store, ServerOptions options)
    : options_(std::move(options)),
      handler_(store, options_),
      limit_(options_.max_connections_per_address),
      store_pool_(static_cast<size_t>(options_.store_threads)),
      io_(options_.threads),
      acceptor_(io_),
      retry_accept_(io_) {}

bool RankServer::bind(std::string& error) {
    boost::system::error_code code;
    const asio::ip::address address = asio::ip::make_address(options_.bind_address, code);
    const std::string where = options_.bind_address + ":" + std::to_string(options_.port);
    if (code) {
        error = "cannot listen on " + where + ": not an IP address";
        return false;
    }
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(options_.port));
    acceptor_.open(endpoint.protocol(), code);
    // Each step runs only if those before it succeeded, so `code` still holds the first failure at
    // the end. The reuse option has to be set before bind() to have an effect on it.
    if (!code) acceptor_.set_option(tcp::acceptor::reuse_address(true), code);
    if (!code) acceptor_.bind(endpoint, code);
    if (!code) acceptor_.listen(options_.backlog, code);
    if (code) {
        error = "cannot listen on " + where + ": " + code.message();
        // Closing overwrites `code`, so the message is built first.
        acceptor_.close(code);
        return false;
    }
    // Asked from the socket because a configured port of 0 is replaced by a real one only during
    // bind().
    port_ = acceptor_.local_endpoint().port();
    return true;
}

bool RankServer::run() {
    if (!acceptor_.is_open()) return false;
    running_ = true;
    // Started before any thread enters the loop, since io_.run() returns at once when there is no
    // work.
    accept();
    std::vector<std::thread> threads;
    // Counts from 1 because the calling thread serves too: with threads = 4, three are created
    // here.
    for (int i = 1; i < options_.threads; ++i) threads.emplace_back([this] { io_.run(); });
    io_.run();
    for (std::thread& thread : threads) thread.join();
    // Store calls still running answer into a stopped loop; they finish before the store goes.
    store_pool_.join();
    running_ = false;
    return true;
}

void RankServer::stop() {
    // The work is only queued here, so stop() can return while the loop is still running; the
    // return of run() marks the end.
    asio::post(io_, [this] {
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        io_.stop();
    });
}

void RankServer::accept() {
    // Each connection gets its own strand: its completions never run at once.
    acceptor_.async_accept(asio::make_strand(io_),
                           [this](boost::system::error_code error, tcp::socket socket) {
                               on_accept(error, std::move(socket));
                           });
}

void RankServer::on_accept(boost::system::error_code error, tcp::socket socket) {
    // Closing the acceptor completes the pending accept with operation_aborted; starting no new
    // one ends the chain.
    if (error == asio::error::operation_aborted || !acceptor_.is_open()) return;
    if (error) {
        std::fprintf(stderr, "skiffrun-server: accept failed: %s\n", error.message().c_str());
        retry_accept_.expires_after(ACCEPT_RETRY);
        retry_accept_.async_wait([this](boost::system::error_code) { accept(); });
        // The timer's handler starts the next accept, so going on to the call below would leave
        // two pending.
        return;
    }
    boost::system::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);  // answers are small: no coalescing wait
    const tcp::endpoint peer = socket.remote_endpoint(ignored);
    ConnectionTicket ticket = limit_.admit(peer.address().to_string());
    // Read now because the ticket is moved into the session on the next line.
    const bool admitted = ticket.admitted();
    auto session = std::make_shared<HttpSession>(std::move(socket), handler_, store_pool_, options_,
                                                 std::move(ticket));
    if (admitted) {
        session->start();
    } else {
        session->refuse();
    }
    accept();
}
