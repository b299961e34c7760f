/*
 * Runs one HTTP connection as a chain of asynchronous steps: wait, read the header, read the body,
 * answer, then wait again or linger and close. Each completion handler holds a shared_ptr to the
 * session, so it lives as long as a step is pending. Only the handler's answer is made on the
 * store pool; its result is dispatched back to the stream's executor, and the next read starts
 * after the response is written, so one request at a time uses the parser and response members.
 */
#include "http_session.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <chrono>

namespace beast = boost::beast;
namespace http = boost::beast::http;

namespace {

constexpr size_t FIRST_READ_BYTES = 4096;
constexpr size_t BUFFER_SLACK_BYTES = 16384;  // room past the caps for the next pipelined request
constexpr auto LINGER_TIME = std::chrono::seconds(2);
constexpr unsigned HTTP_1_1 = 11;

}  // namespace

// The handler, pool and options are kept by reference and must outlive the session. The ticket is
// owned, so the address gets its place back when the session is destroyed.
HttpSession::HttpSession(boost::asio::ip::tcp::socket socket, const RankRequestHandler& handler,
                         boost::asio::thread_pool& store_pool, const ServerOptions& options,
                         ConnectionTicket ticket)
    : stream_(std::move(socket)),
      buffer_(options.max_header_bytes + options.max_body_bytes + BUFFER_SLACK_BYTES),
      handler_(handler),
      store_pool_(store_pool),
      options_(options),
      ticket_(std::move(ticket)) {}

// Both start on the connection's strand, where all its later completions run.
void HttpSession::start() {
    // shared_from_this needs the session to be owned by a shared_ptr already, so this cannot be
    // called from the constructor.
    boost::asio::dispatch(stream_.get_executor(),
                          [self = shared_from_this()] { self->wait_for_request(); });
}

void HttpSession::refuse() {
    boost::asio::dispatch(stream_.get_executor(), [self = shared_from_this()] {
        // Sent without reading a request; keep_alive false leads through on_sent to linger.
        self->send(RankRequestHandler::too_many_connections(), false);
    });
}

// Bytes of the next request may already be here (pipelining); else wait for the first one
// under the idle time-out.
void HttpSession::wait_for_request() {
    if (buffer_.size() > 0) {
        read_header();
        return;
    }
    stream_.expires_after(std::chrono::seconds(options_.idle_timeout_s));
    stream_.async_read_some(buffer_.prepare(FIRST_READ_BYTES),
                            [self = shared_from_this()](error_code error, size_t bytes) {
                                if (error) return self->close();
                                // Bytes written into the prepared area become readable for the
                                // parser only after commit.
                                self->buffer_.commit(bytes);
                                self->read_header();
                            });
}

void HttpSession::read_header() {
    // A parser handles one message, so each request gets a new one; bytes already read past the
    // last request stay in buffer_.
    parser_.emplace();
    // Cleared here because a request that fails before on_body is answered too, and must not get
    // headers for the previous request's origin.
    cors_ = {};
    parser_->header_limit(static_cast<std::uint32_t>(options_.max_header_bytes));
    parser_->body_limit(options_.max_body_bytes);
    // The whole request, header and body, within the header time-out.
    stream_.expires_after(std::chrono::seconds(options_.header_timeout_s));
    http::async_read_header(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](error_code error, size_t) { self->on_header(error); });
}

void HttpSession::on_header(error_code error) {
    if (error) return fail(error);
    const HttpRequest& request = parser_->get();
    // Such a client may hold its body back until it sees the interim 100 response, so that is
    // written before the body is read.
    if (!beast::iequals(request[http::field::expect], "100-continue")) return read_body();
    auto go_on =
        std::make_shared<http::response<http::empty_body>>(http::status::continue_, HTTP_1_1);
    // The write refers to the message until it completes; capturing go_on keeps it alive that
    // long.
    http::async_write(stream_, *go_on, [self = shared_from_this(), go_on](error_code sent, size_t) {
        if (sent) return self->close();
        self->read_body();
    });
}

void HttpSession::read_body() {
    http::async_read(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](error_code error, size_t) { self->on_body(error); });
}

void HttpSession::on_body(error_code error) {
    if (error) return fail(error);
    cors_ = cors::ask_of(parser_->get());
    // A browser's preflight for a page allowed to rank: headers only, no store call.
    if (cors_.preflight && !options_.cors_origin.empty()) {
        // Sent for a preflight from any origin; add_headers then leaves the CORS headers out if
        // the origin is not the allowed one.
        return send(RankAnswer{204, nullptr, ""}, parser_->get().keep_alive());
    }
    // The pool thread may read parser_ without a lock, because no read or write is started on this
    // session until the answer is dispatched back.
    boost::asio::post(store_pool_, [self = shared_from_this()] {
        const HttpRequest& request = self->parser_->get();
        RankAnswer answer = self->handler_.answer(request);
        const bool keep_alive = request.keep_alive();
        boost::asio::dispatch(
            self->stream_.get_executor(),
            [self, answer = std::move(answer), keep_alive] { self->send(answer, keep_alive); });
    });
}

void HttpSession::fail(error_code error) {
    // The refusals here close the connection: the rest of the request is unread, so the start of a
    // following one cannot be found.
    if (error == http::error::body_limit) return send(handler_.body_too_large(), false);
    if (error == http::error::header_limit || error == http::error::buffer_overflow) {
        return send(handler_.header_too_large(), false);
    }
    // Gone, reset or timed out: nobody to answer.
    if (error == http::error::end_of_stream || error == http::error::partial_message ||
        error == beast::error::timeout || error == boost::asio::error::eof ||
        error.category() == boost::system::system_category()) {
        return close();
    }
    send(RankRequestHandler::malformed(), false);
}

void HttpSession::send(const RankAnswer& answer, bool keep_alive) {
    // A member, not a local, because async_write uses it until completion.
    response_ = {};
    response_.version(HTTP_1_1);
    response_.result(static_cast<unsigned>(answer.status));
    // A 204 response carries no content, so it gets neither a type nor a body.
    if (answer.status != 204) {
        response_.set(http::field::content_type, "application/json");
        response_.body() = answer.serialized();
    }
    cors::add_headers(options_.cors_origin, cors_, response_);
    response_.keep_alive(keep_alive);
    // Sets the length header from the body, so it has to come after the body is filled in.
    response_.prepare_payload();
    // Replaces the deadline left from reading, giving the write its full time.
    stream_.expires_after(std::chrono::seconds(options_.header_timeout_s));
    http::async_write(stream_, response_,
                      [self = shared_from_this(), keep_alive](error_code error, size_t) {
                          self->on_sent(error, keep_alive);
                      });
}

void HttpSession::on_sent(error_code error, bool keep_alive) {
    if (error) return close();
    if (keep_alive) return wait_for_request();
    linger();
}

void HttpSession::linger() {
    error_code ignored;
    stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
    // Set once for the whole drain, not per read, so a client that keeps sending is still cut off
    // after two seconds.
    stream_.expires_after(LINGER_TIME);
    drain();
}

void HttpSession::drain() {
    stream_.async_read_some(boost::asio::buffer(drain_),
                            [self = shared_from_this()](error_code error, size_t) {
                                if (error) return self->close();
                                self->drain();
                            });
}

void HttpSession::close() {
    error_code ignored;
    // The peer may be gone already, so an error from the shutdown changes nothing.
    stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    stream_.close();
}
