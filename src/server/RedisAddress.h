#pragma once
#include <string>

namespace Scores {

// Where Redis listens: a unix socket when `socket` is set, else host and port.
struct RedisAddress {
    std::string socket;
    std::string host = "127.0.0.1";
    int port = 6379;

    std::string Describe() const { return socket.empty() ? host + ":" + std::to_string(port) : "unix:" + socket; }
};

}  // namespace Scores
