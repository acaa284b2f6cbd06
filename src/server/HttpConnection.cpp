/*
 * Runs one client connection as a chain of asynchronous steps: header, body, the host's routes,
 * the answer, then either the next header or a drained close. Each pending step holds a shared
 * pointer to the connection, which so lives until its last step ends. The steps run on the
 * stream's executor, and calls from other threads are posted there. The deadline is the one field
 * other threads read directly, so it is atomic.
 */
#include "server/HttpConnection.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include "server/ClientAddress.h"
#include "server/RequestTarget.h"

namespace Scores {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace net = boost::asio;

namespace {

// Room for a bearer token and the usual headers; a client needing more is not ours.
constexpr std::uint32_t HEADER_LIMIT = 16 * 1024;
// What a closing connection still reads from a client that keeps sending, so
// that the answer is not lost to a reset; then it is cut.
constexpr std::size_t DRAIN_LIMIT = 1024 * 1024;
constexpr auto DRAIN_TIME = std::chrono::seconds(2);

// Kept at namespace scope because the asynchronous write holds only a pointer to these bytes.
const char CONTINUE[] = "HTTP/1.1 100 Continue\r\n\r\n";

bool Equals(beast::string_view a, const char* b) { return beast::iequals(a, beast::string_view(b)); }

std::string_view View(beast::string_view text) { return {text.data(), text.size()}; }

}  // namespace

HttpConnection::HttpConnection(net::ip::tcp::socket socket, std::string peer, const ServerConfig& config,
                               HttpConnectionHost& host, bool counted)
    : _stream(std::move(socket)), _peer(std::move(peer)), _config(config), _host(host), _counted(counted) {}

// Runs when the last pending step lets go of the connection. The host is held by reference, so it
// must still exist then.
HttpConnection::~HttpConnection() { _host.Closed(*this, _counted); }

// The connection must already be owned by a shared pointer, so this cannot be done in the
// constructor.
void HttpConnection::Start() {
    net::dispatch(_stream.get_executor(), [self = shared_from_this()] { self->ReadHeader(); });
}

// Called in place of Start. No request was read, so the addresses and the start time are filled in
// here for the log line that Answer writes.
void HttpConnection::Refuse(int status, const std::string& message) {
    net::dispatch(_stream.get_executor(), [self = shared_from_this(), status, message] {
        self->_request = {};
        self->_request.remote = self->_peer;
        self->_request.peer = self->_peer;
        self->_started = Clock::now();
        self->Fail(status, message);
    });
}

// A connection in the middle of a request is left alone here. It ends because Answer drops
// keep-alive once the host reports Stopping(), so the host must report that as well.
void HttpConnection::Shutdown() {
    net::post(_stream.get_executor(), [self = shared_from_this()] {
        // A connection waiting for a request that has not begun has nothing in flight.
        beast::error_code ignored;
        // Bytes already in the socket are a request that has begun.
        if (self->_betweenRequests && self->_buffer.size() == 0 && self->_stream.socket().available(ignored) == 0) {
            // This ends the pending header read with an error, and OnHeader then finishes the
            // connection.
            self->_stream.socket().shutdown(net::ip::tcp::socket::shutdown_both, ignored);
            self->_stream.close();
        }
    });
}

void HttpConnection::SetDeadline(std::optional<Clock::duration> left) {
    _deadline = left ? (Clock::now() + *left).time_since_epoch().count() : NO_DEADLINE;
}

void HttpConnection::Expire(Clock::time_point now) {
    // NO_DEADLINE is the largest value the clock can count to, so an unlimited connection returns
    // here without a check of its own.
    if (_deadline.load() > now.time_since_epoch().count()) return;
    net::post(_stream.get_executor(), [self = shared_from_this()] {
        // Looked at again on its loop: the request may have moved on meanwhile.
        if (self->_deadline.load() > Clock::now().time_since_epoch().count()) return;
        self->_deadline = NO_DEADLINE;
        // Set before the socket is closed: the read that fails next sees only an error, and this
        // flag tells it that time ran out and the client did not just leave.
        self->_timedOut = true;
        beast::error_code ignored;
        self->_stream.socket().shutdown(net::ip::tcp::socket::shutdown_both, ignored);
        self->_stream.socket().close(ignored);
    });
}

void HttpConnection::ReadHeader() {
    // With bytes already in the buffer, the pipelined request is still read and answered, and
    // Answer then closes.
    if (_host.Stopping() && _buffer.size() == 0) {
        _stream.close();
        return;
    }
    // A parser serves one message only, so each request gets a new one. The buffer is kept, as it
    // may hold the start of the next request.
    _parser.emplace();
    _parser->header_limit(HEADER_LIMIT);
    _parser->body_limit(_config.maxBodyBytes);
    _request = {};
    _request.remote = _peer;
    _request.peer = _peer;
    _head = false;
    _betweenRequests = true;
    // One deadline for all the reads of the headers: a client trickling a
    // byte at a time gets no more time than one sending them at once.
    SetDeadline(_config.headerDeadline);
    http::async_read_header(_stream, _buffer, *_parser,
                            beast::bind_front_handler(&HttpConnection::OnHeader, shared_from_this()));
}

// Errors that mean the connection is gone give none, since nobody is left to answer. Whatever is
// not listed counts as a malformed request, 400.
std::optional<int> HttpConnection::StatusOf(const beast::error_code& error) {
    if (error == http::error::body_limit || error == http::error::buffer_overflow) return 413;
    if (error == http::error::header_limit) return 431;
    if (error == beast::error::timeout || error == net::error::eof || error == http::error::end_of_stream ||
        error == net::error::operation_aborted || error == net::error::connection_reset ||
        error == net::error::broken_pipe || error == http::error::partial_message)
        return std::nullopt;
    return 400;
}

void HttpConnection::OnHeader(beast::error_code error, std::size_t) {
    _betweenRequests = false;
    _started = Clock::now();
    if (error) {
        if (_timedOut) {
            // Bytes in the buffer show that a request had begun. A kept-alive connection that
            // merely sat idle is closed without a log line.
            if (_buffer.size() > 0) _host.Log(_request, 408, 0, 0);
            return _stream.close();
        }
        if (const auto status = StatusOf(error)) return Fail(*status, "the request cannot be read");
        return _stream.close();
    }
    const auto& header = _parser->get();
    _request.method = std::string(header.method_string());
    if (const auto target = RequestTarget::Parse(View(header.target()))) {
        _request.path = target->path;
        _request.query = target->query;
    } else {
        // The raw target is kept so that the log shows what was asked for.
        _request.path = std::string(header.target());
        return Fail(400, "the path must be percent-encoded UTF-8");
    }
    _request.authorization = std::string(header[http::field::authorization]);
    _request.remote =
        ClientAddress::Of(_peer, _config.trustedProxy, View(header["X-Forwarded-For"]), View(header["X-Real-IP"]));

    // These checks come before the 100 Continue, so a client that waits for it is refused without
    // sending its body. A chunked body declares no length, so the parser's own limit has to stop
    // it during the read.
    const bool chunked = _parser->chunked();
    const auto length = _parser->content_length();
    const bool hasBody = chunked || (length && *length > 0);
    const bool bodyless = header.method() == http::verb::get || header.method() == http::verb::head;
    if (bodyless && hasBody) return Fail(400, "a " + _request.method + " request has no body");
    // "Content-Length: 0" passes: the length is present, and only its absence is refused.
    if (!bodyless && !chunked && !length) return Fail(411, "a request with a body needs Content-Length");
    if (length && *length > _config.maxBodyBytes)
        return Fail(413, "the body is larger than " + std::to_string(_config.maxBodyBytes) + " bytes");
    _head = header.method() == http::verb::head;
    if (_parser->is_done()) return Dispatch();
    if (Equals(header[http::field::expect], "100-continue")) {
        // The header deadline is still running at this point. The interim answer gets a time limit
        // of its own, and ReadBody starts another.
        SetDeadline(_config.bodyDeadline);
        // The size leaves out the string's closing zero byte.
        return net::async_write(_stream, net::buffer(CONTINUE, sizeof CONTINUE - 1),
                                [self = shared_from_this()](beast::error_code written, std::size_t) {
                                    if (written) return self->_stream.close();
                                    self->ReadBody();
                                });
    }
    ReadBody();
}

void HttpConnection::ReadBody() {
    SetDeadline(_config.bodyDeadline);
    http::async_read(_stream, _buffer, *_parser,
                     beast::bind_front_handler(&HttpConnection::OnBody, shared_from_this()));
}

void HttpConnection::OnBody(beast::error_code error, std::size_t) {
    if (error) {
        if (_timedOut) {
            _host.Log(_request, 408, 0, 0);
            return _stream.close();
        }
        if (const auto status = StatusOf(error))
            return Fail(*status, *status == 413
                                     ? "the body is larger than " + std::to_string(_config.maxBodyBytes) + " bytes"
                                     : "the request cannot be read");
        return _stream.close();
    }
    Dispatch();
}

void HttpConnection::Dispatch() {
    const bool keepAlive = _parser->keep_alive();
    _request.body = std::move(_parser->get().body());
    // The routes get a copy in which HEAD reads as GET, while `_request` keeps the real method for
    // the log.
    ApiRequest request = _request;
    if (_head) request.method = "GET";
    SetDeadline(std::nullopt);  // the routes' own time is not the client's to spend
    // The callback keeps the connection alive while the routes work. It may be called from any
    // thread, so the reply is posted back to the stream's executor.
    _host.Serve(std::move(request), [self = shared_from_this(), keepAlive](ApiReply reply) {
        net::post(self->_stream.get_executor(),
                  [self, keepAlive, reply = std::move(reply)] { self->Answer(reply, keepAlive); });
    });
}

void HttpConnection::Answer(const ApiReply& reply, bool keepAlive) {
    keepAlive = keepAlive && !_host.Stopping();
    _response = {};
    // Beast writes HTTP/1.0 as 10. After Refuse or Fail there is no parser, and the answer goes
    // out as 1.1.
    _response.version(_parser && _parser->get().version() == 10 ? 10 : 11);
    _response.result(static_cast<unsigned>(reply.status));
    for (const auto& [name, value] : reply.headers) _response.set(name, value);
    if (!reply.contentType.empty()) {
        _response.set(http::field::content_type, reply.contentType);
        _response.body() = reply.text;
    } else {
        _response.set(http::field::content_type, "application/json");
        // Bytes that are not UTF-8 never stop an answer: they are replaced.
        _response.body() = reply.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    _response.keep_alive(keepAlive);
    // Sets Content-Length from the body, so it must run before the body is cleared for HEAD. The
    // logged size is taken before that too.
    _response.prepare_payload();
    const std::size_t bytes = _response.body().size();
    if (_head) _response.body().clear();  // the length stays, as a GET's would be
    _host.Log(_request, reply.status, bytes,
              std::chrono::duration<double, std::milli>(Clock::now() - _started).count());
    SetDeadline(_config.bodyDeadline);
    // The response is a member because the write refers to it until it completes.
    http::async_write(_stream, _response, [self = shared_from_this(), keepAlive](beast::error_code error, std::size_t) {
        self->OnWritten(keepAlive, error);
    });
}

void HttpConnection::OnWritten(bool keepAlive, beast::error_code error) {
    if (error) return _stream.close();
    if (!keepAlive) return LingeringClose();
    ReadHeader();
}

void HttpConnection::Fail(int status, const std::string& message) {
    _head = false;
    // Destroys the message that OnHeader's `header` refers to, so a caller must return straight
    // after Fail.
    _parser.reset();
    Answer(ApiReply::Error(status, message), false);
}

void HttpConnection::LingeringClose() {
    beast::error_code ignored;
    // Only the sending side is closed: the client sees the end of the answer while its remaining
    // bytes can still be read.
    _stream.socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
    SetDeadline(DRAIN_TIME);
    _drained = 0;
    Drain();
}

// Reads and discards until the client closes, the limit is passed or the deadline cuts the socket.
// With full 16 KiB reads, 64 reach the 1 MiB limit exactly and the 65th ends it.
void HttpConnection::Drain() {
    _stream.async_read_some(net::buffer(_drain), [self = shared_from_this()](beast::error_code error, std::size_t n) {
        self->_drained += n;
        if (error || self->_drained > DRAIN_LIMIT) return self->_stream.close();
        self->Drain();
    });
}

}  // namespace Scores
