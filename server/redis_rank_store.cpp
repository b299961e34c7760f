#include "redis_rank_store.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

constexpr std::string_view SCHEME = "redis://";
constexpr int MAX_REDIS_PORT = 65535;

std::string nick_key(const std::string& board) {
    return RedisRankStore::board_key(board) + ":nick";
}

std::string country_key(const std::string& board) {
    return RedisRankStore::board_key(board) + ":country";
}

std::string reply_text(const redisReply* reply) {
    if (!reply || !reply->str) return {};
    return std::string(reply->str, reply->len);
}

bool is_error(const redisReply* reply) {
    return !reply || reply->type == REDIS_REPLY_ERROR;
}

// Scores hold whole centimetres; Redis writes them back without a fraction.
bool parse_score(const redisReply* reply, int64_t& centi) {
    if (!reply || reply->type != REDIS_REPLY_STRING) return false;
    const std::string text = reply_text(reply);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(value)) return false;
    centi = std::llround(value);
    return true;
}

std::string first_error(const std::vector<RedisReply>& replies, const std::string& what) {
    for (const RedisReply& reply : replies) {
        if (is_error(reply.get())) return what + ": " + reply_text(reply.get());
    }
    return {};
}

bool parse_address(const std::string& address, std::string& host, int& port) {
    if (address.rfind(SCHEME, 0) != 0) return false;
    const std::string rest = address.substr(SCHEME.size());
    const size_t colon = rest.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = rest.substr(0, colon);
    const std::string digits = rest.substr(colon + 1);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    return ec == std::errc() && end == digits.data() + digits.size() && port > 0 &&
           port <= MAX_REDIS_PORT;
}

}  // namespace

std::string RedisRankStore::board_key(const std::string& board) {
    return "skiffrun:rank:{" + board + "}";
}

std::unique_ptr<RedisRankStore> RedisRankStore::open(const std::string& address,
                                                     std::string& error) {
    std::string host;
    int port = 0;
    if (!parse_address(address, host, port)) {
        error = "Redis address must read redis://HOST:PORT, not " + address;
        return nullptr;
    }
    std::unique_ptr<RedisRankStore> store(new RedisRankStore(host, port));
    const std::vector<RedisReply> replies = store->run({{"PING"}}, error);
    if (replies.empty()) return nullptr;
    if (is_error(replies[0].get())) {
        error = "Redis refused PING: " + reply_text(replies[0].get());
        return nullptr;
    }
    return store;
}

std::unique_ptr<RedisConnection> RedisRankStore::acquire(std::string& error) {
    {
        std::lock_guard lock(idle_mutex_);
        if (!idle_.empty()) {
            std::unique_ptr<RedisConnection> connection = std::move(idle_.back());
            idle_.pop_back();
            return connection;
        }
    }
    return RedisConnection::connect(host_, port_, TIMEOUT_MS, error);
}

void RedisRankStore::release(std::unique_ptr<RedisConnection> connection) {
    if (!connection || connection->broken()) return;
    std::lock_guard lock(idle_mutex_);
    idle_.push_back(std::move(connection));
}

std::vector<RedisReply> RedisRankStore::run(const std::vector<RedisCommand>& commands,
                                            std::string& error) {
    std::unique_ptr<RedisConnection> connection = acquire(error);
    if (!connection) return {};
    std::vector<RedisReply> replies = connection->pipeline(commands, error);
    release(std::move(connection));
    return replies;
}

StoreResult<int64_t> RedisRankStore::report_best(const std::string& board,
                                                 const BestReport& report) {
    const std::string key = board_key(board);
    // GT: a lower distance never replaces a higher one; HSETNX keeps the first country.
    const std::vector<RedisCommand> commands = {
        {"MULTI"},
        {"ZADD", key, "GT", std::to_string(report.centi), report.gsn},
        {"HSET", nick_key(board), report.gsn, report.nickname},
        {"HSETNX", country_key(board), report.gsn, report.new_member_country},
        {"ZSCORE", key, report.gsn},
        {"EXEC"},
    };
    std::string error;
    const std::vector<RedisReply> replies = run(commands, error);
    if (replies.empty()) return {std::nullopt, error};
    if (std::string queued = first_error(replies, "Redis refused the report"); !queued.empty()) {
        return {std::nullopt, queued};
    }
    const redisReply* exec = replies.back().get();
    if (exec->type != REDIS_REPLY_ARRAY || exec->elements != 4) {
        return {std::nullopt, "Redis aborted the report"};
    }
    for (size_t i = 0; i < exec->elements; ++i) {
        if (is_error(exec->element[i])) {
            return {std::nullopt, "Redis refused the report: " + reply_text(exec->element[i])};
        }
    }
    int64_t best = 0;
    if (!parse_score(exec->element[3], best)) return {std::nullopt, "Redis lost the score"};
    return {best, ""};
}

bool RedisRankStore::read_names(const std::string& board, RankList& list, std::string& error) {
    RedisCommand nicks = {"HMGET", nick_key(board)};
    RedisCommand countries = {"HMGET", country_key(board)};
    for (const RankedMember& entry : list.top) {
        nicks.push_back(entry.member.gsn);
        countries.push_back(entry.member.gsn);
    }
    const std::vector<RedisReply> replies = run({nicks, countries}, error);
    if (replies.empty()) return false;
    for (const RedisReply& reply : replies) {
        if (reply->type != REDIS_REPLY_ARRAY || reply->elements != list.top.size()) {
            error = "Redis answered the names in an unexpected shape";
            return false;
        }
    }
    for (size_t i = 0; i < list.top.size(); ++i) {
        list.top[i].member.nickname = reply_text(replies[0]->element[i]);
        list.top[i].member.country = reply_text(replies[1]->element[i]);
    }
    return true;
}

StoreResult<RankList> RedisRankStore::rank_list(const std::string& board, const std::string& gsn,
                                                int count) {
    const std::string key = board_key(board);
    // Only finite scores are distances: an "inf" written into the set by something else is
    // left out of the list and of the ranks instead of failing every list.
    const std::vector<RedisCommand> commands = {
        {"ZREVRANGEBYSCORE", key, "(+inf", "(-inf", "WITHSCORES", "LIMIT", "0",
         std::to_string(count)},
        {"ZREVRANK", key, gsn},
        {"ZSCORE", key, gsn},
        {"ZCOUNT", key, "+inf", "+inf"},
    };
    std::string error;
    const std::vector<RedisReply> replies = run(commands, error);
    if (replies.empty()) return {std::nullopt, error};
    if (std::string refused = first_error(replies, "Redis refused the query"); !refused.empty()) {
        return {std::nullopt, refused};
    }
    const redisReply* range = replies[0].get();
    if (range->type != REDIS_REPLY_ARRAY || range->elements % 2 != 0) {
        return {std::nullopt, "Redis answered the list in an unexpected shape"};
    }
    RankList list;
    for (size_t i = 0; i < range->elements; i += 2) {
        RankedMember entry;
        entry.rank = static_cast<int64_t>(i / 2) + 1;
        entry.member.gsn = reply_text(range->element[i]);
        if (!parse_score(range->element[i + 1], entry.member.centi)) {
            return {std::nullopt, "Redis answered a score that is not a number"};
        }
        list.top.push_back(std::move(entry));
    }
    if (replies[1]->type == REDIS_REPLY_INTEGER && replies[3]->type == REDIS_REPLY_INTEGER &&
        parse_score(replies[2].get(), list.own_centi)) {
        list.own_rank = replies[1]->integer - replies[3]->integer + 1;
    } else {
        list.own_centi = 0;  // no entry, or one without a readable distance
    }
    if (!list.top.empty() && !read_names(board, list, error)) return {std::nullopt, error};
    return {std::move(list), ""};
}

StoreResult<std::optional<MemberRecord>> RedisRankStore::find_member(const std::string& board,
                                                                     const std::string& gsn) {
    const std::vector<RedisCommand> commands = {
        {"ZSCORE", board_key(board), gsn},
        {"HGET", nick_key(board), gsn},
        {"HGET", country_key(board), gsn},
    };
    std::string error;
    const std::vector<RedisReply> replies = run(commands, error);
    if (replies.empty()) return {std::nullopt, error};
    if (std::string refused = first_error(replies, "Redis refused the query"); !refused.empty()) {
        return {std::nullopt, refused};
    }
    if (replies[0]->type == REDIS_REPLY_NIL) return {std::optional<MemberRecord>(), ""};
    MemberRecord member{gsn, reply_text(replies[1].get()), reply_text(replies[2].get()), 0};
    if (!parse_score(replies[0].get(), member.centi)) {
        return {std::nullopt, "Redis answered a score that is not a number"};
    }
    return {std::optional<MemberRecord>(std::move(member)), ""};
}
