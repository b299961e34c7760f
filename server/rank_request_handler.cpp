/*
 * Narrows a request step by step: path, method, content type and escapes are tested in that order,
 * and the first failed test decides the status. Only a fully decoded form goes on to the API,
 * whose answer is returned as it is. The remaining functions build the answers for connections or
 * requests that are turned away before they reach these tests.
 */
#include "rank_request_handler.h"

#include <boost/beast/http/field.hpp>
#include <string_view>

namespace http = boost::beast::http;

namespace {

constexpr int NOT_FOUND = 404;
constexpr int NOT_ALLOWED = 405;
constexpr int UNSUPPORTED_TYPE = 415;

std::string_view path_of(std::string_view target) {
    // Without a '?' find() gives npos, and substr() then returns the whole target.
    return target.substr(0, target.find('?'));
}

}  // namespace

RankAnswer RankRequestHandler::answer(const HttpRequest& request) const {
    if (path_of(request.target()) != options_.path) {
        return RankApi::failure(NOT_FOUND,
                                "no such path; the game server answers at " + options_.path);
    }
    if (request.method() != http::verb::post) {
        return RankApi::failure(NOT_ALLOWED, "only POST forms are answered here");
    }
    // An absent Content-Type header reads as an empty string here, so the type check decides that
    // case as well.
    if (!FormBody::is_form_type(request[http::field::content_type])) {
        return RankApi::failure(UNSUPPORTED_TYPE,
                                "the body must be an application/x-www-form-urlencoded form");
    }
    // Only the body is the form: fields in the URL's query are not the game's.
    const std::optional<FormFields> fields = FormBody::decode(request.body());
    if (!fields) return RankApi::failure(400, "the form holds a malformed %-escape");
    return api_.handle(*fields);
}

RankAnswer RankRequestHandler::body_too_large() const {
    return RankApi::failure(
        413, "request body is over " + std::to_string(options_.max_body_bytes) + " bytes");
}

RankAnswer RankRequestHandler::header_too_large() const {
    return RankApi::failure(
        431, "request header is over " + std::to_string(options_.max_header_bytes) + " bytes");
}

RankAnswer RankRequestHandler::malformed() {
    return RankApi::failure(400, "malformed HTTP request");
}

RankAnswer RankRequestHandler::too_many_connections() {
    return RankApi::failure(503, "too many open connections from this address");
}
