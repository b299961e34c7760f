#pragma once
// The HTTP front: an event loop on a few threads accepts connections and serves each one as
// completions arrive (see HttpSession); POST forms at one path, JSON answers.
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <string>

#include "connection_limit.h"
#include "rank_request_handler.h"
#include "rank_store.h"
#include "server_options.h"

class RankServer {
public:
    RankServer(RankStore& store, ServerOptions options);

    // Binds the listening socket; with port 0 a free port is picked (see port()).
    bool bind(std::string& error);
    int port() const { return port_; }
    // Serves on options.threads threads until stop(); false if the server could not run.
    bool run();
    void stop();
    bool running() const { return running_; }

private:
    void accept();
    void on_accept(boost::system::error_code error, boost::asio::ip::tcp::socket socket);

    ServerOptions options_;
    RankRequestHandler handler_;
    ConnectionLimit limit_;
    boost::asio::thread_pool store_pool_;
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer retry_accept_;
    std::atomic<bool> running_{false};
    int port_ = 0;
};
