#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace Scores {

// What a handler answers: an HTTP status and a JSON body.
struct ApiReply {
    int status = 200;
    nlohmann::json body = nlohmann::json::object();

    static ApiReply Error(int status, const std::string& message) { return {status, {{"error", message}}}; }
};

}  // namespace Scores
