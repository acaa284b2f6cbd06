#pragma once
#include <string>
#include <vector>

#include "server/RedisConnection.h"

namespace Scores {

// A Lua script run by its SHA-1, sent in full only when Redis has not seen
// it yet (first use, or after Redis restarted).
class RedisScript {
public:
    explicit RedisScript(std::string source);

    // Throws std::runtime_error carrying Redis's error text.
    RedisReply Run(RedisConnection& connection, const std::vector<std::string>& keys,
                   const std::vector<std::string>& args) const;

private:
    std::string _source;
    std::string _sha;
};

}  // namespace Scores
