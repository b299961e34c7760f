#pragma once
// The HTTP front: POST forms at one path, JSON answers, every error as a JSON failure.
#include <httplib.h>

#include <string>

#include "rank_api.h"
#include "rank_store.h"
#include "server_options.h"

class RankServer {
public:
    RankServer(RankStore& store, ServerOptions options);

    // Binds the listening socket; with port 0 a free port is picked (see port()).
    bool bind(std::string& error);
    int port() const { return port_; }
    // Serves until stop(); false if the server could not run.
    bool run();
    void stop() { server_.stop(); }
    bool running() const { return server_.is_running(); }

private:
    void serve_form(const httplib::Request& request, httplib::Response& response) const;
    httplib::Server::HandlerResponse answer_error(const httplib::Request& request,
                                                  httplib::Response& response) const;
    static void send(const RankAnswer& answer, httplib::Response& response);

    ServerOptions options_;
    RankApi api_;
    httplib::Server server_;
    int port_ = 0;
};
