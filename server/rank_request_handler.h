#pragma once
// One HTTP request to one answer: the path, the method and the form type are checked here, the
// fields by RankApi. Every refusal is a JSON failure.
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include "rank_api.h"
#include "server_options.h"

using HttpRequest = boost::beast::http::request<boost::beast::http::string_body>;

class RankRequestHandler {
public:
    RankRequestHandler(RankStore& store, const ServerOptions& options)
        : api_(store, options), options_(options) {}

    RankAnswer answer(const HttpRequest& request) const;
    // For requests the connection refused before they were whole.
    RankAnswer body_too_large() const;
    RankAnswer header_too_large() const;
    static RankAnswer malformed();
    static RankAnswer too_many_connections();

private:
    RankApi api_;
    const ServerOptions& options_;
};
