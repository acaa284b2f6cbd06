/*
 * Lends connections under one mutex, where _opened counts those idle, lent or being opened and so
 * stays within _size.
 */
#include "server/RedisPool.h"

namespace Scores {

RedisPool::RedisPool(RedisAddress address, std::size_t size) : _address(std::move(address)), _size(size ? size : 1) {
    _idle.push_back(std::make_unique<RedisConnection>(_address));
    _opened = 1;
}

RedisPool::Lease::Lease(RedisPool& owner) : pool(owner) {
    std::unique_lock lock(pool._mutex);
    pool._freed.wait(lock, [&] { return !pool._idle.empty() || pool._opened < pool._size; });
    if (!pool._idle.empty()) {
        connection = std::move(pool._idle.back());
        pool._idle.pop_back();
        return;
    }
    ++pool._opened;
    // Connecting can take seconds, so it runs unlocked; the slot counted above is given back if it
    // fails.
    lock.unlock();
    try {
        connection = std::make_unique<RedisConnection>(pool._address);
    } catch (...) {
        std::lock_guard relock(pool._mutex);
        --pool._opened;
        pool._freed.notify_one();
        throw;
    }
}

RedisPool::Lease::~Lease() {
    std::lock_guard lock(pool._mutex);
    // A broken connection returns too, as Command reconnects it on next use.
    pool._idle.push_back(std::move(connection));
    pool._freed.notify_one();
}

}  // namespace Scores
