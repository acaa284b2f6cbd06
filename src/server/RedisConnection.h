#pragma once
#include <memory>
#include <string>
#include <vector>

#include "server/RedisAddress.h"
#include "server/RedisReply.h"

struct redisContext;

namespace Scores {

// One blocking hiredis connection. Not shared between threads (see RedisPool).
class RedisConnection {
public:
    // Throws std::runtime_error with the reason when Redis cannot be reached.
    explicit RedisConnection(const RedisAddress& address);
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    // A Redis error answer comes back as a reply of type Error; a broken
    // connection throws std::runtime_error after one reconnect attempt failed.
    RedisReply Command(const std::vector<std::string>& args);

private:
    void Connect();

    RedisAddress _address;
    struct ContextDeleter {
        void operator()(redisContext* context) const;
    };
    std::unique_ptr<redisContext, ContextDeleter> _context;
};

}  // namespace Scores
