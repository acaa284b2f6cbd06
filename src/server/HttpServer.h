#pragma once
#include <functional>
#include <memory>
#include <string>

#include "server/ApiReply.h"
#include "server/ApiRequest.h"
#include "server/ServerConfig.h"

namespace Scores {

// HTTP/1.1 on Boost.Beast over one Asio event loop run by `threads` threads.
// A connection holds a socket and a buffer, never a thread: idle, trickling
// or pipelining clients cost memory only. Each thread takes whichever
// connection is ready and runs its route to the end (a Redis call, a replay),
// so a route that blocks holds up one thread, never a connection of another.
// Past `maxConnections`, or `maxConnectionsPerAddress` from one peer, a new
// connection is answered 503 and closed. Every answer is one JSON log line.
class HttpServer {
public:
    using Handler = std::function<ApiReply(const ApiRequest&)>;
    using LogSink = std::function<void(const std::string&)>;
    // Told of every answer, the server's own refusals included: status and milliseconds.
    using Observer = std::function<void(const ApiRequest&, int status, double ms)>;
    static constexpr int LISTEN_BACKLOG = 4096;

    HttpServer(ServerConfig config, Handler handler, LogSink log, Observer observer = nullptr);
    ~HttpServer();

    // Binds the listening socket and returns its port; throws when it cannot.
    int Bind();
    // Serves until Stop(); returns false when it was not bound.
    bool Run();
    // From any thread: stops accepting, closes idle connections, lets the
    // requests in flight be answered, then Run returns.
    void Stop();
    bool IsRunning() const;

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Scores
