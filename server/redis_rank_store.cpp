/*
 * Keeps each board as a sorted set of distances with two hashes beside it for nicknames and
 * countries, optionally split over shards chosen by member id. Opening parses the address,
 * connects the router and loads both scripts before the store is handed out. A report changes one
 * shard through a script, while a list merges the shards' best entries and then fetches their
 * names. Own ranks come from counting who is ahead in each shard. The kept top lists stand in
 * front of list reads and are told of every best read back after a report.
 */
#include "redis_rank_store.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>

namespace {

constexpr std::string_view SCHEME = "redis://";
constexpr int MAX_REDIS_PORT = 65535;
constexpr const char* WAIT_MS = "1000";  // for the replicas to confirm a report

// One report, atomically: GT keeps a lower distance from replacing a higher one, HSETNX keeps
// the first country; answers the best now stored.
constexpr const char* REPORT_SCRIPT = R"(
redis.call('ZADD', KEYS[1], 'GT', ARGV[2], ARGV[1])
redis.call('HSET', KEYS[2], ARGV[1], ARGV[3])
redis.call('HSETNX', KEYS[3], ARGV[1], ARGV[4])
return redis.call('ZSCORE', KEYS[1], ARGV[1]))";

// Members of one shard ranked ahead of (score, member): a higher finite score, or the same
// score and a byte-wise greater member id (compared by bytes, not by the server's locale).
constexpr const char* AHEAD_SCRIPT = R"(
local ahead = redis.call('ZCOUNT', KEYS[1], '(' .. ARGV[1], '(+inf')
if redis.call('ZCOUNT', KEYS[1], ARGV[1], ARGV[1]) == 0 then return ahead end
local function greater(a, b)
  for i = 1, math.min(#a, #b) do
    local x, y = string.byte(a, i), string.byte(b, i)
    if x ~= y then return x > y end
  end
  return #a > #b
end
for _, member in ipairs(redis.call('ZRANGEBYSCORE', KEYS[1], ARGV[1], ARGV[1])) do
  if greater(member, ARGV[2]) then ahead = ahead + 1 end
end
return ahead)";

std::string nick_key(const std::string& key) {
    // The suffix follows the closing brace of the board key, so the part Redis Cluster hashes
    // stays the same and the hash lives in the same slot as its sorted set.
    return key + ":nick";
}

std::string country_key(const std::string& key) {
    return key + ":country";
}

std::string reply_text(const redisReply* reply) {
    // A nil reply has no text and reads as empty, so a member without a stored nickname or country
    // gets an empty one. The length is taken from the reply, which keeps zero bytes inside a name.
    if (!reply || !reply->str) return {};
    return std::string(reply->str, reply->len);
}

bool is_error(const redisReply* reply) {
    return !reply || reply->type == REDIS_REPLY_ERROR;
}

// Scores hold whole centimetres; Redis writes them back without a fraction.
bool parse_score(const redisReply* reply, int64_t& centi) {
    // A member without an entry answers nil and is refused here, leaving `centi` untouched.
    if (!reply || reply->type != REDIS_REPLY_STRING) return false;
    const std::string text = reply_text(reply);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Empty text leaves `end` at the start and trailing characters leave it short of the
    // terminator. strtod() also accepts "inf" and "nan", so finiteness needs its own test.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(value)) return false;
    centi = std::llround(value);
    return true;
}

std::string first_error(const std::vector<RedisReply>& replies, const std::string& what) {
    for (const RedisReply& reply : replies) {
        // The prefix makes the result non-empty even when the reply carries no text, so callers
        // can take an empty string to mean that nothing was refused.
        if (is_error(reply.get())) return what + ": " + reply_text(reply.get());
    }
    return {};
}

template <class T>
bool parse_int(std::string_view text, T min, T max, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The `end` test refuses trailing characters such as "8x", and `ec` reports overflow or
    // missing digits. `out` may already be overwritten when the range test fails.
    return ec == std::errc() && end == text.data() + text.size() && out >= min && out <= max;
}

// "shards=8&replicas=1" onto the address.
bool parse_query(std::string_view query, RedisStoreAddress& address) {
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        // For "shards=8&replicas=1" the first pass takes "shards=8" and leaves "replicas=1"; the
        // second leaves nothing. An empty query is accepted and keeps the defaults, and a repeated
        // name takes its last value.
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        const size_t eq = pair.find('=');
        if (eq == std::string_view::npos) return false;
        const std::string_view name = pair.substr(0, eq);
        const std::string_view value = pair.substr(eq + 1);
        if (name == "shards") {
            if (!parse_int(value, 1, RedisRankStore::MAX_SHARDS, address.shards)) return false;
        } else if (name == "replicas") {
            if (!parse_int(value, 0, 16, address.replicas)) return false;
        } else {
            return false;
        }
    }
    return true;
}

// Higher best first; equal bests by member id, the byte-wise greater first.
bool ranks_before(const RankedMember& a, const RankedMember& b) {
    if (a.member.centi != b.member.centi) return a.member.centi > b.member.centi;
    // std::string compares its characters as unsigned bytes, which agrees with the order of equal
    // scores in Redis and with greater() in the script.
    return a.member.gsn > b.member.gsn;
}

// Only finite scores are distances: an "inf" written into a set by something else is left
// out of lists and ranks instead of failing them.
RedisCommand finite_top(const std::string& key, int count) {
    // The round brackets make both bounds exclusive, which drops the infinite scores while keeping
    // every finite one. LIMIT is applied after that filter, so infinite entries take no places in
    // the list.
    return {"ZREVRANGEBYSCORE", key,     "(+inf", "(-inf",
            "WITHSCORES",       "LIMIT", "0",     std::to_string(count)};
}

bool read_entries(const redisReply* range, std::vector<RankedMember>& top) {
    // WITHSCORES answers one flat array of member, score, member, score, hence the steps of two
    // and the test for an even length. An empty array is valid and adds nothing.
    if (range->type != REDIS_REPLY_ARRAY || range->elements % 2 != 0) return false;
    for (size_t i = 0; i < range->elements; i += 2) {
        RankedMember entry;
        entry.member.gsn = reply_text(range->element[i]);
        if (!parse_score(range->element[i + 1], entry.member.centi)) return false;
        top.push_back(std::move(entry));
    }
    return true;
}

}  // namespace

std::string RedisRankStore::board_key(const std::string& board, int shard, int shards) {
    // Board "a" gives "skiffrun:rank:{a}" when unsharded, and shard 3 of 8 gives
    // "skiffrun:rank:{a:3}". Redis Cluster hashes only the text in braces, so shards can fall on
    // different nodes while the keys of one shard stay together, as a script that touches all
    // three requires.
    if (shards <= 1) return "skiffrun:rank:{" + board + "}";
    return "skiffrun:rank:{" + board + ":" + std::to_string(shard) + "}";
}

// FNV-1a: the same member lands on the same shard on every server and every run.
int RedisRankStore::shard_of(const std::string& gsn) const {
    if (address_.shards <= 1) return 0;
    uint64_t hash = 14695981039346656037ull;
    // Bytes are read as unsigned because a signed char would extend its sign and change the hash
    // for bytes above 127. The multiplication is meant to wrap at 64 bits.
    for (unsigned char c : gsn) hash = (hash ^ c) * 1099511628211ull;
    // The shard depends on the shard count, so changing that count for existing boards sends
    // members to other shards, away from their stored entries.
    return static_cast<int>(hash % static_cast<uint64_t>(address_.shards));
}

bool RedisRankStore::parse_address(const std::string& text, RedisStoreAddress& address,
                                   std::string& error) {
    // Set in advance so that every early return below carries it; only a complete parse clears it.
    error = "Redis address must read redis://HOST:PORT[?shards=N][&replicas=N], not " + text;
    if (text.rfind(SCHEME, 0) != 0) return false;
    std::string rest = text.substr(SCHEME.size());
    const size_t question = rest.find('?');
    if (question != std::string::npos) {
        if (!parse_query(std::string_view(rest).substr(question + 1), address)) return false;
        // The query is cut off so that nothing but the port follows the last colon.
        rest.resize(question);
    }
    // The last colon separates the port, so a host may contain colons itself: "::1:6379" gives
    // host "::1" and port 6379. An empty host is refused.
    const size_t colon = rest.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    address.host = rest.substr(0, colon);
    if (!parse_int(std::string_view(rest).substr(colon + 1), 1, MAX_REDIS_PORT, address.port)) {
        return false;
    }
    error.clear();
    return true;
}

RedisRankStore::RedisRankStore(RedisStoreAddress address, std::unique_ptr<RedisRouter> router)
    : address_(std::move(address)),
      router_(std::move(router)),
      report_script_{REPORT_SCRIPT, {}},
      ahead_script_{AHEAD_SCRIPT, {}} {}

std::unique_ptr<RedisRankStore> RedisRankStore::open(const std::string& text, std::string& error) {
    RedisStoreAddress address;
    if (!parse_address(text, address, error)) return nullptr;
    std::unique_ptr<RedisRouter> router = RedisRouter::open(address.host, address.port, error);
    if (!router) return nullptr;
    std::unique_ptr<RedisRankStore> store(new RedisRankStore(address, std::move(router)));
    // Loading needs the finished object because it runs through the store's own router. A Redis
    // that refuses a script therefore fails the opening and not the first report.
    if (!store->load_scripts(error)) return nullptr;
    return store;
}

bool RedisRankStore::load_scripts(std::string& error) {
    // Any node answers the same SHA1; the others learn a script on its first EVAL.
    const std::string any_key = board_key("scripts");
    for (Script* script : {&report_script_, &ahead_script_}) {
        const std::vector<RedisReply> loaded =
            run(any_key, {{"SCRIPT", "LOAD", script->text}}, error);
        if (loaded.empty()) return false;
        if (loaded[0]->type != REDIS_REPLY_STRING) {
            error = "Redis refused a script: " + reply_text(loaded[0].get());
            return false;
        }
        // The digest stands in for the script text in later EVALSHA calls, which keeps those
        // requests short.
        script->sha = reply_text(loaded[0].get());
    }
    return true;
}

// Runs a script by its digest and the `after` commands behind it in one batch. The script's reply
// is at index 0 and the others follow in order; an empty result means the transport failed and
// `error` says why.
std::vector<RedisReply> RedisRankStore::run_script(const std::string& key, const Script& script,
                                                   const RedisCommand& keys_and_args,
                                                   const std::vector<RedisCommand>& after,
                                                   std::string& error) {
    std::vector<RedisCommand> commands = {{"EVALSHA", script.sha}};
    commands[0].insert(commands[0].end(), keys_and_args.begin(), keys_and_args.end());
    commands.insert(commands.end(), after.begin(), after.end());
    std::vector<RedisReply> replies = run(key, commands, error);
    // NOSCRIPT: this node has not seen the script (a restart, a fail-over, SCRIPT FLUSH) and
    // ran nothing; EVAL runs it and keeps it for the next EVALSHA.
    if (!replies.empty() && replies[0]->type == REDIS_REPLY_ERROR &&
        reply_text(replies[0].get()).rfind("NOSCRIPT", 0) == 0) {
        // The whole batch is repeated, not just the script, so that a WAIT in `after` follows the
        // run that really wrote. The reply positions stay the same.
        commands[0][0] = "EVAL";
        commands[0][1] = script.text;
        replies = run(key, commands, error);
    }
    return replies;
}

StoreResult<int64_t> RedisRankStore::report_best(const std::string& board,
                                                 const BestReport& report) {
    const std::string zset = key(board, report.gsn);
    std::vector<RedisCommand> after;
    // WAIT counts the replicas that have confirmed the writes of its own connection, so it goes in
    // the same batch, behind the script. Its answer is then the second reply, which exists only
    // when replicas are asked for.
    if (address_.replicas > 0)
        after.push_back({"WAIT", std::to_string(address_.replicas), WAIT_MS});
    std::string error;
    // The leading "3" tells Redis that three keys follow; the rest reach the script as ARGV[1] to
    // ARGV[4]: member id, distance, nickname and country.
    const std::vector<RedisReply> replies =
        run_script(zset, report_script_,
                   {"3", zset, nick_key(zset), country_key(zset), report.gsn,
                    std::to_string(report.centi), report.nickname, report.new_member_country},
                   after, error);
    if (replies.empty()) return {std::nullopt, error};
    if (std::string refused = first_error(replies, "Redis refused the report"); !refused.empty()) {
        return {std::nullopt, refused};
    }
    int64_t best = 0;
    // The script returns the score after the update, so a report of 900 against a stored 1200
    // yields 1200.
    if (!parse_score(replies[0].get(), best)) return {std::nullopt, "Redis lost the score"};
    // The kept top list learns of a stored best before the report is answered.
    top_lists_.reported(board, report.gsn, best);
    // Unconfirmed, a fail-over could lose it: the player's game sends it again later.
    if (address_.replicas > 0 && replies[1]->integer < address_.replicas) {
        // The primary has already stored the best at this point. Sending the same distance again
        // leaves the score as it is, because GT replaces only a lower one.
        return {std::nullopt, "the report did not reach a replica in time"};
    }
    return {best, ""};
}

bool RedisRankStore::read_names(const std::string& board, std::vector<RankedMember>& top,
                                std::string& error) {
    // One round trip per shard that has entries in the list.
    std::map<int, std::vector<size_t>> by_shard;
    // Positions in `top` are grouped, not members, so the names can be written back without
    // disturbing the rank order. If the entries lie on shards 2, 0 and 2, the groups are 0: {1}
    // and 2: {0, 2}.
    for (size_t i = 0; i < top.size(); ++i) by_shard[shard_of(top[i].member.gsn)].push_back(i);
    for (const auto& [shard, entries] : by_shard) {
        const std::string zset = board_key(board, shard, address_.shards);
        RedisCommand nicks = {"HMGET", nick_key(zset)};
        RedisCommand countries = {"HMGET", country_key(zset)};
        for (size_t i : entries) {
            nicks.push_back(top[i].member.gsn);
            countries.push_back(top[i].member.gsn);
        }
        const std::vector<RedisReply> replies = run(zset, {nicks, countries}, error);
        if (replies.empty()) return false;
        for (const RedisReply& reply : replies) {
            // HMGET answers one element per requested field, nil for a missing one, so the sizes
            // must agree before the loop below indexes both replies. An error reply is caught here
            // as well.
            if (reply->type != REDIS_REPLY_ARRAY || reply->elements != entries.size()) {
                error = "Redis answered the names in an unexpected shape";
                return false;
            }
        }
        for (size_t k = 0; k < entries.size(); ++k) {
            // `k` is the position within this shard's reply and entries[k] the position in the
            // full list.
            top[entries[k]].member.nickname = reply_text(replies[0]->element[k]);
            top[entries[k]].member.country = reply_text(replies[1]->element[k]);
        }
    }
    return true;
}

StoreResult<std::vector<RankedMember>> RedisRankStore::read_top(const std::string& board,
                                                                int count) {
    std::vector<RankedMember> top;
    std::string error;
    for (int shard = 0; shard < address_.shards; ++shard) {
        const std::string zset = board_key(board, shard, address_.shards);
        // Every shard is asked for the full `count`, since all of the best members may lie on one
        // of them. With 8 shards and a count of 100, up to 800 entries are collected and 700
        // dropped.
        const std::vector<RedisReply> replies = run(zset, {finite_top(zset, count)}, error);
        if (replies.empty()) return {std::nullopt, error};
        if (is_error(replies[0].get())) {
            return {std::nullopt, "Redis refused the query: " + reply_text(replies[0].get())};
        }
        if (!read_entries(replies[0].get(), top)) {
            return {std::nullopt, "Redis answered the list in an unexpected shape"};
        }
    }
    // Each shard's part arrives in order, but the parts are merely joined end to end. Ranks are
    // given after sorting and cutting, when a position is final.
    std::sort(top.begin(), top.end(), ranks_before);
    if (top.size() > static_cast<size_t>(count)) top.resize(static_cast<size_t>(count));
    for (size_t i = 0; i < top.size(); ++i) top[i].rank = static_cast<int64_t>(i) + 1;
    return {std::move(top), ""};
}

// The own rank: one plus everyone ranked ahead, summed over the shards.
bool RedisRankStore::read_own(const std::string& board, const std::string& gsn, RankList& list,
                              std::string& error) {
    const std::string own = key(board, gsn);
    const std::vector<RedisReply> score = run(own, {{"ZSCORE", own, gsn}}, error);
    if (score.empty()) return false;
    int64_t centi = 0;
    // Returning true with the list untouched leaves the own rank at 0, which stands for no entry;
    // it is not a failure.
    if (!parse_score(score[0].get(), centi)) return true;  // no entry, or no readable distance
    int64_t ahead = 0;
    for (int shard = 0; shard < address_.shards; ++shard) {
        const std::string zset = board_key(board, shard, address_.shards);
        // The score goes back in the text Redis gave, so the script compares with the stored value
        // itself. The member never counts itself, as its id is not greater than itself. With 2
        // members ahead on one shard and 1 on another, the rank is 2 + 1 + 1 = 4.
        const std::vector<RedisReply> counted = run_script(
            zset, ahead_script_, {"1", zset, reply_text(score[0].get()), gsn}, {}, error);
        if (counted.empty()) return false;
        if (counted[0]->type != REDIS_REPLY_INTEGER) {
            error = "Redis refused the rank: " + reply_text(counted[0].get());
            return false;
        }
        ahead += counted[0]->integer;
    }
    // Written only after all shards have answered, so a failure midway leaves no partial rank.
    list.own_centi = centi;
    list.own_rank = ahead + 1;
    return true;
}

StoreResult<RankList> RedisRankStore::rank_list(const std::string& board, const std::string& gsn,
                                                int count) {
    // The number of entries to read is left to the kept list; with 0, read_list() fetches the own
    // rank and best alone.
    return top_lists_.list(board, count,
                           [&](int entries) { return read_list(board, gsn, entries); });
}

// The own rank and best, and the first `count` entries (none for 0).
StoreResult<RankList> RedisRankStore::read_list(const std::string& board, const std::string& gsn,
                                                int count) {
    RankList list;
    std::string error;
    if (address_.shards > 1) {
        if (count > 0) {
            StoreResult<std::vector<RankedMember>> top = read_top(board, count);
            if (!top.ok()) return {std::nullopt, top.error};
            list.top = std::move(*top.value);
        }
        if (!read_own(board, gsn, list, error)) return {std::nullopt, error};
    } else {
        // One board, one key: the list and the own rank in one round trip.
        const std::string zset = board_key(board);
        std::vector<RedisCommand> commands;
        if (count > 0) commands.push_back(finite_top(zset, count));
        // Index of the first own reply: 1 when the list query comes before it, 0 when it was left
        // out. The score and the count of infinite entries follow at own + 1 and own + 2.
        const size_t own = commands.size();
        commands.push_back({"ZREVRANK", zset, gsn});
        commands.push_back({"ZSCORE", zset, gsn});
        commands.push_back({"ZCOUNT", zset, "+inf", "+inf"});
        const std::vector<RedisReply> replies = run(zset, commands, error);
        if (replies.empty()) return {std::nullopt, error};
        if (std::string refused = first_error(replies, "Redis refused the query");
            !refused.empty()) {
            return {std::nullopt, refused};
        }
        if (count > 0 && !read_entries(replies[0].get(), list.top)) {
            return {std::nullopt, "Redis answered the list in an unexpected shape"};
        }
        for (size_t i = 0; i < list.top.size(); ++i) list.top[i].rank = static_cast<int64_t>(i) + 1;
        if (replies[own]->type == REDIS_REPLY_INTEGER &&
            replies[own + 2]->type == REDIS_REPLY_INTEGER &&
            parse_score(replies[own + 1].get(), list.own_centi)) {
            // ZREVRANK counts from 0 and includes the infinite scores that the list leaves out,
            // and these stand ahead of every finite one. A position of 5 with 2 such entries gives
            // rank 5 - 2 + 1 = 4.
            list.own_rank = replies[own]->integer - replies[own + 2]->integer + 1;
        } else {
            list.own_centi = 0;
        }
    }
    // Names are fetched last, only for the entries that made the list; an empty list costs no
    // further round trip.
    if (!list.top.empty() && !read_names(board, list.top, error)) return {std::nullopt, error};
    return {std::move(list), ""};
}

StoreResult<std::optional<MemberRecord>> RedisRankStore::find_member(const std::string& board,
                                                                     const std::string& gsn) {
    const std::string zset = key(board, gsn);
    const std::vector<RedisCommand> commands = {
        {"ZSCORE", zset, gsn},
        {"HGET", nick_key(zset), gsn},
        {"HGET", country_key(zset), gsn},
    };
    std::string error;
    const std::vector<RedisReply> replies = run(zset, commands, error);
    if (replies.empty()) return {std::nullopt, error};
    if (std::string refused = first_error(replies, "Redis refused the query"); !refused.empty()) {
        return {std::nullopt, refused};
    }
    // Success without a member: the outer optional is set and holds an empty one, so ok() is true.
    // The failures above leave the outer one empty.
    if (replies[0]->type == REDIS_REPLY_NIL) return {std::optional<MemberRecord>(), ""};
    MemberRecord member{gsn, reply_text(replies[1].get()), reply_text(replies[2].get()), 0};
    // An infinite score ends here as an error, whereas the lists simply pass over such an entry.
    if (!parse_score(replies[0].get(), member.centi)) {
        return {std::nullopt, "Redis answered a score that is not a number"};
    }
    return {std::optional<MemberRecord>(std::move(member)), ""};
}
