#pragma once
// One client connection, driven by completions on the server's event loop: no thread waits on
// it while it is idle or slow. Requests are read one at a time in the order they arrive, so
// pipelined requests are answered in order. The header and body caps hold as bytes arrive
// (chunked bodies too); a request must arrive whole within the header time-out of its first
// byte, and a connection idle past the idle time-out is closed.
#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <memory>
#include <optional>

#include "connection_limit.h"
#include "cors.h"
#include "rank_request_handler.h"

class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    // Store calls block (a commit, a Redis round trip): they run on `store_pool`, and the
    // answer comes back to the connection's strand.
    HttpSession(boost::asio::ip::tcp::socket socket, const RankRequestHandler& handler,
                boost::asio::thread_pool& store_pool, const ServerOptions& options,
                ConnectionTicket ticket);

    // Serves requests until the client leaves, breaks the protocol or times out.
    void start();
    // Answers 503 once and closes: the address holds too many connections.
    void refuse();

private:
    using error_code = boost::system::error_code;

    void wait_for_request();
    void read_header();
    void on_header(error_code error);
    void read_body();
    void on_body(error_code error);
    void fail(error_code error);
    void send(const RankAnswer& answer, bool keep_alive);
    void on_sent(error_code error, bool keep_alive);
    // After a refusal: stop sending, read and drop what the client still sends for a moment,
    // so it gets to read the answer instead of a reset.
    void linger();
    void drain();
    void close();

    boost::beast::tcp_stream stream_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    boost::beast::http::response<boost::beast::http::string_body> response_;
    std::array<char, 4096> drain_{};
    const RankRequestHandler& handler_;
    boost::asio::thread_pool& store_pool_;
    const ServerOptions& options_;
    ConnectionTicket ticket_;
    cors::Ask cors_;  // of the request being answered
};
