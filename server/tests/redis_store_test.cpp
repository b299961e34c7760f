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
    options.store = redis->address();
    options.threads = 2;
    const auto server = LocalRankServer::start(options, error);
    ASSERT_TRUE(server) << error;

    httplib::Client client("127.0.0.1", server->port());
    for (const char* point : {"123.45", "100.00"}) {
        const auto reply = client.Post("/", httplib::Params{{"pg", "rank_bestscore"},
                                                            {"gsn", "ann"},
                                                            {"appId", "681"},
                                                            {"point", point},
                                                            {"nickname", "Ann"}});
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->status, 200) << reply->body;
    }

    const auto raw = RedisConnection::connect("127.0.0.1", redis->port(), 2000, error);
    ASSERT_TRUE(raw) << error;
    const std::string key = RedisRankStore::board_key("681");
    const auto replies = raw->pipeline({{"TYPE", key},
                                        {"ZSCORE", key, "ann"},
                                        {"ZCARD", key},
                                        {"HGET", key + ":nick", "ann"},
                                        {"HGET", key + ":country", "ann"}},
                                       error);
    ASSERT_EQ(replies.size(), 5u) << error;
    EXPECT_STREQ(replies[0]->str, "zset");
    EXPECT_STREQ(replies[1]->str, "12345");
    EXPECT_EQ(replies[2]->integer, 1);
    EXPECT_STREQ(replies[3]->str, "Ann");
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
        ASSERT_EQ(body["data"]["top"].size(), 2u) << c.gsn;
        EXPECT_EQ(body["data"]["top"][0]["nickname"], "ben");
        EXPECT_EQ(body["data"]["top"][1]["rank"], 2);
    }
}
