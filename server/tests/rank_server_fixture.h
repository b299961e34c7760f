#pragma once
// A server on a free loopback port over a fresh store of either kind, and a real HTTP client.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "local_rank_server.h"
#include "redis_process.h"
#include "temp_dir.h"

enum class StoreKind { kSqlite, kRedis, kRedisSharded };

std::string store_kind_name(const testing::TestParamInfo<StoreKind>& info);

struct Reply {
    int status = 0;  // 0: no HTTP answer at all
    nlohmann::ordered_json body;
};

class RankServerTest : public testing::TestWithParam<StoreKind> {
protected:
    static constexpr const char* APP_ID = "681";

    void SetUp() override;
    // (Re)starts the server over the same store with another default country.
    void restart(const std::string& default_country);

    Reply post(const httplib::Params& fields);
    Reply post_raw(const std::string& path, const std::string& body,
                   const std::string& content_type);
    Reply report(const std::string& gsn, const std::string& point, const std::string& nickname);
    Reply list(const std::string& gsn, const std::string& number = "100",
               const std::string& nickname = "");
    std::optional<MemberRecord> member(const std::string& gsn);

    TempDir dir_{"skiffrun-server-test"};
    std::unique_ptr<RedisProcess> redis_;
    std::string store_spec_;
    std::unique_ptr<LocalRankServer> server_;
};
