#pragma once
// A RankServer on a free loopback port, serving from a thread of this process; for tests and
// load runs.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "rank_server.h"
#include "rank_store.h"
#include "server_options.h"

class LocalRankServer {
public:
    // Opens options.store and listens on 127.0.0.1 at a free port.
    static std::unique_ptr<LocalRankServer> start(ServerOptions options, std::string& error);
    ~LocalRankServer();
    LocalRankServer(const LocalRankServer&) = delete;
    LocalRankServer& operator=(const LocalRankServer&) = delete;

    int port() const { return server_->port(); }
    RankStore& store() { return *store_; }

private:
    LocalRankServer() = default;

    std::unique_ptr<RankStore> store_;
    std::unique_ptr<RankServer> server_;
    std::atomic<bool> finished_{false};
    std::thread thread_;
};
