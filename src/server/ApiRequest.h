#pragma once
#include <map>
#include <string>

namespace Scores {

// One incoming call, stripped of HTTP: what the routes need.
struct ApiRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> query;
    std::string authorization;
    std::string body;
    std::string remote;     // the client's address (the forwarded one behind the trusted proxy)
    std::string peer = {};  // the connection's own peer (the proxy, behind one)
};

}  // namespace Scores
