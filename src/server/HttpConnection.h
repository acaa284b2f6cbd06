#pragma once
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "server/ApiReply.h"
#include "server/ApiRequest.h"
#include "server/ServerConfig.h"

namespace Scores {

class HttpConnection;

// What a connection needs from the server that accepted it.
class HttpConnectionHost {
public:
    virtual ~HttpConnectionHost() = default;
    // Runs the routes for a request whose headers and body are in; `done` gets the reply.
    virtual void Serve(ApiRequest request, std::function<void(ApiReply)> done) = 0;
    virtual void Log(const ApiRequest& request, int status, std::size_t bytes, double ms) = 0;
    virtual void Closed(HttpConnection& connection, bool counted) = 0;
    virtual bool Stopping() const = 0;
};

// One client connection: reads requests one after another (pipelined ones
// wait in the buffer and are answered in order), each under one deadline for
// its headers and one for its body, however slowly the bytes come (the
// server's sweep cuts it when one passes). A request
// the server will not read is answered and the connection closed, so no body
// left in the stream can run as the next request.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(boost::asio::ip::tcp::socket socket, std::string peer, const ServerConfig& config,
                   HttpConnectionHost& host, bool counted);
    ~HttpConnection();

    void Start();
    // Answers at once and closes without reading: the server is full.
    void Refuse(int status, const std::string& message);
    // From any thread: closes now when between requests, else after the answer in flight.
    void Shutdown();

    const std::string& Peer() const { return _peer; }

    using Clock = std::chrono::steady_clock;
    // From the server's sweep, any thread: cuts the connection once its deadline has passed.
    void Expire(Clock::time_point now);

private:
    static constexpr Clock::rep NO_DEADLINE = std::numeric_limits<Clock::rep>::max();

    // The whole of the current read or write must end within `left` (none: no limit).
    // A sweep enforces it rather than a timer per operation: arming a timer
    // on every read cost a third of the server's throughput.
    void SetDeadline(std::optional<Clock::duration> left);

    void ReadHeader();
    void OnHeader(boost::beast::error_code error, std::size_t);
    void ReadBody();
    void OnBody(boost::beast::error_code error, std::size_t);
    void Dispatch();
    void Answer(const ApiReply& reply, bool keepAlive);
    void OnWritten(bool keepAlive, boost::beast::error_code error);
    // Answers an error and closes the connection; what the client still sends is not read as a request.
    void Fail(int status, const std::string& message);
    void LingeringClose();
    void Drain();
    // The parse error as an answer, or none when the client just went away.
    static std::optional<int> StatusOf(const boost::beast::error_code& error);

    boost::beast::tcp_stream _stream;
    boost::beast::flat_buffer _buffer;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> _parser;
    boost::beast::http::response<boost::beast::http::string_body> _response;
    std::string _peer;
    const ServerConfig& _config;
    HttpConnectionHost& _host;
    bool _counted;
    ApiRequest _request;
    Clock::time_point _started;
    bool _head = false;
    bool _betweenRequests = false;
    std::atomic<Clock::rep> _deadline{NO_DEADLINE};
    bool _timedOut = false;
    std::array<char, 16 * 1024> _drain{};
    std::size_t _drained = 0;
};

}  // namespace Scores
