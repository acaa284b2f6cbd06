#pragma once
#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

#include "server/RedisAddress.h"
#include "server/RedisReply.h"

struct redisContext;
struct redisReader;

namespace Scores {

// One Redis connection that any number of threads may call at once: each
// call is written as it comes (pipelined behind the calls still out) and a
// reader thread hands the answers back in order. Redis then reads and answers
// many calls at a time, and no call waits for another's answer to be sent.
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
    using Clock = std::chrono::steady_clock;
    struct Call {
        RedisReply reply;
        std::string failure;
        bool stuck = false;  // Redis took too long: another try would wait as long again
        Clock::time_point sent;
        std::binary_semaphore answered{0};
    };
    // One socket and the thread reading its answers; a broken one is replaced whole.
    struct Link {
        ~Link();
        void Read();
        // Answers every call still out with `why`; no call is taken after.
        void Break(const std::string& why, bool stuck = false);

        struct ContextDeleter {
            void operator()(redisContext* context) const;
        };
        struct ReaderDeleter {
            void operator()(redisReader* reader) const;
        };
        std::unique_ptr<redisContext, ContextDeleter> context;
        std::unique_ptr<redisReader, ReaderDeleter> parser;
        std::string describe;
        std::mutex mutex;
        std::deque<Call*> out;
        std::atomic<bool> broken{false};
        std::thread reader;
    };

    std::shared_ptr<Link> Open();
    // One attempt: false when the link broke before the answer came.
    bool Send(const std::string& command, Call& call);

    RedisAddress _address;
    std::mutex _writing;  // one writer at a time keeps each command whole and the order of answers known
    std::shared_ptr<Link> _link;
};

}  // namespace Scores
