#include "rank_server.h"

#include <regex>

#include "cors.h"

namespace {

constexpr int KEEP_ALIVE_REQUESTS = 1000;  // one game keeps one connection for many requests
constexpr time_t KEEP_ALIVE_SECONDS = 5;
constexpr time_t READ_TIMEOUT_SECONDS = 5;
constexpr std::string_view FORM_TYPE = "application/x-www-form-urlencoded";

// httplib routes by regular expression; the path is matched as it stands.
std::string literal_pattern(const std::string& path) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(path, special, R"(\$&)");
}

bool is_form(const httplib::Request& request) {
    std::string type = request.get_header_value("Content-Type");
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type.rfind(FORM_TYPE, 0) == 0;
}

}  // namespace

RankServer::RankServer(RankStore& store, ServerOptions options)
    : options_(std::move(options)), api_(store, options_) {
    const int threads = options_.threads;
    server_.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server_.set_keep_alive_max_count(KEEP_ALIVE_REQUESTS);
    server_.set_keep_alive_timeout(KEEP_ALIVE_SECONDS);
    server_.set_read_timeout(READ_TIMEOUT_SECONDS);
    server_.set_payload_max_length(options_.max_body_bytes);
    // Answers are small: waiting to coalesce them only adds latency.
    server_.set_tcp_nodelay(true);

    const std::string pattern = literal_pattern(options_.path);
    server_.Post(pattern, [this](const httplib::Request& request, httplib::Response& response) {
        serve_form(request, response);
    });
    server_.Get(pattern, [](const httplib::Request&, httplib::Response& response) {
        send(RankApi::failure(405, "only POST forms are answered here"), response);
    });
    if (!options_.cors_origin.empty()) cors::install(server_, pattern, options_.cors_origin);
    server_.set_error_handler(httplib::Server::HandlerWithResponse(
        [this](const httplib::Request& request, httplib::Response& response) {
            return answer_error(request, response);
        }));
}

bool RankServer::bind(std::string& error) {
    if (options_.port == 0) {
        port_ = server_.bind_to_any_port(options_.bind_address);
    } else if (server_.bind_to_port(options_.bind_address, options_.port)) {
        port_ = options_.port;
    } else {
        port_ = -1;
    }
    if (port_ <= 0) {
        error = "cannot listen on " + options_.bind_address + ":" + std::to_string(options_.port);
        return false;
    }
    return true;
}

bool RankServer::run() {
    return server_.listen_after_bind();
}

void RankServer::send(const RankAnswer& answer, httplib::Response& response) {
    response.status = answer.status;
    // A stored nickname is valid UTF-8; replacing keeps one bad byte from failing a list.
    response.set_content(answer.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                         "application/json");
}

void RankServer::serve_form(const httplib::Request& request, httplib::Response& response) const {
    if (!is_form(request)) {
        send(RankApi::failure(415, "the body must be an application/x-www-form-urlencoded form"),
             response);
        return;
    }
    send(api_.handle(request.params), response);
}

// httplib's own refusals (no such path, body too large, malformed request) come without a
// body; they get the same JSON failure as the game's messages.
httplib::Server::HandlerResponse RankServer::answer_error(const httplib::Request&,
                                                          httplib::Response& response) const {
    if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    std::string message = "HTTP status " + std::to_string(response.status);
    if (response.status == 404)
        message = "no such path; the game server answers at " + options_.path;
    if (response.status == 413) {
        message = "request body is over " + std::to_string(options_.max_body_bytes) + " bytes";
    }
    const int status = response.status;
    send(RankApi::failure(status, message), response);
    return httplib::Server::HandlerResponse::Handled;
}
