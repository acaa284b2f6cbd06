#pragma once
#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <semaphore>
#include <string>
#include <vector>

#include "server/RedisAddress.h"
#include "server/RedisReply.h"

struct redisContext;
struct redisReader;

namespace Scores {

// One Redis connection that any number of threads may call at once: each
// call is written as it comes (pipelined behind the calls still out), and one
// of the callers waiting reads the answers and hands them out in order until
// its own has come, then passes the reading on. Redis then reads and answers
// many calls at a time, no call waits for another's answer to be sent, and a
// lone caller reads its own answer without waking anyone.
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
        bool done = false;   // answered or failed; under the link's mutex
        bool reads = false;  // handed the reading by the caller who read before
        Clock::time_point sent;
        std::binary_semaphore woken{0};
    };
    // One socket and its calls out; a broken one is replaced whole.
    struct Link {
        // Waits for `mine`, reading for everyone whenever no one else is.
        void Await(Call& mine);
        // Reads answers until mine has come, then passes the reading on.
        void ReadFor(Call& mine);
        // Fails every call still out with `why`; no call is taken after.
        void Break(const std::string& why, bool stuck, const Call& mine);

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
        bool reading = false;
        std::atomic<bool> broken{false};
    };

    std::shared_ptr<Link> Open();
    // One attempt: false when the link broke before the answer came.
    bool Send(const std::string& command, Call& call);

    RedisAddress _address;
    std::mutex _writing;  // one writer at a time keeps each command whole and the order of answers known
    std::shared_ptr<Link> _link;
};

}  // namespace Scores
