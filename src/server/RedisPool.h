#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "server/RedisConnection.h"

namespace Scores {

// A fixed set of connections shared by the request threads: a thread borrows
// one for a request and gives it back, so Redis sees at most `size` clients.
class RedisPool {
public:
    // Opens the first connection at once, so a wrong address fails at start.
    RedisPool(RedisAddress address, std::size_t size);

    // Runs work with a borrowed connection; waits while all are in use.
    template <typename F>
    auto With(F&& work) {
        Lease lease(*this);
        return work(*lease.connection);
    }

    const RedisAddress& Address() const { return _address; }

private:
    struct Lease {
        explicit Lease(RedisPool& pool);
        ~Lease();
        RedisPool& pool;
        std::unique_ptr<RedisConnection> connection;
    };

    RedisAddress _address;
    std::size_t _size;
    std::size_t _opened = 0;
    std::mutex _mutex;
    std::condition_variable _freed;
    std::vector<std::unique_ptr<RedisConnection>> _idle;
};

}  // namespace Scores
