// What the Redis store leaves in Redis: one sorted set per board in centimetres, names beside.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "local_rank_server.h"
#include "redis_connection.h"
#include "redis_process.h"
#include "redis_rank_store.h"

TEST(RedisRankStore, BoardIsOneSortedSetOfCentimetresWithNamesBeside) {
    std::string error;
    const auto redis = RedisProcess::start(error);
    ASSERT_TRUE(redis) << error;
    ServerOptions options;
    // The address carries no shards option, which is why the plain board_key without a shard
    // number names the whole board below.
    options.store = redis->address();
    options.threads = 2;
    const auto server = LocalRankServer::start(options, error);
    ASSERT_TRUE(server) << error;

    httplib::Client client("127.0.0.1", server->port());
    // The lower 100.00 comes second and must leave the score at 12345.
    for (const char* point : {"123.45", "100.00"}) {
        const auto reply = client.Post("/", httplib::Params{{"pg", "rank_bestscore"},
                                                            {"gsn", "ann"},
                                                            {"appId", "681"},
                                                            {"point", point},
                                                            {"nickname", "Ann"}});
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->status, 200) << reply->body;
    }

    // Reads Redis over a connection of its own, so the checks see the stored data itself and not
    // the store's view of it.
    const auto raw = RedisConnection::connect("127.0.0.1", redis->port(), 2000, error);
    ASSERT_TRUE(raw) << error;
    const std::string key = RedisRankStore::board_key("681");
    // Replies come back in the order of the commands, so the indexes below follow this list.
    const auto replies = raw->pipeline({{"TYPE", key},
                                        {"ZSCORE", key, "ann"},
                                        {"ZCARD", key},
                                        {"HGET", key + ":nick", "ann"},
                                        {"HGET", key + ":country", "ann"}},
                                       error);
    ASSERT_EQ(replies.size(), 5u) << error;
    EXPECT_STREQ(replies[0]->str, "zset");
    // ZSCORE answers with text, so this also shows that the score is a whole number of centimetres
    // with no fraction.
    EXPECT_STREQ(replies[1]->str, "12345");
    // One entry after two reports: the second updated the member and added none.
    EXPECT_EQ(replies[2]->integer, 1);
    EXPECT_STREQ(replies[3]->str, "Ann");
    // The test sets no country, so this is the server's own default.
    EXPECT_STREQ(replies[4]->str, "US");
}

TEST(RedisRankStore, ScoreThatIsNoDistanceIsLeftOutOfListsAndRanks) {
    std::string error;
    const auto redis = RedisProcess::start(error);
    ASSERT_TRUE(redis) << error;
    ServerOptions options;
    options.store = redis->address();
    options.threads = 2;
    const auto server = LocalRankServer::start(options, error);
    ASSERT_TRUE(server) << error;
    const auto raw = RedisConnection::connect("127.0.0.1", redis->port(), 2000, error);
    ASSERT_TRUE(raw) << error;
    const std::string key = RedisRankStore::board_key("681");
    // Written straight into the sorted set, since a report with inf as its point would be refused.
    // Redis accepts infinite scores and puts evil above and low below every real distance.
    ASSERT_EQ(
        raw->pipeline({{"ZADD", key, "inf", "evil"}, {"ZADD", key, "-inf", "low"}}, error).size(),
        2u)
        << error;

    httplib::Client client("127.0.0.1", server->port());
    for (auto [gsn, point] : {std::pair{"ann", "10.00"}, std::pair{"ben", "20.00"}}) {
        const auto reply = client.Post("/", httplib::Params{{"pg", "rank_bestscore"},
                                                            {"gsn", gsn},
                                                            {"appId", "681"},
                                                            {"point", point},
                                                            {"nickname", gsn}});
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->status, 200) << reply->body;
    }
    struct Case {
        std::string gsn;
        int rank;
    };
    // By raw position the order is evil, ben, ann, low, which would make ann third. Rank 2 shows
    // that evil is not counted, and the two odd members themselves are answered like players
    // without an entry.
    for (const Case& c : {Case{"ann", 2}, Case{"evil", 0}, Case{"low", 0}}) {
        const auto reply = client.Post("/", httplib::Params{{"pg", "rank_realnumber"},
                                                            {"appId", "681"},
                                                            {"gsn", c.gsn},
                                                            {"number", "10"},
                                                            {"nickname", ""}});
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->status, 200) << c.gsn << ": " << reply->body;
        const auto body = nlohmann::json::parse(reply->body);
        EXPECT_EQ(body["data"]["rank"], c.rank) << c.gsn;
        // Ten entries were asked for and the set holds four, so it is the scores, not the limit,
        // that leave two out.
        ASSERT_EQ(body["data"]["top"].size(), 2u) << c.gsn;
        EXPECT_EQ(body["data"]["top"][0]["nickname"], "ben");
        EXPECT_EQ(body["data"]["top"][1]["rank"], 2);
    }
}

namespace {

// "calls=N" of one command in INFO commandstats; 0 when it never ran.
int command_calls(RedisConnection& raw, const std::string& command) {
    std::string error;
    const auto replies = raw.pipeline({{"INFO", "commandstats"}}, error);
    // A failed read gives -1, which meets none of the counts expected below and so cannot pass for
    // a command that never ran.
    if (replies.empty() || !replies[0]->str) return -1;
    const std::string info(replies[0]->str, replies[0]->len);
    // The text up to the equals sign is part of the search, so looking for eval does not stop at
    // the line for evalsha.
    const std::string field = "cmdstat_" + command + ":calls=";
    const size_t at = info.find(field);
    // stoi stops at the comma after the number, so the rest of the statistics need no cutting off.
    return at == std::string::npos ? 0 : std::stoi(info.substr(at + field.size()));
}

}  // namespace

// A report is one EVALSHA (EVAL only for a node that lost the script); a list within the kept
// list's life reads only the asker's rank.
TEST(RedisRankStore, ReportsCallTheScriptBySha1AndListsKeepTheTop) {
    std::string error;
    const auto redis = RedisProcess::start(error);
    ASSERT_TRUE(redis) << error;
    // Opens the store without a server, so the counts below come from these calls alone.
    const auto store = RedisRankStore::open(redis->address(), error);
    ASSERT_TRUE(store) << error;
    const auto raw = RedisConnection::connect("127.0.0.1", redis->port(), 2000, error);
    ASSERT_TRUE(raw) << error;
    ASSERT_TRUE(store->report_best("681", {"ann", "Ann", 1000, "US"}).ok());
    // Flushing makes Redis forget the script while the store has already used it, and resetting
    // the statistics afterwards drops Ann's report from the counts.
    ASSERT_EQ(raw->pipeline({{"SCRIPT", "FLUSH"}, {"CONFIG", "RESETSTAT"}}, error).size(), 2u);

    // The first report after the flush meets NOSCRIPT and loads the script; the next do not.
    for (const BestReport& report :
         {BestReport{"ben", "Ben", 2000, "JP"}, BestReport{"cat", "Cat", 500, "KR"}}) {
        const StoreResult<int64_t> stored = store->report_best("681", report);
        ASSERT_TRUE(stored.ok()) << stored.error;
        // Both members are new, so the best that comes back is the point just reported.
        EXPECT_EQ(*stored.value, report.centi);
    }
    // Ben's report finds the script gone and sends it in full; Cat's then goes by hash. A second
    // EVAL would mean the script is sent more often than needed.
    EXPECT_EQ(command_calls(*raw, "eval"), 1);
    // Only a lower bound, so it holds whether or not Redis counts Ben's refused first try.
    EXPECT_GE(command_calls(*raw, "evalsha"), 1);

    // Different askers share one kept top: Ben with 2000, Ann with 1000, Cat with 500. The last
    // entry is therefore Cat's, with the country KR.
    for (const char* gsn : {"cat", "ann", "ben"}) {
        const StoreResult<RankList> list = store->rank_list("681", gsn, 10);
        ASSERT_TRUE(list.ok()) << list.error;
        ASSERT_EQ(list.value->top.size(), 3u);
        EXPECT_EQ(list.value->top[0].member.nickname, "Ben");
        EXPECT_EQ(list.value->top[2].member.country, "KR");
    }
    EXPECT_EQ(store->rank_list("681", "ann", 10).value->own_rank, 2);
    // Four lists were read, three in the loop and one above, and only the first fetched the top.
    // The count holds as long as all four fall within the kept list's life.
    EXPECT_EQ(command_calls(*raw, "zrevrangebyscore"), 1);
    // The asker's own rank is not kept: each of the four lists looks it up once.
    EXPECT_EQ(command_calls(*raw, "zrevrank"), 4);
}
