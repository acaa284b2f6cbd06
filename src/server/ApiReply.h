#pragma once
#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace Scores {

// What a handler answers: an HTTP status, a JSON body and any headers of its own (Retry-After).
struct ApiReply {
    int status = 200;
    nlohmann::json body = nlohmann::json::object();
    std::map<std::string, std::string> headers;
    // A body that is not JSON (the metrics' text), sent as is when its type is set.
    std::string contentType;
    std::string text;

    ApiReply() = default;
    ApiReply(int status_, nlohmann::json body_) : status(status_), body(std::move(body_)) {}

    static ApiReply Error(int status, const std::string& message) { return {status, {{"error", message}}}; }
};

}  // namespace Scores
