/*
 * Owns a hiredis context and exchanges batches of commands over it: a batch is queued completely,
 * then one reply is read for each command. Replies are matched to commands by position alone, so
 * after a transport failure the connection is marked broken for good and refuses later batches.
 */
#include "redis_connection.h"

#include <sys/time.h>

namespace {

timeval to_timeval(int ms) {
    // 1500 ms becomes 1 second and 500000 microseconds.
    return {ms / 1000, (ms % 1000) * 1000};
}

}  // namespace

std::unique_ptr<RedisConnection> RedisConnection::connect(const std::string& host, int port,
                                                          int timeout_ms, std::string& error) {
    redisContext* context = redisConnectWithTimeout(host.c_str(), port, to_timeval(timeout_ms));
    if (!context) {
        error = "cannot allocate a Redis connection";
        return nullptr;
    }
    // A failed connect still returns a context that carries the error, so the text is copied out
    // before the context is freed.
    if (context->err) {
        error =
            "cannot reach Redis at " + host + ":" + std::to_string(port) + ": " + context->errstr;
        redisFree(context);
        return nullptr;
    }
    // The timeout given above covers connecting; this one covers the later reads and writes.
    if (redisSetTimeout(context, to_timeval(timeout_ms)) != REDIS_OK) {
        error = "cannot set the Redis timeout: " + std::string(context->errstr);
        redisFree(context);
        return nullptr;
    }
    return std::unique_ptr<RedisConnection>(new RedisConnection(context));
}

RedisConnection::~RedisConnection() {
    redisFree(context_);
}

bool RedisConnection::append(const RedisCommand& command) {
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    argv.reserve(command.size());
    lengths.reserve(command.size());
    for (const std::string& arg : command) {
        argv.push_back(arg.data());
        lengths.push_back(arg.size());
    }
    // hiredis copies the arguments into its output buffer, so the pointers need to last only for
    // this call. The explicit lengths let an argument hold spaces or zero bytes.
    return redisAppendCommandArgv(context_, static_cast<int>(argv.size()), argv.data(),
                                  lengths.data()) == REDIS_OK;
}

std::vector<RedisReply> RedisConnection::pipeline(const std::vector<RedisCommand>& commands,
                                                  std::string& error) {
    std::vector<RedisReply> replies;
    if (broken_) {
        error = "Redis connection is broken";
        return replies;
    }
    for (const RedisCommand& command : commands) {
        if (!append(command)) {
            // Commands queued earlier in this batch may remain in the buffer, and their replies
            // would be taken for those of the next batch.
            broken_ = true;
            error = "cannot queue a Redis command: " + std::string(context_->errstr);
            return {};
        }
    }
    for (size_t i = 0; i < commands.size(); ++i) {
        void* reply = nullptr;
        // This catches transport failures only. An error that Redis itself answers arrives as an
        // ordinary reply of error type, which the caller has to check.
        if (redisGetReply(context_, &reply) != REDIS_OK || !reply) {
            broken_ = true;
            error = "Redis did not answer: " + std::string(context_->errstr);
            return {};
        }
        replies.emplace_back(static_cast<redisReply*>(reply));
    }
    return replies;
}
