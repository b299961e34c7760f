#pragma once
// One blocking hiredis connection. Commands go out as argument vectors, so a member id or a
// nickname is always one argument and never part of a command text.
#include <hiredis/hiredis.h>

#include <memory>
#include <string>
#include <vector>

struct RedisReplyFree {
    void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using RedisReply = std::unique_ptr<redisReply, RedisReplyFree>;
using RedisCommand = std::vector<std::string>;

class RedisConnection {
public:
    // nullptr with the reason in `error` when the server cannot be reached.
    static std::unique_ptr<RedisConnection> connect(const std::string& host, int port,
                                                    int timeout_ms, std::string& error);
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    // Sends all commands in one write and reads one reply each, in order. Empty with the
    // reason in `error` on a transport failure; the connection is then unusable.
    std::vector<RedisReply> pipeline(const std::vector<RedisCommand>& commands, std::string& error);
    bool broken() const { return broken_; }

private:
    explicit RedisConnection(redisContext* context) : context_(context) {}
    bool append(const RedisCommand& command);

    redisContext* context_;
    bool broken_ = false;
};
