#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Scores {

// One Redis answer, copied out of hiredis so it outlives the connection.
struct RedisReply {
    enum class Type { Nil, Integer, String, Status, Array, Error };
    Type type = Type::Nil;
    long long integer = 0;
    std::string text;  // string, status or error text
    std::vector<RedisReply> elements;

    bool IsNil() const { return type == Type::Nil; }
    bool IsError() const { return type == Type::Error; }
};

}  // namespace Scores
