#include "local_rank_server.h"

#include "rank_store_factory.h"

std::unique_ptr<LocalRankServer> LocalRankServer::start(ServerOptions options, std::string& error) {
    std::unique_ptr<LocalRankServer> local(new LocalRankServer());
    local->store_ = RankStoreFactory::open(options.store, error);
    if (!local->store_) return nullptr;
    options.bind_address = "127.0.0.1";
    options.port = 0;
    local->server_ = std::make_unique<RankServer>(*local->store_, options);
    if (!local->server_->bind(error)) return nullptr;
    local->thread_ = std::thread([l = local.get()] {
        l->server_->run();
        l->finished_ = true;
    });
    // stop() only reaches a loop that runs, so the server is handed over running; the loop sets
    // that flag first thing, or returns at once when it cannot run.
    while (!local->server_->running() && !local->finished_) std::this_thread::yield();
    if (local->finished_) {
        local->thread_.join();
        error = "the server loop did not start";
        return nullptr;
    }
    return local;
}

LocalRankServer::~LocalRankServer() {
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
}
