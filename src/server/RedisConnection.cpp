/*
 * Sends Redis commands from many threads down one socket and matches each answer to its caller by
 * position alone. Command formats the arguments and makes up to two attempts through Send, which
 * queues a pointer to the caller's Call, writes the bytes and sleeps on the call's semaphore. The
 * link's reader thread parses what comes back, pops the oldest queued call, fills it and wakes its
 * owner. When a link fails, the reader marks it broken and fails the calls still queued, and the
 * next Send opens a new one. Send takes _writing before the link's mutex; the reader takes only
 * the mutex.
 */
#include "server/RedisConnection.h"

#include <hiredis/hiredis.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Scores {

namespace {

// A call with no answer for this long fails, and its connection with it.
constexpr auto ANSWER_TIMEOUT = std::chrono::seconds(5);

RedisReply Copy(const redisReply* reply) {
    RedisReply out;
    switch (reply->type) {
        case REDIS_REPLY_INTEGER:
            out.type = RedisReply::Type::Integer;
            out.integer = reply->integer;
            break;
        case REDIS_REPLY_STRING:
            out.type = RedisReply::Type::String;
            // Copied by length, not up to a NUL, so binary values survive whole.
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
        // Nil answers land here, and so does a type without a case above: out keeps its default
        // type, Nil.
        default: break;
    }
    return out;
}

}  // namespace

void RedisConnection::Link::ContextDeleter::operator()(redisContext* context) const { redisFree(context); }
void RedisConnection::Link::ReaderDeleter::operator()(redisReader* reader) const { redisReaderFree(reader); }

RedisConnection::Link::~Link() {
    // Wakes the reader out of its wait; it answers what is still out and ends.
    if (context) ::shutdown(context->fd, SHUT_RDWR);
    // The thread uses the members of this link, so it must end before they are destroyed. It is
    // not joinable when Open threw before starting it.
    if (reader.joinable()) reader.join();
}

void RedisConnection::Link::Break(const std::string& why, bool stuck) {
    std::deque<Call*> failed;
    {
        std::lock_guard lock(mutex);
        broken = true;
        // The flag and the queue change under one lock. A Send has either queued its call already,
        // and it is failed here, or sees broken and returns false, so no call is left waiting on a
        // dead link.
        failed.swap(out);
    }
    for (Call* call : failed) {
        call->failure = why;
        call->stuck = stuck;
        // Comes last: the Call belongs to the thread being woken, which reads failure and stuck at
        // once.
        call->answered.release();
    }
}

void RedisConnection::Link::Read() {
    char buffer[16 * 1024];
    for (;;) {
        pollfd ready{context->fd, POLLIN, 0};
        // Waking after each silent second lets the check below find an overdue call. With nothing
        // else arriving, one is failed about 5 to 6 seconds after it was sent.
        const int polled = ::poll(&ready, 1, 1000);
        if (polled < 0 && errno == EINTR) continue;
        if (polled == 0) {
            // Redis stuck: the oldest call has waited too long.
            std::lock_guard lock(mutex);
            // Calls are queued in the order of their sent times, so when the front one is within
            // the limit, the rest are too.
            if (out.empty() || Clock::now() - out.front()->sent < ANSWER_TIMEOUT) continue;
        }
        // After a silent second with an overdue call, the read is skipped and -1 leads to Break
        // with stuck set, which stops Command from trying again.
        const ssize_t n = polled > 0 ? ::read(context->fd, buffer, sizeof buffer) : -1;
        if (n < 0 && polled > 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) {
            Break("redis " + describe +
                      (n == 0        ? ": connection closed"
                       : polled == 0 ? ": no answer"
                                     : ": read failed"),
                  polled == 0);
            return;
        }
        if (redisReaderFeed(parser.get(), buffer, static_cast<std::size_t>(n)) != REDIS_OK) {
            Break("redis " + describe + ": unreadable answer");
            return;
        }
        // One read may bring several answers or only part of one. Whole ones are taken until the
        // parser gives null; an unfinished one stays in it for the next read.
        for (;;) {
            void* raw = nullptr;
            if (redisReaderGetReply(parser.get(), &raw) != REDIS_OK) {
                Break("redis " + describe + ": unreadable answer");
                return;
            }
            if (raw == nullptr) break;
            Call* call = nullptr;
            {
                std::lock_guard lock(mutex);
                if (!out.empty()) {
                    // Redis answers in the order the commands were written, so the front call owns
                    // this answer.
                    call = out.front();
                    out.pop_front();
                }
            }
            if (call) call->reply = Copy(static_cast<redisReply*>(raw));
            freeReplyObject(raw);
            if (!call) {
                // Answers and calls no longer line up, so the link is given up rather than risk
                // handing later answers to the wrong callers.
                Break("redis " + describe + ": an answer to no call");
                return;
            }
            call->answered.release();
        }
    }
}

RedisConnection::RedisConnection(const RedisAddress& address) : _address(address) { _link = Open(); }

RedisConnection::~RedisConnection() = default;

std::shared_ptr<RedisConnection::Link> RedisConnection::Open() {
    const timeval timeout{2, 0};
    redisContext* context = _address.socket.empty()
                                ? redisConnectWithTimeout(_address.host.c_str(), _address.port, timeout)
                                : redisConnectUnixWithTimeout(_address.socket.c_str(), timeout);
    if (context == nullptr) throw std::runtime_error("redis " + _address.Describe() + ": out of memory");
    auto link = std::make_shared<Link>();
    link->context.reset(context);
    if (context->err) {
        // The text lies inside the context, so it is copied before the reset frees it.
        const std::string why = context->errstr;
        link->context.reset();
        throw std::runtime_error("redis " + _address.Describe() + ": " + why);
    }
    // The reader waits for answers without a limit of its own (it times calls
    // out itself); a write into a Redis that stopped reading gives up.
    const timeval none{0, 0}, write{5, 0};
    ::setsockopt(context->fd, SOL_SOCKET, SO_RCVTIMEO, &none, sizeof none);
    ::setsockopt(context->fd, SOL_SOCKET, SO_SNDTIMEO, &write, sizeof write);
    link->parser.reset(redisReaderCreate());
    if (!link->parser) throw std::runtime_error("redis " + _address.Describe() + ": out of memory");
    link->describe = _address.Describe();
    // Started last, since the reader uses context, parser and describe without a lock. It holds a
    // raw pointer and so does not keep the link alive: whoever drops the last shared_ptr joins it.
    link->reader = std::thread([raw = link.get()] {
        ::pthread_setname_np(::pthread_self(), "redis-answers");  // so top -H tells it from the loops
        raw->Read();
    });
    return link;
}

bool RedisConnection::Send(const std::string& command, Call& call) {
    std::shared_ptr<Link> link;
    {
        std::lock_guard lock(_writing);
        if (!_link || _link->broken) {
            _link.reset();  // its reader has answered every call out and ends; the last holder joins it
            _link = Open();
        }
        // This copy keeps the link alive while the call waits, even if another thread replaces
        // _link meanwhile.
        link = _link;
        {
            std::lock_guard out(link->mutex);
            if (link->broken) return false;
            call.sent = Clock::now();
            // Queued before the write, because the answer may arrive before send returns. _writing
            // stays held until the write ends, so the queue has the same order as the bytes.
            link->out.push_back(&call);
        }
        std::size_t written = 0;
        while (written < command.size()) {
            const ssize_t n =
                ::send(link->context->fd, command.data() + written, command.size() - written, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // The reader answers every call out, this one included.
                ::shutdown(link->context->fd, SHUT_RDWR);
                break;
            }
            written += static_cast<std::size_t>(n);
        }
    }
    // _writing is free again here, so others can send while this call waits. The wait is needed
    // after a failed write too: the queue may still point at call.
    call.answered.acquire();
    return call.failure.empty();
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
    char* formatted = nullptr;
    const long long length =
        redisFormatCommandArgv(&formatted, static_cast<int>(argv.size()), argv.data(), lengths.data());
    if (length < 0) throw std::runtime_error("redis: out of memory");
    const std::string command(formatted, static_cast<std::size_t>(length));
    redisFreeCommand(formatted);
    // A connection dropped since the last command (Redis restarted) is
    // reopened once; a second failure, or a Redis too slow to answer, is the
    // caller's 503.
    std::string failure;
    for (int attempt = 0; attempt < 2; ++attempt) {
        Call call;
        if (Send(command, call)) return std::move(call.reply);
        // The failure is empty when Send found the link broken before it had queued the call.
        failure = call.failure.empty() ? "redis " + _address.Describe() + ": connection closed" : call.failure;
        if (call.stuck) break;
    }
    throw std::runtime_error(failure);
}

}  // namespace Scores
