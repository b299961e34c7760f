/*
 * Turns a key into a cluster slot, the slot into a node, and sends the caller's commands there as
 * one pipeline over a pooled connection. open decides once whether the seed is a cluster, and
 * without one every key goes to the seed. run is the loop that ties the rest together: it picks a
 * node, borrows a connection, gives it back, then reads the replies for redirects and passing
 * failures. A MOVED answer corrects one slot of the shared map, while a lost node or an unsettled
 * cluster leads to a fresh map. The map and the idle connections are shared by all callers under
 * mutex_, which is not held while commands are sent.
 */
#include "redis_router.h"

#include <boost/crc.hpp>
#include <charconv>
#include <set>
#include <thread>

namespace {

// Waited only when no MOVED answer named a new node, so a failing cluster is not asked in a tight
// loop.
constexpr auto RETRY_PAUSE = std::chrono::milliseconds(100);

bool split_node(const std::string& node, std::string& host, int& port) {
    const size_t colon = node.rfind(':');
    if (colon == std::string::npos) return false;
    host = node.substr(0, colon);
    const auto [end, ec] =
        std::from_chars(node.data() + colon + 1, node.data() + node.size(), port);
    return ec == std::errc() && end == node.data() + node.size();
}

std::string text_of(const redisReply* reply) {
    return reply && reply->str ? std::string(reply->str, reply->len) : std::string();
}

// "MOVED 3999 127.0.0.1:6381" or "ASK 3999 127.0.0.1:6381": the node to ask instead.
bool redirect(const redisReply* reply, const char* kind, std::string& node) {
    // `node` is written only on a match, which lets run test it for emptiness after going through
    // several replies.
    if (!reply || reply->type != REDIS_REPLY_ERROR) return false;
    const std::string text = text_of(reply);
    const std::string prefix = std::string(kind) + " ";
    if (text.rfind(prefix, 0) != 0) return false;
    const size_t space = text.find(' ', prefix.size());
    if (space == std::string::npos) return false;
    node = text.substr(space + 1);
    return true;
}

// A cluster that is between states: worth another try after a pause.
bool transient(const redisReply* reply) {
    // A missing reply or one that is not an error becomes empty text, which matches none of the
    // prefixes.
    const std::string text = reply && reply->type == REDIS_REPLY_ERROR ? text_of(reply) : "";
    return text.rfind("TRYAGAIN", 0) == 0 || text.rfind("CLUSTERDOWN", 0) == 0 ||
           text.rfind("LOADING", 0) == 0 || text.rfind("READONLY", 0) == 0;
}

}  // namespace

// Keys with the same hash tag share a slot: "skiffrun:rank:{681}" is hashed as "681" alone. With
// no closing brace, or with nothing between the braces, the whole key is hashed.
size_t RedisRouter::slot_of(const std::string& key) {
    std::string_view hashed = key;
    const size_t open = key.find('{');
    if (open != std::string::npos) {
        const size_t close = key.find('}', open + 1);
        if (close != std::string::npos && close > open + 1) {
            hashed = std::string_view(key).substr(open + 1, close - open - 1);
        }
    }
    // CRC-16/XMODEM, as Redis Cluster hashes keys.
    boost::crc_optimal<16, 0x1021, 0, 0, false, false> crc;
    crc.process_bytes(hashed.data(), hashed.size());
    return crc.checksum() % SLOTS;
}

std::unique_ptr<RedisRouter> RedisRouter::open(const std::string& host, int port,
                                               std::string& error) {
    std::unique_ptr<RedisRouter> router(new RedisRouter(host, port));
    std::unique_ptr<RedisConnection> seed = RedisConnection::connect(host, port, TIMEOUT_MS, error);
    if (!seed) return nullptr;
    // PING goes first because an error to CLUSTER SLOTS is taken to mean a single server. A server
    // that refuses commands in general must be told apart before that.
    const std::vector<RedisReply> replies = seed->pipeline({{"PING"}, {"CLUSTER", "SLOTS"}}, error);
    if (replies.size() != 2) return nullptr;
    if (replies[0]->type == REDIS_REPLY_ERROR) {
        error = "Redis refused PING: " + text_of(replies[0].get());
        return nullptr;
    }
    // A server without cluster support refuses CLUSTER SLOTS: every key is on it.
    if (replies[1]->type == REDIS_REPLY_ERROR) {
        router->release(router->seed_, std::move(seed));
        return router;
    }
    // Set before the router is handed out and not changed afterwards, which is why node_for and
    // run read it without the lock.
    router->cluster_ = true;
    if (!router->read_slots(*seed, router->seed_, error)) return nullptr;
    router->release(router->seed_, std::move(seed));
    return router;
}

bool RedisRouter::read_slots(RedisConnection& connection, const std::string& asked,
                             std::string& error) {
    const std::vector<RedisReply> replies = connection.pipeline({{"CLUSTER", "SLOTS"}}, error);
    if (replies.empty()) return false;
    const redisReply* map = replies[0].get();
    if (map->type != REDIS_REPLY_ARRAY || map->elements == 0) {
        error = "the Redis Cluster has no slot map yet";
        return false;
    }
    // Filled aside and moved in at the end, so a malformed answer leaves the old map whole. Slots
    // that no range covers stay empty, and acquire then reports that no node serves the key.
    std::array<std::string, SLOTS> slots;
    for (size_t i = 0; i < map->elements; ++i) {
        const redisReply* range = map->element[i];
        if (range->type != REDIS_REPLY_ARRAY || range->elements < 3 ||
            range->element[2]->type != REDIS_REPLY_ARRAY || range->element[2]->elements < 2) {
            error = "the Redis Cluster answered its slot map in an unexpected shape";
            return false;
        }
        // Elements 0 and 1 are the first and last slot, element 2 is the master. Replicas that
        // follow it are ignored.
        const redisReply* master = range->element[2];
        std::string host = text_of(master->element[0]);
        if (host.empty()) host = asked.substr(0, asked.rfind(':'));  // "the node you asked"
        const std::string node = host + ":" + std::to_string(master->element[1]->integer);
        const auto first = static_cast<size_t>(range->element[0]->integer);
        const auto last = static_cast<size_t>(range->element[1]->integer);
        // Both ends are inclusive, and the second test keeps a range beyond the table from writing
        // past it.
        for (size_t slot = first; slot <= last && slot < SLOTS; ++slot) slots[slot] = node;
    }
    std::lock_guard lock(mutex_);
    slots_ = std::move(slots);
    return true;
}

std::vector<std::string> RedisRouter::known_nodes() {
    std::lock_guard lock(mutex_);
    // The set reduces 16384 entries to the distinct masters. The seed is added last, as a fallback
    // when none of them answers.
    std::set<std::string> nodes(slots_.begin(), slots_.end());
    nodes.erase("");
    std::vector<std::string> out(nodes.begin(), nodes.end());
    out.push_back(seed_);
    return out;
}

// Asks the nodes it knows, in turn, for the current map.
bool RedisRouter::refresh(std::string& error) {
    // Works on a copy of the node list, so other callers are not blocked while this one connects.
    // On failure `error` keeps the last reason recorded.
    for (const std::string& node : known_nodes()) {
        std::string host;
        int port = 0;
        if (!split_node(node, host, port)) continue;
        std::unique_ptr<RedisConnection> connection =
            RedisConnection::connect(host, port, TIMEOUT_MS, error);
        if (connection && read_slots(*connection, node, error)) return true;
    }
    return false;
}

std::string RedisRouter::node_for(size_t slot) {
    if (!cluster_) return seed_;
    std::lock_guard lock(mutex_);
    return slots_[slot];
}

// The caller owns the connection until it passes it to release. A new one is opened outside the
// lock, since connecting can take up to the timeout.
std::unique_ptr<RedisConnection> RedisRouter::acquire(const std::string& node, std::string& error) {
    {
        std::lock_guard lock(mutex_);
        auto& idle = idle_[node];
        if (!idle.empty()) {
            std::unique_ptr<RedisConnection> connection = std::move(idle.back());
            idle.pop_back();
            return connection;
        }
    }
    std::string host;
    int port = 0;
    if (!split_node(node, host, port)) {
        error = "no Redis node serves this key";
        return nullptr;
    }
    return RedisConnection::connect(host, port, TIMEOUT_MS, error);
}

void RedisRouter::release(const std::string& node, std::unique_ptr<RedisConnection> connection) {
    // Accepts null so that run can call it whether or not acquire succeeded; a broken connection
    // is closed here instead of being pooled.
    if (!connection || connection->broken()) return;
    std::lock_guard lock(mutex_);
    idle_[node].push_back(std::move(connection));
}

// Its other pooled connections are likely from before the same failure.
void RedisRouter::forget(const std::string& node) {
    std::lock_guard lock(mutex_);
    idle_.erase(node);
}

std::vector<RedisReply> RedisRouter::run(const std::string& key,
                                         const std::vector<RedisCommand>& commands,
                                         std::string& error) {
    const size_t slot = slot_of(key);
    const auto deadline = std::chrono::steady_clock::now() + RETRY_WINDOW;
    std::string ask_node;  // set after an ASK: that node, once, after ASKING
    // A single server gets one more try on a fresh connection: a pooled one may be from
    // before a restart. Every command here may run twice without harm.
    int single_retries = 1;
    for (;;) {
        // An ASK target is used for one pass and leaves the map alone, because the slot still
        // belongs to its old node while it is being moved.
        const std::string node = ask_node.empty() ? node_for(slot) : ask_node;
        // ASKING admits only the command right after it: each one gets its own.
        const bool asking = !ask_node.empty();
        std::vector<RedisCommand> sent;
        for (const RedisCommand& command : commands) {
            if (asking) sent.push_back({"ASKING"});
            sent.push_back(command);
        }
        ask_node.clear();
        std::unique_ptr<RedisConnection> connection = acquire(node, error);
        std::vector<RedisReply> replies;
        if (connection) replies = connection->pipeline(sent, error);
        release(node, std::move(connection));
        if (asking && !replies.empty()) {
            std::vector<RedisReply> answers;
            // Two commands were sent as ASKING, A, ASKING, B, so the caller's answers are replies
            // 1 and 3.
            for (size_t i = 1; i < replies.size(); i += 2) answers.push_back(std::move(replies[i]));
            replies = std::move(answers);
        }

        std::string moved;
        bool retry = replies.empty();  // the node is gone or unreachable
        for (const RedisReply& reply : replies) {
            // One ASK sends the whole pipeline again, including commands that were already
            // answered.
            if (redirect(reply.get(), "ASK", ask_node)) break;
            if (redirect(reply.get(), "MOVED", moved) || transient(reply.get())) retry = true;
        }
        if (!ask_node.empty()) continue;
        if (!retry) return replies;
        if (replies.empty()) forget(node);
        if (!cluster_ && replies.empty() && single_retries-- > 0) continue;
        // A single server's passing refusal, such as LOADING, goes straight back to the caller.
        // The deadline is tested after an attempt, so a call can outlast the window by the time
        // that attempt took.
        if (!cluster_ || std::chrono::steady_clock::now() > deadline) {
            if (!replies.empty()) return replies;  // the refusal is the answer
            return {};
        }
        if (!moved.empty()) {
            std::lock_guard lock(mutex_);
            // Only this slot is corrected and the retry follows without a pause; other slots that
            // moved are corrected by their own MOVED answers.
            slots_[slot] = moved;
        } else {
            std::this_thread::sleep_for(RETRY_PAUSE);
        }
        std::string ignored;
        // A failed refresh keeps the old map, and its reason is kept apart so that it does not
        // replace the attempt's own error.
        if (moved.empty()) refresh(ignored);
    }
}
