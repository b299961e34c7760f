#include "local_rank_server.h"

#include <chrono>

#include "rank_store_factory.h"

std::unique_ptr<LocalRankServer> LocalRankServer::start(ServerOptions options, std::string& error) {
    std::unique_ptr<LocalRankServer> local(new LocalRankServer());
    local->store_ = RankStoreFactory::open(options.store, error);
    if (!local->store_) return nullptr;
    options.bind_address = "127.0.0.1";
    options.port = 0;
    local->server_ = std::make_unique<RankServer>(*local->store_, options);
    if (!local->server_->bind(error)) return nullptr;
    local->thread_ = std::thread([server = local->server_.get()] { server->run(); });
    // stop() only reaches a loop that runs, so the server is handed over running.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!local->server_->running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!local->server_->running()) {
        error = "the server loop did not start";
        local->thread_.detach();
        local->server_.release();  // its thread may still use it
        return nullptr;
    }
    return local;
}

LocalRankServer::~LocalRankServer() {
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
}
