#include "server/RedisConnection.h"

#include <hiredis/hiredis.h>

#include <stdexcept>

namespace Scores {

namespace {

RedisReply Copy(const redisReply* reply) {
    RedisReply out;
    switch (reply->type) {
        case REDIS_REPLY_INTEGER:
            out.type = RedisReply::Type::Integer;
            out.integer = reply->integer;
            break;
        case REDIS_REPLY_STRING:
            out.type = RedisReply::Type::String;
            out.text.assign(reply->str, reply->len);
            break;
        case REDIS_REPLY_STATUS:
            out.type = RedisReply::Type::Status;
            out.text.assign(reply->str, reply->len);
            break;
        case REDIS_REPLY_ERROR:
            out.type = RedisReply::Type::Error;
            out.text.assign(reply->str, reply->len);
            break;
        case REDIS_REPLY_ARRAY:
            out.type = RedisReply::Type::Array;
            out.elements.reserve(reply->elements);
            for (size_t i = 0; i < reply->elements; ++i) out.elements.push_back(Copy(reply->element[i]));
            break;
        default: break;
    }
    return out;
}

}  // namespace

void RedisConnection::ContextDeleter::operator()(redisContext* context) const { redisFree(context); }

RedisConnection::RedisConnection(const RedisAddress& address) : _address(address) { Connect(); }

RedisConnection::~RedisConnection() = default;

void RedisConnection::Connect() {
    const timeval timeout{2, 0};
    redisContext* context = _address.socket.empty()
                                ? redisConnectWithTimeout(_address.host.c_str(), _address.port, timeout)
                                : redisConnectUnixWithTimeout(_address.socket.c_str(), timeout);
    if (context == nullptr) throw std::runtime_error("redis " + _address.Describe() + ": out of memory");
    _context.reset(context);
    if (context->err) throw std::runtime_error("redis " + _address.Describe() + ": " + context->errstr);
    redisSetTimeout(context, timeval{5, 0});
}

RedisReply RedisConnection::Command(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    argv.reserve(args.size());
    lengths.reserve(args.size());
    for (const std::string& a : args) {
        argv.push_back(a.data());
        lengths.push_back(a.size());
    }
    // A connection dropped since the last command (Redis restarted) is
    // reopened once; a second failure is the caller's 503.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!_context || _context->err) Connect();
        void* raw = redisCommandArgv(_context.get(), static_cast<int>(argv.size()), argv.data(), lengths.data());
        if (raw != nullptr) {
            redisReply* reply = static_cast<redisReply*>(raw);
            RedisReply out = Copy(reply);
            freeReplyObject(reply);
            return out;
        }
        if (attempt == 1) throw std::runtime_error("redis " + _address.Describe() + ": " + _context->errstr);
        _context.reset();
    }
    throw std::runtime_error("redis " + _address.Describe() + ": unreachable");
}

}  // namespace Scores
