/*
 * Runs a rank server over the store a test's parameter names and talks to it over HTTP. SetUp
 * settles the store address once, and restart builds each server from that address, so data
 * outlives a restart. The request helpers all end in to_reply, which turns a missing answer or a
 * body that is not JSON into a value the test can check. member goes past HTTP and asks the
 * running server's store directly.
 */
#include "rank_server_fixture.h"

// GoogleTest puts this text into the test's name, so each kind needs its own, made of letters,
// digits or underscores.
std::string store_kind_name(const testing::TestParamInfo<StoreKind>& info) {
    switch (info.param) {
        case StoreKind::kSqlite:
            return "Sqlite";
        case StoreKind::kRedis:
            return "Redis";
        case StoreKind::kRedisSharded:
            return "RedisSharded";
    }
    return "Unknown";
}

void RankServerTest::SetUp() {
    ASSERT_TRUE(dir_.ok()) << "no temporary directory";
    if (GetParam() != StoreKind::kSqlite) {
        std::string error;
        redis_ = RedisProcess::start(error);
        ASSERT_TRUE(redis_) << error;
        store_spec_ = redis_->address();
        // Seven shards on one server: every list merges and every rank sums across them.
        if (GetParam() == StoreKind::kRedisSharded) store_spec_ += "?shards=7";
    } else {
        store_spec_ = "sqlite:" + (dir_.path() / "rank.sqlite3").string();
    }
    restart("KR");
}

void RankServerTest::restart(const std::string& default_country) {
    // The old server goes before the new one starts, so two never hold the same store at once.
    server_.reset();
    ServerOptions options;
    options.store = store_spec_;
    options.default_country = default_country;
    options.threads = 4;
    std::string error;
    server_ = LocalRankServer::start(options, error);
    ASSERT_TRUE(server_) << error;
}

namespace {

Reply to_reply(const httplib::Result& result) {
    Reply reply;
    if (!result) return reply;
    reply.status = result->status;
    // With exceptions off, a body that is not JSON becomes a discarded value and does not throw.
    reply.body = nlohmann::ordered_json::parse(result->body, nullptr, false);
    return reply;
}

}  // namespace

Reply RankServerTest::post(const httplib::Params& fields) {
    httplib::Client client("127.0.0.1", server_->port());
    return to_reply(client.Post("/", fields));
}

Reply RankServerTest::post_raw(const std::string& path, const std::string& body,
                               const std::string& content_type) {
    httplib::Client client("127.0.0.1", server_->port());
    return to_reply(client.Post(path, body, content_type));
}

Reply RankServerTest::report(const std::string& gsn, const std::string& point,
                             const std::string& nickname) {
    return post({{"pg", "rank_bestscore"},
                 {"gsn", gsn},
                 {"appId", APP_ID},
                 {"point", point},
                 {"nickname", nickname}});
}

Reply RankServerTest::list(const std::string& gsn, const std::string& number,
                           const std::string& nickname) {
    return post({{"pg", "rank_realnumber"},
                 {"appId", APP_ID},
                 {"gsn", gsn},
                 {"number", number},
                 {"nickname", nickname}});
}

std::optional<MemberRecord> RankServerTest::member(const std::string& gsn) {
    const StoreResult<std::optional<MemberRecord>> found =
        server_->store().find_member(APP_ID, gsn);
    // A failed lookup returns nullopt like an absent member, but this marks the test failed, so a
    // check for absence cannot pass on a store error.
    EXPECT_TRUE(found.ok()) << found.error;
    return found.ok() ? *found.value : std::nullopt;
}
