// Helpers of tools/server_load.sh, which drives the reference game server with wrk:
//   server_load_bench check [sqlite|redis|both] [clients]
//       100,000 best-score reports and 10,000 list queries from concurrent clients against a
//       server in this process; checks that the final table holds each player's highest report.
//   server_load_bench seed STORE MEMBERS
//       writes MEMBERS members m0 .. m(MEMBERS-1) with random bests straight into a store.
//   server_load_bench hostile PORT
//       a list query's latency alone, then beside 1,000 idle and 100 slowloris connections.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "local_rank_server.h"
#include "rank_point.h"
#include "rank_store_factory.h"
#include "raw_http_client.h"
#include "redis_process.h"
#include "temp_dir.h"

namespace {

// Reports go round the players in turn, so 100,000 of them give each of the 10,000 players ten,
// and nobody is left without a best to check.
constexpr int PLAYERS = 10'000;
constexpr int REPORTS = 100'000;
constexpr int QUERIES = 10'000;
constexpr auto TIME_LIMIT = std::chrono::seconds(120);  // per store; the run stops by itself
constexpr int64_t MAX_CENTI = 500'000;                  // 5 km
constexpr const char* APP_ID = "681";
using Clock = std::chrono::steady_clock;

// One request to send: a best-score report with its point, or a list query, whose centi stays 0.
struct Job {
    bool is_report = true;
    int player = 0;
    int64_t centi = 0;
};

// What one client thread saw. Each thread writes to its own log, so no lock is needed, and
// run_store adds the logs together after joining.
struct ClientLog {
    std::vector<double> report_ms, list_ms;
    int failures = 0;
    int lowered = 0;  // a report answered with a best below its own point
};

std::string gsn_of(int player) {
    char text[32];
    // Padding to five digits, as in player-00042, makes text order the same as number order, which
    // the tie-breaking in count_wrong_bests relies on.
    std::snprintf(text, sizeof text, "player-%05d", player);
    return text;
}

std::vector<Job> make_jobs() {
    // A fixed seed gives both stores the same jobs in the same order.
    std::mt19937_64 random(15);
    std::uniform_int_distribution<int> player(0, PLAYERS - 1);
    std::uniform_int_distribution<int64_t> centi(0, MAX_CENTI);
    std::vector<Job> jobs;
    jobs.reserve(REPORTS + QUERIES);
    for (int i = 0; i < REPORTS; ++i) jobs.push_back({true, i % PLAYERS, centi(random)});
    for (int i = 0; i < QUERIES; ++i) jobs.push_back({false, player(random), 0});
    // Mixing puts queries among the reports and spreads each player's ten reports out, so a lower
    // point often arrives after a higher one and must not replace it.
    std::shuffle(jobs.begin(), jobs.end(), random);
    return jobs;
}

// Sends one job and returns whether it was answered with status 200. The caller counts the
// failures; a report whose answer shows too low a best still returns true and is counted in
// log.lowered instead.
bool send_job(httplib::Client& client, const Job& job, ClientLog& log) {
    const std::string gsn = gsn_of(job.player);
    httplib::Params fields;
    if (job.is_report) {
        fields = {{"pg", "rank_bestscore"},
                  {"gsn", gsn},
                  {"appId", APP_ID},
                  {"point", RankPoint::format(job.centi)},
                  {"nickname", "P" + gsn}};
    } else {
        fields = {{"pg", "rank_realnumber"},
                  {"appId", APP_ID},
                  {"gsn", gsn},
                  {"number", "100"},
                  {"nickname", "P" + gsn}};
    }
    const httplib::Result result = client.Post("/", fields);
    if (!result || result->status != 200) {
        // run_client raises failures after this returns, so the count is 0, 1 and 2 for the first
        // three failures, and each client prints at most three lines.
        if (log.failures >= 3) return false;  // the first few say why
        std::fprintf(stderr, "request failed: %s\n",
                     result ? result->body.c_str() : httplib::to_string(result.error()).c_str());
        return false;
    }
    if (job.is_report) {
        const auto body = nlohmann::json::parse(result->body, nullptr, false);
        const RankPointParse best = RankPoint::parse(
            body.is_object() ? body["data"].value("accPoint", "") : "", INT64_MAX / 4);
        // A higher best is fine, as another client may have reported one for this player: for a
        // point of 300, an answer of 450 passes and 250 counts. An answer with no readable point
        // counts too.
        if (!best.centi || *best.centi < job.centi) ++log.lowered;
    }
    return true;
}

// Works through the shared job list until it runs out or the deadline passes. The atomic counter
// hands each index to one client. The deadline is looked at between jobs, so a request under way
// is finished, while an index taken too late goes unsent and leaves the run incomplete.
void run_client(int port, const std::vector<Job>& jobs, std::atomic<size_t>& next,
                Clock::time_point deadline, ClientLog& log) {
    httplib::Client client("127.0.0.1", port);
    // One connection is reused for the client's jobs, so the times are not mostly connection
    // set-up.
    client.set_keep_alive(true);
    // Otherwise small writes could be held back to be joined with later ones, and that wait would
    // show up as server latency.
    client.set_tcp_nodelay(true);
    for (size_t i = next++; i < jobs.size() && Clock::now() < deadline; i = next++) {
        const auto start = Clock::now();
        const bool ok = send_job(client, jobs[i], log);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // A failed job is still timed below, so the number of times equals the number of jobs
        // tried, which run_store compares with the whole list.
        if (!ok) ++log.failures;
        (jobs[i].is_report ? log.report_ms : log.list_ms).push_back(ms);
    }
}

double percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    const auto k = static_cast<size_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(k), values.end());
    return values[k];
}

// Players whose stored best differs from the highest point sent for them, plus a top list out
// of order against the expected one.
int count_wrong_bests(RankStore& store, const std::vector<Job>& jobs) {
    // Works out the right answer from the jobs alone, which holds only when all of them were sent.
    std::vector<int64_t> best(PLAYERS, -1);
    for (const Job& job : jobs) {
        if (job.is_report) best[job.player] = std::max(best[job.player], job.centi);
    }
    int wrong = 0;
    std::vector<std::pair<int64_t, std::string>> expected;
    for (int p = 0; p < PLAYERS; ++p) {
        const auto found = store.find_member(APP_ID, gsn_of(p));
        if (!found.ok() || !*found.value || (*found.value)->centi != best[p]) ++wrong;
        expected.emplace_back(best[p], gsn_of(p));
    }
    // Sorting through reverse iterators puts the highest best first and, between equal bests, the
    // larger gsn first. The store's list has to break ties the same way: with equal points,
    // player-00009 comes before player-00007.
    std::sort(expected.rbegin(), expected.rend());
    const auto list = store.rank_list(APP_ID, "0", 100);
    if (!list.ok() || list.value->top.size() != 100) return wrong + 1;
    for (size_t i = 0; i < list.value->top.size(); ++i) {
        const MemberRecord& m = list.value->top[i].member;
        if (m.centi != expected[i].first || m.gsn != expected[i].second) ++wrong;
    }
    return wrong;
}

// Runs the whole job list against a fresh server on one store, prints a table row and returns
// whether everything held. The server runs in this process, so its store can be read directly once
// the clients have finished.
bool run_store(const std::string& name, const std::string& store, int clients) {
    ServerOptions options;
    options.store = store;
    options.threads = 4;
    std::string error;
    std::unique_ptr<LocalRankServer> server = LocalRankServer::start(options, error);
    if (!server) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
        return false;
    }
    const std::vector<Job> jobs = make_jobs();
    std::atomic<size_t> next{0};
    // Sized once and not resized afterwards, because the threads keep references to the elements.
    std::vector<ClientLog> logs(static_cast<size_t>(clients));
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (ClientLog& log : logs) {
        threads.emplace_back(run_client, server->port(), std::cref(jobs), std::ref(next),
                             start + TIME_LIMIT, std::ref(log));
    }
    for (std::thread& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    ClientLog all;
    for (ClientLog& log : logs) {
        all.report_ms.insert(all.report_ms.end(), log.report_ms.begin(), log.report_ms.end());
        all.list_ms.insert(all.list_ms.end(), log.list_ms.begin(), log.list_ms.end());
        all.failures += log.failures;
        all.lowered += log.lowered;
    }
    const size_t sent = all.report_ms.size() + all.list_ms.size();
    const bool complete = sent == jobs.size();
    // After a time-out the check is skipped, since bests would be expected from reports that were
    // never sent.
    const int wrong = complete ? count_wrong_bests(server->store(), jobs) : -1;
    std::printf("| %s | %d | %zu | %.2f s | %.0f | %.2f / %.2f ms | %.2f / %.2f ms | %d | %d |\n",
                name.c_str(), clients, sent, seconds, static_cast<double>(sent) / seconds,
                percentile(all.report_ms, 0.5), percentile(all.report_ms, 0.99),
                percentile(all.list_ms, 0.5), percentile(all.list_ms, 0.99), all.failures,
                wrong + all.lowered);
    std::fflush(stdout);
    if (!complete) std::fprintf(stderr, "%s: stopped at the time limit\n", name.c_str());
    return complete && all.failures == 0 && wrong == 0 && all.lowered == 0;
}

}  // namespace

// Many writers at once, as a busy server's threads: the stores batch them.
int seed(const std::string& store_url, int members) {
    std::string error;
    const std::unique_ptr<RankStore> store = RankStoreFactory::open(store_url, error);
    if (!store) {
        std::fprintf(stderr, "seed: %s\n", error.c_str());
        return 1;
    }
    constexpr int WRITERS = 64;
    // Hands each member number to one writer, as in run_client.
    std::atomic<int> next{0};
    std::atomic<int> failed{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < WRITERS; ++w) {
        // w is copied because the loop changes it while threads start. The other captures are
        // references, which stay valid because the writers are joined before the function returns.
        writers.emplace_back([&, w] {
            // Writers draw different numbers, but which member gets which best depends on how the
            // threads interleave.
            std::mt19937_64 random(static_cast<uint64_t>(w));
            for (int i = next++; i < members; i = next++) {
                const BestReport report{"m" + std::to_string(i), "N" + std::to_string(i),
                                        static_cast<int64_t>(random() % 100'000'000), "US"};
                if (!store->report_best(APP_ID, report).ok()) ++failed;
            }
        });
    }
    for (std::thread& writer : writers) writer.join();
    if (failed > 0) std::fprintf(stderr, "seed: %d reports failed\n", failed.load());
    return failed == 0 ? 0 : 1;
}

// Median time of list queries sent one after another on a single connection. The first failed send
// or read ends it with -1, which hostile treats as a failed run.
double list_latency_p50(int port, int queries) {
    std::vector<double> ms;
    RawHttpClient client(port);
    const std::string request =
        RawHttpClient::form_request("pg=rank_realnumber&appId=681&gsn=m1&number=100&nickname=");
    for (int i = 0; i < queries; ++i) {
        const auto start = Clock::now();
        if (!client.send(request) || !client.read_reply()) return -1;
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return percentile(ms, 0.5);
}

// What idle and trickling connections cost everyone else.
int hostile(int port) {
    // Hides the file's larger QUERIES inside this function.
    constexpr int QUERIES = 200;
    const double alone = list_latency_p50(port, QUERIES);
    std::vector<std::unique_ptr<RawHttpClient>> held;
    for (int i = 0; i < 1000; ++i) {
        held.push_back(std::make_unique<RawHttpClient>(port));
        held.back()->send(
            RawHttpClient::form_request("pg=rank_realnumber&appId=681&gsn=m2&number=1&nickname="));
        // Reading the reply finishes the exchange, so the connection is idle, with no request
        // pending, when the second measurement starts.
        held.back()->read_reply();
    }
    for (int i = 0; i < 100; ++i) {
        held.push_back(std::make_unique<RawHttpClient>(port));
        // The blank line that ends the headers never comes, so the server is left with an
        // unfinished request.
        held.back()->send("POST / HTTP/1.1\r\nHost: x\r\nX-Slow: a");
    }
    const double beside = list_latency_p50(port, QUERIES);
    size_t open = 0;
    // Shows how many of the held connections the server has not closed by the end of the
    // measurement.
    for (auto& client : held) open += client->open_now() ? 1 : 0;
    std::printf(
        "list p50 alone %.3f ms, beside 1,000 idle + 100 slowloris %.3f ms "
        "(delay %.3f ms; %zu of 1,100 still open)\n",
        alone, beside, beside - alone, open);
    return alone >= 0 && beside >= 0 ? 0 : 1;
}

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "check";
    if (mode == "seed" && argc == 4) return seed(argv[2], std::atoi(argv[3]));
    if (mode == "hostile" && argc == 3) return hostile(std::atoi(argv[2]));
    if (mode != "check") {
        std::fprintf(stderr,
                     "usage: server_load_bench check [sqlite|redis|both] [clients] | "
                     "seed STORE MEMBERS | hostile PORT\n");
        return 2;
    }
    const std::string which = argc > 2 ? argv[2] : "both";
    // Text that is not a number reads as 0 and is raised to one client.
    const int clients = argc > 3 ? std::clamp(std::atoi(argv[3]), 1, 128) : 16;
    std::printf(
        "| store | clients | requests | time | requests/s | report p50 / p99 | list p50 / p99 "
        "| failed | wrong bests |\n|---|---|---|---|---|---|---|---|---|\n");
    bool ok = true;
    if (which == "sqlite" || which == "both") {
        TempDir dir("skiffrun-load");
        // run_store stands before && so that it runs whatever ok already holds. dir outlives the
        // call, which keeps the database's folder in place while the server uses it.
        ok = run_store("SQLite", "sqlite:" + (dir.path() / "rank.sqlite3").string(), clients) && ok;
    }
    if (which == "redis" || which == "both") {
        std::string error;
        // The process object lives to the end of this block, past the run that needs its address.
        const std::unique_ptr<RedisProcess> redis = RedisProcess::start(error);
        if (!redis) {
            std::fprintf(stderr, "Redis: %s\n", error.c_str());
            return 1;
        }
        ok = run_store("Redis", redis->address(), clients) && ok;
    }
    return ok ? 0 : 1;
}
