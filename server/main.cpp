// skiffrun-server: the reference game server for the ranking.
#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "rank_server.h"
#include "rank_store_factory.h"
#include "server_options.h"

namespace {

// SIGINT and SIGTERM stop the server cleanly, so the store closes its file or connections.
sigset_t stop_signals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

// Each connection is a socket: take the hard limit, not the usual soft 1024.
void raise_open_file_limit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Blocked before any thread starts, so only the waiter below receives them.
    const sigset_t signals = stop_signals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    bool help = false;
    std::string error;
    const std::optional<ServerOptions> options = ServerOptions::parse(argc, argv, help, error);
    if (help) {
        std::fputs(ServerOptions::usage().c_str(), stdout);
        return 0;
    }
    if (!options) {
        std::fprintf(stderr, "skiffrun-server: %s\n%s", error.c_str(),
                     ServerOptions::usage().c_str());
        return 2;
    }
    raise_open_file_limit();
    const std::unique_ptr<RankStore> store = RankStoreFactory::open(options->store, error);
    if (!store) {
        std::fprintf(stderr, "skiffrun-server: %s\n", error.c_str());
        return 1;
    }
    RankServer server(*store, *options);
    if (!server.bind(error)) {
        std::fprintf(stderr, "skiffrun-server: %s\n", error.c_str());
        return 1;
    }
    // Tests and scripts read the port from this line when they asked for any free port.
    std::printf("skiffrun-server: listening on http://%s:%d%s with %s\n",
                options->bind_address.c_str(), server.port(), options->path.c_str(),
                options->store.c_str());
    std::fflush(stdout);
    std::atomic<bool> done{false};
    std::thread waiter([&server, &done, signals] {
        int signal = 0;
        sigwait(&signals, &signal);
        // A stop that comes before the loop runs is lost: repeat until the loop has ended.
        while (!done) {
            server.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const bool served = server.run();
    done = true;
    // A loop that ended by itself leaves the waiter in sigwait: wake it.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return served ? 0 : 1;
}
