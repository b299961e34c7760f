// The skiffrun-server executable itself: its command line, start-up line and clean stop.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "rank_store_factory.h"
#include "raw_http_client.h"
#include "redis_process.h"
#include "sqlite_rank_store.h"
#include "temp_dir.h"

namespace {

// The server binary as a child process whose stdout is read through a pipe.
class ServerProcess {
public:
    // Starts the binary with its stdout on the pipe's write end. On a pipe or fork failure pid_
    // stays at -1, and the destructor then kills nothing.
    explicit ServerProcess(const std::vector<std::string>& flags) {
        std::vector<std::string> args = {SKIFFRUN_SERVER_BINARY};
        args.insert(args.end(), flags.begin(), flags.end());
        // argv only points into the strings of args, so args must stay unchanged from here to
        // execv, which also needs the closing null pointer.
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and stream buffers
            // copied from the test process, and 127 then reaches wait_exit() as the exit status.
            _exit(127);
        }
        // The parent has to give up its write end: while it stays open, first_line() would block
        // forever on a server that exits without printing.
        close(fds[1]);
        out_ = fds[0];
    }
    ~ServerProcess() {
        // A pid that has been waited for may be given to an unrelated process, so the kill is only
        // for a child not yet reaped.
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }

    // The first line the server prints (blocks until it prints or exits).
    std::string first_line() {
        std::string line;
        char c = 0;
        while (read(out_, &c, 1) == 1 && c != '\n') line += c;
        // At end of file this is whatever came before it, possibly an empty string, for which
        // port_from() returns 0.
        return line;
    }

    // Exit status, or -1 when it did not exit within 10 s.
    int wait_exit() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            // WNOHANG makes waitpid return 0 while the child runs, so the loop looks again every
            // 10 ms until the deadline.
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                // A death by signal is kept apart from a normal exit: SIGKILL, signal 9, gives
                // 137, so a crash can't pass for a clean 0.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }
    // Only sends the signal; wait_exit() must follow to learn how the server ended and to reap it.
    void stop() { kill(pid_, SIGTERM); }
    // As a crash: the process gets no chance to flush or close anything.
    void kill_hard() {
        kill(pid_, SIGKILL);
        // Waiting here means the process is really gone, with its files and sockets closed, before
        // the caller opens the store again.
        waitpid(pid_, nullptr, 0);
        exited_ = true;
    }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool exited_ = false;
};

// Peak resident memory of a process, from /proc; 0 when unreadable.
size_t peak_resident_bytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // The kernel gives the value in kB: "VmHWM:   5120 kB" is cut after the colon, stoul skips
        // the blanks and stops at the unit, and 5120 * 1024 gives 5242880 bytes.
        if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
    }
    return 0;
}

int port_from(const std::string& line) {
    const size_t at = line.find("127.0.0.1:");
    // The searched text is 10 characters long, so atoi starts right at the port and stops at the
    // first non-digit. A line without the address gives 0, which the tests refuse as a port.
    return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + 10);
}

}  // namespace

TEST(ServerBinary, ServesOnTheLoopbackPortItPrintsAndStopsCleanlyOnSigterm) {
    TempDir dir("skiffrun-server-bin");
    const std::string db = (dir.path() / "rank.sqlite3").string();
    // Port 0 lets the system pick a free port, so the port has to be taken from the printed line
    // and parallel test runs don't collide.
    ServerProcess server({"--port", "0", "--path", "/rank.php", "--store", "sqlite:" + db,
                          "--default-country", "de"});
    const std::string line = server.first_line();
    const int port = port_from(line);
    ASSERT_GT(port, 0) << line;

    httplib::Client client("127.0.0.1", port);
    const httplib::Result report =
        client.Post("/rank.php", httplib::Params{{"pg", "rank_bestscore"},
                                                 {"gsn", "m1"},
                                                 {"appId", "681"},
                                                 {"point", "55.50"},
                                                 {"nickname", "Mia"}});
    ASSERT_TRUE(report);
    EXPECT_EQ(report->status, 200) << report->body;
    // The path is taken literally: "." is no wildcard.
    const httplib::Result elsewhere =
        client.Post("/rankXphp", "pg=x", "application/x-www-form-urlencoded");
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->status, 404);

    server.stop();
    // The file is opened only after the exit, so what is found below was left there by the stopped
    // server and not answered from its memory.
    EXPECT_EQ(server.wait_exit(), 0);
    std::string error;
    const auto store = SqliteRankStore::open(db, error);
    ASSERT_TRUE(store) << error;
    const auto found = store->find_member("681", "m1");
    ASSERT_TRUE(found.ok() && *found.value) << found.error;
    // The point "55.50" is stored in hundredths as 5550, and the lower-case "de" from the flag
    // reads back as "DE".
    EXPECT_EQ((*found.value)->centi, 5550);
    EXPECT_EQ((*found.value)->country, "DE");
}

TEST(ServerBinary, BadCommandLinesExitWithoutServing) {
    struct Case {
        std::vector<std::string> flags;
        int exit_code;
    };
    // Flags refused on the command line end with 2, a store that can't be opened with 1. A server
    // that wrongly went on to serve would give -1 after 10 s, and a binary that could not be run
    // 127.
    const std::vector<Case> cases = {
        {{"--nope"}, 2},
        {{"--port"}, 2},
        {{"--port", "70000"}, 2},
        {{"--default-country", "../x"}, 2},
        {{"--app-id", "6a1"}, 2},
        {{"--path", "rank"}, 2},
        {{"--store", "mysql://127.0.0.1"}, 1},
        {{"--store", "redis://127.0.0.1:1"}, 1},  // nothing listens there
        {{"--store", "redis://127.0.0.1:6379?shards=0"}, 1},
        {{"--store", "redis://127.0.0.1:6379?colour=red"}, 1},
        {{"--store", "sqlite:/nonexistent-dir/rank.sqlite3"}, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> flags = {"--port", "0"};
        // The case's flags go last, so "--port 70000" comes after the "--port 0" given to every
        // case.
        flags.insert(flags.end(), c.flags.begin(), c.flags.end());
        ServerProcess server(flags);
        EXPECT_EQ(server.wait_exit(), c.exit_code) << c.flags[0];
    }
}

TEST(ServerBinary, EndlessHeadersOrChunkedBodiesKeepTheServerSmall) {
    TempDir dir("skiffrun-server-bin");
    ServerProcess server(
        {"--port", "0", "--store", "sqlite:" + (dir.path() / "rank.sqlite3").string()});
    const int port = port_from(server.first_line());
    ASSERT_GT(port, 0);
    struct Case {
        std::string name, head, filler;
        size_t limit;
    };
    const std::string post = "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    // The first head has no blank line, so each filler is one more header. The second ends its
    // headers, and each filler is then a whole chunk: hexadecimal 10000 is the 65536 bytes that
    // follow.
    const std::vector<Case> cases = {
        {"400 MB of headers", post, "X-Fill: " + std::string(1000, 'h') + "\r\n", 400u << 20},
        {"1 GB chunked body",
         post + "Content-Type: application/x-www-form-urlencoded\r\n"
                "Transfer-Encoding: chunked\r\n\r\n",
         "10000\r\n" + std::string(65536, 'a') + "\r\n", 1024u << 20},
    };
    for (const Case& c : cases) {
        RawHttpClient client(port);
        ASSERT_TRUE(client.send(c.head)) << c.name;
        client.flood(c.filler, c.limit);
        const std::optional<RawReply> reply = client.read_reply();
        ASSERT_TRUE(reply) << c.name;
        // Accepts 413 for a body too large as well as 431 for header fields too large, and any
        // other status from 413 up.
        EXPECT_GE(reply->status, 413) << c.name;
    }
    // Read while the server still runs, as its /proc entry goes away with it. The figure is a
    // high-water mark, so one reading covers both floods.
    const size_t peak = peak_resident_bytes(server.pid());
    EXPECT_GT(peak, 0u);
    // The bound is 104857600 bytes, far below either flood, so a server that buffered all it was
    // sent would exceed it.
    EXPECT_LT(peak, size_t{100} << 20);
}

TEST(ServerBinary, KilledUnderLoadLosesNoAcknowledgedBest) {
    std::string error;
    const auto redis = RedisProcess::start(error);
    ASSERT_TRUE(redis) << error;
    TempDir dir("skiffrun-server-kill");
    for (const std::string& store :
         {"sqlite:" + (dir.path() / "rank.sqlite3").string(), redis->address()}) {
        auto server = std::make_unique<ServerProcess>(
            std::vector<std::string>{"--port", "0", "--store", store});
        const int port = port_from(server->first_line());
        ASSERT_GT(port, 0) << store;
        constexpr int THREADS = 4;
        // Sized before the threads start; each thread writes only its own map, so the maps need no
        // lock.
        std::vector<std::map<std::string, int64_t>> acknowledged(THREADS);
        std::atomic<int> answered{0};
        std::atomic<int> stopped{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < THREADS; ++t) {
            threads.emplace_back([&, t] {
                httplib::Client client("127.0.0.1", port);
                // Until the server is gone: every report a new best of one of ten members.
                for (int i = 1; i < 100'000; ++i) {
                    // Thread 0 reports i = 1 and i = 11 both for "k0-1". As i only grows, each
                    // report beats the member's earlier ones, and no two threads share a member.
                    const std::string gsn = "k" + std::to_string(t) + "-" + std::to_string(i % 10);
                    const auto reply =
                        client.Post("/", httplib::Params{{"pg", "rank_bestscore"},
                                                         {"gsn", gsn},
                                                         {"appId", "681"},
                                                         {"point", std::to_string(i)},
                                                         {"nickname", gsn}});
                    // No reply leaves it open whether the report was stored, so it isn't recorded
                    // as acknowledged.
                    if (!reply) break;
                    // Points are whole numbers here and the store counts hundredths: i = 37 is
                    // expected as 3700.
                    if (reply->status == 200) acknowledged[t][gsn] = i * 100;
                    ++answered;
                }
                ++stopped;
            });
        }
        while (answered < 2000 && stopped == 0) std::this_thread::yield();
        EXPECT_EQ(stopped, 0) << store << ": the server stopped answering before the kill";
        // The threads are still posting at this moment, so the kill can land in the middle of a
        // report. Their next failed post ends their loops, which lets the joins return.
        server->kill_hard();
        for (std::thread& thread : threads) thread.join();

        // Started again over the same store, it has every acknowledged best.
        server.reset();
        const auto reopened = RankStoreFactory::open(store, error);
        ASSERT_TRUE(reopened) << error;
        for (const auto& per_thread : acknowledged) {
            for (const auto& [gsn, centi] : per_thread) {
                const auto found = reopened->find_member("681", gsn);
                ASSERT_TRUE(found.ok() && *found.value) << store << ": " << gsn << " lost";
                // At least, not equal: the last report may have been stored although the kill
                // swallowed its answer.
                EXPECT_GE((*found.value)->centi, centi) << store << ": " << gsn;
            }
        }
    }
}
