// A board sharded over a real three-master Redis Cluster: spread over the nodes, followed
// through a slot migration (ASK, then MOVED), and a master killed under load.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "local_rank_server.h"
#include "redis_cluster.h"
#include "redis_connection.h"
#include "redis_rank_store.h"
#include "redis_router.h"

namespace {

// Goes both into the store address and into board_key. The two must agree, or the tests would work
// out keys and slots the store does not use.
constexpr int SHARDS = 6;

// Sends whole metres only: 250 centimetres would go out as 2.00, so callers pass multiples of 100.
// The nickname is the gsn itself, and 0 stands for no HTTP answer.
int post_report(httplib::Client& client, const std::string& gsn, int64_t centi) {
    const auto reply =
        client.Post("/", httplib::Params{{"pg", "rank_bestscore"},
                                         {"gsn", gsn},
                                         {"appId", "681"},
                                         {"point", std::to_string(centi / 100) + ".00"},
                                         {"nickname", gsn}});
    return reply ? reply->status : 0;
}

// Asks one node directly and follows no redirect. Integers come back as decimal text, and error
// replies as their own text, so a test can look for a MOVED answer as easily as for OK.
std::string reply_of(int port, const RedisCommand& command) {
    std::string error;
    const auto connection = RedisConnection::connect("127.0.0.1", port, 2000, error);
    if (!connection) return "no connection: " + error;
    const auto replies = connection->pipeline({command}, error);
    if (replies.empty()) return "no reply: " + error;
    const redisReply* reply = replies[0].get();
    if (reply->type == REDIS_REPLY_INTEGER) return std::to_string(reply->integer);
    return reply->str ? std::string(reply->str, reply->len) : "";
}

// A member id whose shard is `shard`.
std::string member_on(const RedisRankStore& store, int shard, const std::string& prefix) {
    // Tries numbered ids until one falls on the shard. There is no upper bound, so the shard must
    // be one that shard_of can return.
    for (int i = 0;; ++i) {
        const std::string gsn = prefix + std::to_string(i);
        if (store.shard_of(gsn) == shard) return gsn;
    }
}

}  // namespace

TEST(RedisClusterStore, ShardsSpreadOverTheNodesAndFollowASlotMigration) {
    std::string error;
    const auto cluster = RedisCluster::start(0, error);
    ASSERT_TRUE(cluster) << error;
    ServerOptions options;
    options.store = cluster->address() + "?shards=" + std::to_string(SHARDS);
    options.threads = 4;
    const auto server = LocalRankServer::start(options, error);
    ASSERT_TRUE(server) << error;
    // The test needs shard_of, which belongs to the Redis store. A cast to a reference throws if
    // the server runs over another kind.
    auto& store = dynamic_cast<RedisRankStore&>(server->store());
    httplib::Client client("127.0.0.1", server->port());
    // m0 gets 1.00 and m59 gets 60.00, so all points differ, m59 must lead and m0 must come last.
    for (int i = 0; i < 60; ++i) {
        ASSERT_EQ(post_report(client, "m" + std::to_string(i), (i + 1) * 100), 200) << i;
    }
    std::set<int> masters;
    for (int shard = 0; shard < SHARDS; ++shard) {
        // Collects the distinct owners of the six shards' slots. The set drops repeats, so its
        // size is the number of masters in use.
        masters.insert(cluster->master_of(
            RedisRouter::slot_of(RedisRankStore::board_key("681", shard, SHARDS))));
    }
    EXPECT_GE(masters.size(), 2u) << "the shards should not all sit on one node";
    const auto top = store.rank_list("681", "m0", 100);
    ASSERT_TRUE(top.ok()) << top.error;
    // m0 has 59 members above it spread over all the shards, so rank 60 comes out only if every
    // shard is counted.
    EXPECT_EQ(top.value->own_rank, 60);
    ASSERT_EQ(top.value->top.size(), 60u);
    EXPECT_EQ(top.value->top[0].member.gsn, "m59");

    // Move shard 0's slot to another master, keys first: the old node then answers ASK, and
    // MOVED once the slot is handed over.
    const std::string key = RedisRankStore::board_key("681", 0, SHARDS);
    const size_t slot = RedisRouter::slot_of(key);
    const int source = cluster->master_of(slot);
    // Any master but the source will do; the last one listed is kept.
    int target = 0;
    for (int port : cluster->ports()) {
        if (port != source) target = port;
    }
    // SETSLOT names nodes by their cluster id, not by port.
    const std::string source_id = reply_of(source, {"CLUSTER", "MYID"});
    const std::string target_id = reply_of(target, {"CLUSTER", "MYID"});
    const std::string slot_text = std::to_string(slot);
    // The target must be importing before the source starts migrating: from then on the source may
    // send clients over with ASK, and the target would turn them away if it did not yet expect the
    // slot.
    ASSERT_EQ(reply_of(target, {"CLUSTER", "SETSLOT", slot_text, "IMPORTING", source_id}), "OK");
    ASSERT_EQ(reply_of(source, {"CLUSTER", "SETSLOT", slot_text, "MIGRATING", target_id}), "OK");
    // Moves the scores, nicknames and countries in one command, which requires all three keys to
    // share the slot. MIGRATE answers NOKEY when it finds nothing, so OK also shows that the keys
    // were there.
    ASSERT_EQ(reply_of(source, {"MIGRATE", "127.0.0.1", std::to_string(target), "", "0", "5000",
                                "KEYS", key, key + ":nick", key + ":country"}),
              "OK");
    // The source still owns the slot but no longer holds its keys, so this report has to follow
    // ASK. Its 9999.00 metres beat the 60.00 of m59, hence rank 1.
    const std::string moving = member_on(store, 0, "ask");
    EXPECT_EQ(post_report(client, moving, 999'900), 200) << "through ASK";
    const auto asked = store.rank_list("681", moving, 1);
    ASSERT_TRUE(asked.ok()) << asked.error;
    EXPECT_EQ(asked.value->own_rank, 1);
    EXPECT_EQ(asked.value->top[0].member.nickname, moving);
    // Every node is told of the new owner, so the test need not wait for the news to spread
    // through the cluster.
    for (int port : cluster->ports()) {
        EXPECT_EQ(reply_of(port, {"CLUSTER", "SETSLOT", slot_text, "NODE", target_id}), "OK");
    }
    const std::string moved = member_on(store, 0, "moved");
    EXPECT_EQ(post_report(client, moved, 1'000'000), 200) << "through MOVED";
    EXPECT_EQ(cluster->master_of(slot), target);
    // Finding MOVED at position 0 means the reply starts with it: the old owner now redirects for
    // good.
    EXPECT_EQ(reply_of(source, {"EXISTS", key}).rfind("MOVED", 0), 0u);
    EXPECT_EQ(reply_of(target, {"EXISTS", key}), "1");
    const auto found = store.find_member("681", moved);
    ASSERT_TRUE(found.ok() && *found.value) << found.error;
    EXPECT_EQ((*found.value)->centi, 1'000'000);
    // The member sent through MOVED has 1000000 centimetres against 999900 here, so this one drops
    // from rank 1 to 2. Both writes are therefore on the same board.
    EXPECT_EQ(store.rank_list("681", moving, 1).value->own_rank, 2);
}

TEST(RedisClusterStore, MasterKilledUnderLoadLosesNoAcknowledgedBest) {
    std::string error;
    const auto cluster = RedisCluster::start(1, error);
    ASSERT_TRUE(cluster) << error;
    ServerOptions options;
    options.store = cluster->address() + "?shards=" + std::to_string(SHARDS) + "&replicas=1";
    options.threads = 8;
    const auto server = LocalRankServer::start(options, error);
    ASSERT_TRUE(server) << error;

    // The victim owns shard 0's slot, so the kill is sure to hit a node this board writes to.
    const size_t slot = RedisRouter::slot_of(RedisRankStore::board_key("681", 0, SHARDS));
    const int victim = cluster->master_of(slot);
    std::atomic<bool> killed{false};
    constexpr int THREADS = 8;
    constexpr int REPORTS = 150;
    // One map per thread, so each thread writes its own without a lock.
    std::vector<std::map<std::string, int64_t>> acknowledged(THREADS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            httplib::Client client("127.0.0.1", server->port());
            // A report may wait for the fail-over, so the client is given a minute before it
            // counts the answer as missing.
            client.set_read_timeout(60);
            for (int i = 0; i < REPORTS; ++i) {
                // Twenty members per thread, each reported again every 20 rounds: k0-0 gets 100
                // centimetres at i = 0 and 2100 at i = 20. The thread number in the name keeps
                // threads off each other's members.
                const std::string gsn = "k" + std::to_string(t) + "-" + std::to_string(i % 20);
                const int64_t centi = (i + 1) * 100;  // always a new best
                // Only an answered 200 is a promise to check later; reports that failed during the
                // outage are not counted.
                if (post_report(client, gsn, centi) == 200) acknowledged[t][gsn] = centi;
                // Thread 0 kills the node after its report with i = 37, while most of its load is
                // still to come.
                if (t == 0 && i == REPORTS / 4) {
                    cluster->node(victim).kill_hard();
                    killed = true;
                }
            }
        });
    }
    // The node comes back (as a supervisor would restart it) once its replica took over.
    while (!killed) std::this_thread::yield();
    // Waits at most 600 times 50 milliseconds, that is 30 seconds, for another node to own the
    // slot.
    for (int i = 0; i < 600 && cluster->master_of(slot) == victim; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_NE(cluster->master_of(slot), victim) << "no fail-over";
    ASSERT_TRUE(cluster->node(victim).restart(error)) << error;
    for (std::thread& thread : threads) thread.join();
    ASSERT_TRUE(cluster->wait_healthy(error)) << error;

    // Back on its own: the same server serves every shard again.
    httplib::Client client("127.0.0.1", server->port());
    client.set_read_timeout(60);
    // One new member per shard, so the shard that lost its master must take a write as well.
    for (int shard = 0; shard < SHARDS; ++shard) {
        const std::string gsn =
            member_on(dynamic_cast<RedisRankStore&>(server->store()), shard, "after");
        EXPECT_EQ(post_report(client, gsn, 100), 200) << "shard " << shard;
    }
    size_t checked = 0;
    for (const auto& per_thread : acknowledged) {
        for (const auto& [gsn, centi] : per_thread) {
            const auto found = server->store().find_member("681", gsn);
            ASSERT_TRUE(found.ok()) << found.error;
            ASSERT_TRUE(*found.value) << gsn << " was acknowledged and lost";
            // At least, not equal: a later report may have been stored although its answer was
            // lost in the outage.
            EXPECT_GE((*found.value)->centi, centi) << gsn;
            ++checked;
        }
    }
    // Without one acknowledged report the loops above would check nothing and still pass.
    EXPECT_GT(checked, 0u);
}
