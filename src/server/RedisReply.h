#pragma once
#include <cstdint>
#include <stdexcept>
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

// A script's answer read by position: a shape other than the script's is a
// fault of the server, thrown as one.
inline const RedisReply& Element(const RedisReply& reply, std::size_t i) {
    if (reply.type != RedisReply::Type::Array || i >= reply.elements.size())
        throw std::runtime_error("redis: unexpected answer shape");
    return reply.elements[i];
}

// Lua hands numbers back as integers or as their text.
inline int64_t Integer(const RedisReply& reply) {
    if (reply.type == RedisReply::Type::Integer) return reply.integer;
    if (reply.type == RedisReply::Type::String) return std::stoll(reply.text);
    throw std::runtime_error("redis: expected a number");
}

}  // namespace Scores
