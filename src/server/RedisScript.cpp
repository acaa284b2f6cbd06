/*
 * Hashes the script once, then runs it by that digest and falls back to the full source when Redis
 * does not know it.
 */
#include "server/RedisScript.h"

#include <openssl/sha.h>

#include <stdexcept>

namespace Scores {

RedisScript::RedisScript(std::string source) : _source(std::move(source)) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(_source.data()), _source.size(), digest);
    static constexpr char DIGITS[] = "0123456789abcdef";
    for (unsigned char b : digest) {
        _sha += DIGITS[b >> 4];
        _sha += DIGITS[b & 15];
    }
}

RedisReply RedisScript::Run(RedisConnection& connection, const std::vector<std::string>& keys,
                            const std::vector<std::string>& args) const {
    // The key count tells Redis where keys end: two keys and one argument give EVALSHA, digest, 2,
    // k1, k2, a1.
    std::vector<std::string> command{"EVALSHA", _sha, std::to_string(keys.size())};
    command.insert(command.end(), keys.begin(), keys.end());
    command.insert(command.end(), args.begin(), args.end());
    RedisReply reply = connection.Command(command);
    // NOSCRIPT means nothing ran, so repeating is harmless, and EVAL also caches the script for
    // later calls.
    if (reply.IsError() && reply.text.rfind("NOSCRIPT", 0) == 0) {
        command[0] = "EVAL";
        command[1] = _source;
        reply = connection.Command(command);
    }
    if (reply.IsError()) throw std::runtime_error("redis script: " + reply.text);
    return reply;
}

}  // namespace Scores
