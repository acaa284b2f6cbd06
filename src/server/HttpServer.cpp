#include "server/HttpServer.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/executor_work_guard.hpp>

#include <atomic>
#include <csignal>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "server/ClientAddress.h"
#include "server/HttpConnection.h"
#include "server/UtcTime.h"

namespace Scores {

namespace net = boost::asio;

namespace {

constexpr auto SWEEP_EVERY = std::chrono::milliseconds(100);

}  // namespace

class HttpServer::Impl final : public HttpConnectionHost {
public:
    Impl(ServerConfig config, Handler handler, LogSink log, Observer observer)
        : _config(std::move(config)),
          _handler(std::move(handler)),
          _log(std::move(log)),
          _observer(std::move(observer)) {
        _config.trustedProxy = _config.trustedProxy.empty() ? "" : ClientAddress::Canonical(_config.trustedProxy);
        // A Redis gone mid-command must fail that call, not end the process:
        // hiredis writes with write(2), which raises SIGPIPE on a closed socket.
        std::signal(SIGPIPE, SIG_IGN);
    }

    ~Impl() override {
        // Handlers still queued (Run never called) hold connections that report to this object.
        _acceptor.close();
        for (auto& loop : _loops) loop->stop();
    }

    int Bind() {
        boost::system::error_code error;
        const auto address = net::ip::make_address(_config.host, error);
        if (!error) {
            const net::ip::tcp::endpoint endpoint(address, static_cast<unsigned short>(_config.port));
            _acceptor.open(endpoint.protocol(), error);
            if (!error) _acceptor.set_option(net::ip::tcp::acceptor::reuse_address(true), error);
            if (!error) _acceptor.bind(endpoint, error);
            if (!error) _acceptor.listen(LISTEN_BACKLOG, error);
        }
        if (error) {
            _acceptor.close();
            throw std::runtime_error("cannot listen on " + _config.host + ":" + std::to_string(_config.port));
        }
        return _acceptor.local_endpoint().port();
    }

    bool Run() {
        if (!_acceptor.is_open()) return false;
        Accept();
        Sweep();
        _running = true;
        std::vector<std::thread> events;
        for (std::size_t i = 1; i < _loops.size(); ++i) events.emplace_back([this, i] { _loops[i]->run(); });
        _loops[0]->run();
        for (auto& thread : events) thread.join();
        _running = false;
        return true;
    }

    void Stop() {
        if (_stopping.exchange(true)) return;
        net::post(*_loops[0], [this] {
            boost::system::error_code ignored;
            _acceptor.close(ignored);
            _retry.cancel();
            _sweep.cancel();
            // Taken out under the lock, shut down after it: a last reference
            // dropped here reports its closing, which takes the lock.
            std::vector<std::shared_ptr<HttpConnection>> open;
            {
                std::lock_guard lock(_mutex);
                for (auto& [raw, weak] : _open)
                    if (auto connection = weak.lock()) open.push_back(std::move(connection));
            }
            for (auto& connection : open) connection->Shutdown();
            // Each loop ends once its connections have answered what they were doing.
            for (auto& idle : _idle) idle.reset();
        });
    }

    bool IsRunning() const { return _running; }

    void Serve(ApiRequest request, std::function<void(ApiReply)> done) override {
        ApiReply reply;
        try {
            reply = _handler(request);
        } catch (const std::exception&) {
            // The routes answer their own failures; whatever escapes says nothing of the inside.
            reply = ApiReply::Error(500, "internal error");
        }
        done(std::move(reply));
    }

    void Log(const ApiRequest& request, int status, std::size_t bytes, double ms) override {
        if (_observer) _observer(request, status, ms);
        if (!_log) return;
        const nlohmann::json line{{"time", UtcTime::Now()},
                                  {"method", request.method},
                                  {"path", request.path},
                                  {"status", status},
                                  {"bytes", bytes},
                                  {"remote", request.remote},
                                  {"ms", ms}};
        // Lines are written whole; a bad byte in a path must not stop the log.
        _log(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }

    void Closed(HttpConnection& connection, bool counted) override {
        std::lock_guard lock(_mutex);
        _refused.erase(&connection);
        if (!counted) return;
        _open.erase(&connection);
        if (const auto it = _perAddress.find(connection.Peer()); it != _perAddress.end() && --it->second == 0)
            _perAddress.erase(it);
    }

    bool Stopping() const override { return _stopping; }

    std::size_t Threads() const { return std::max<std::size_t>(_config.threads, 2); }

private:
    static std::vector<std::unique_ptr<net::io_context>> Loops(std::size_t count) {
        std::vector<std::unique_ptr<net::io_context>> loops;
        for (std::size_t i = 0; i < count; ++i) loops.push_back(std::make_unique<net::io_context>(1));
        return loops;
    }

    // Keeps a loop running while it has no connection, until Stop.
    static std::vector<net::executor_work_guard<net::io_context::executor_type>> Guards(
        const std::vector<std::unique_ptr<net::io_context>>& loops) {
        std::vector<net::executor_work_guard<net::io_context::executor_type>> guards;
        for (const auto& loop : loops) guards.push_back(net::make_work_guard(*loop));
        return guards;
    }

    void Accept() {
        // Connections go round the loops; each loop is one thread, so a
        // request is read, run and answered without waking another.
        net::io_context& loop = *_loops[_nextLoop++ % _loops.size()];
        _acceptor.async_accept(loop, [this](boost::system::error_code error, net::ip::tcp::socket socket) {
            if (error == net::error::operation_aborted || !_acceptor.is_open()) return;
            if (error) {
                // Out of descriptors (or a client gone before it was taken): wait a little rather than spin.
                _retry.expires_after(std::chrono::milliseconds(50));
                _retry.async_wait([this](boost::system::error_code waited) {
                    if (!waited && _acceptor.is_open()) Accept();
                });
                return;
            }
            Admit(std::move(socket));
            Accept();
        });
    }

    // Cuts the connections past their deadline, a few times a second: one
    // timer for all of them.
    void Sweep() {
        _sweep.expires_after(SWEEP_EVERY);
        _sweep.async_wait([this](boost::system::error_code error) {
            if (error || _stopping) return;
            const auto now = HttpConnection::Clock::now();
            std::vector<std::shared_ptr<HttpConnection>> open;
            {
                std::lock_guard lock(_mutex);
                open.reserve(_open.size());
                for (const auto* each : {&_open, &_refused})
                    for (auto& [raw, weak] : *each)
                        if (auto connection = weak.lock()) open.push_back(std::move(connection));
            }
            for (auto& connection : open) connection->Expire(now);
            Sweep();
        });
    }

    void Admit(net::ip::tcp::socket socket) {
        boost::system::error_code error;
        // Without TCP_NODELAY a keep-alive client waits on Nagle for every small answer.
        socket.set_option(net::ip::tcp::no_delay(true), error);
        const auto endpoint = socket.remote_endpoint(error);
        if (error) return;
        std::string peer = ClientAddress::Canonical(endpoint.address().to_string());
        const char* refusal = nullptr;
        std::shared_ptr<HttpConnection> connection;
        {
            std::lock_guard lock(_mutex);
            if (_open.size() >= _config.maxConnections) refusal = "the server is at its connection limit";
            // The trusted proxy carries everyone's connections; it keeps its own per-client limits.
            else if (peer != _config.trustedProxy && _perAddress[peer] >= _config.maxConnectionsPerAddress)
                refusal = "too many connections from this address";
            else {
                connection = std::make_shared<HttpConnection>(std::move(socket), peer, _config, *this, true);
                _open.emplace(connection.get(), connection);
                ++_perAddress[peer];
            }
        }
        if (connection) return connection->Start();
        // Refused ones are kept apart: they are not counted, but the sweep still cuts their answer short.
        auto refused = std::make_shared<HttpConnection>(std::move(socket), peer, _config, *this, false);
        {
            std::lock_guard lock(_mutex);
            _refused.emplace(refused.get(), refused);
        }
        refused->Refuse(503, refusal);
    }

    ServerConfig _config;
    Handler _handler;
    LogSink _log;
    Observer _observer;
    std::mutex _mutex;
    std::unordered_map<HttpConnection*, std::weak_ptr<HttpConnection>> _open;
    std::unordered_map<HttpConnection*, std::weak_ptr<HttpConnection>> _refused;
    std::unordered_map<std::string, std::size_t> _perAddress;
    std::atomic<bool> _stopping{false};
    std::atomic<bool> _running{false};
    // Declared after what connections report to, so that handlers dropped with the loops find it alive.
    std::vector<std::unique_ptr<net::io_context>> _loops = Loops(Threads());
    std::vector<net::executor_work_guard<net::io_context::executor_type>> _idle = Guards(_loops);
    std::size_t _nextLoop = 0;
    net::ip::tcp::acceptor _acceptor{*_loops[0]};
    net::steady_timer _retry{*_loops[0]};
    net::steady_timer _sweep{*_loops[0]};
};

HttpServer::HttpServer(ServerConfig config, Handler handler, LogSink log, Observer observer)
    : _impl(std::make_unique<Impl>(std::move(config), std::move(handler), std::move(log), std::move(observer))) {}

HttpServer::~HttpServer() { Stop(); }

int HttpServer::Bind() { return _impl->Bind(); }
bool HttpServer::Run() { return _impl->Run(); }
void HttpServer::Stop() { _impl->Stop(); }
bool HttpServer::IsRunning() const { return _impl->IsRunning(); }

}  // namespace Scores
