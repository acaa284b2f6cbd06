#pragma once
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>

namespace BrixoTest {

// What brixo-scores answered: no status (0) when nothing came back.
struct ApiAnswer {
    int status = 0;
    nlohmann::json body;
    std::string retryAfter;
};

// JSON calls to a brixo-scores on loopback, with the bearer token when one is given.
class ApiClient {
public:
    explicit ApiClient(int port) : _client("127.0.0.1", port) {}

    ApiAnswer Call(const std::string& method, const std::string& path, const nlohmann::json& body = nullptr,
                   const std::string& token = "") {
        return CallText(method, path, body.is_null() ? "" : body.dump(), token);
    }
    // The body as it stands, JSON or not.
    ApiAnswer CallText(const std::string& method, const std::string& path, const std::string& body,
                       const std::string& token = "") {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        httplib::Result r = method == "GET"   ? _client.Get(path.c_str(), headers)
                            : method == "PUT" ? _client.Put(path.c_str(), headers, body, "application/json")
                                              : _client.Post(path.c_str(), headers, body, "application/json");
        if (!r) return {};
        return {r->status, nlohmann::json::parse(r->body, nullptr, false), r->get_header_value("Retry-After")};
    }
    httplib::Client& Http() { return _client; }

private:
    httplib::Client _client;
};

}  // namespace BrixoTest
