/*
 * Checks a web address and hands it to an external opener process. Open runs IsAllowed, builds the
 * argument vector and passes it to the launcher, by default SpawnDetached; a true result means the
 * process started, not that a page appeared. IsRealAddress is a stricter test that Open does not
 * apply.
 */
#include "gui/widgets/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "engine/Log.h"
#include "runtime/http/HttpUrl.h"

extern char** environ;

namespace Fundamental::GUI {

bool UrlOpener::IsAllowed(const std::string& url) {
    if (url.empty() || url.size() > MAX_URL_LENGTH) return false;
    const bool control = std::any_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
    if (control) return false;
    // Something must follow the scheme: a host.
    return Libraries::IsHttpUrl(url) && url.find("://") + 3 < url.size();
}

// Cuts the text down to a bare lower-case host before comparing. "Shop.Example.:8080/x" after the
// scheme loses the path, then the port, then its capitals and the last dot; "shop.example" ends in
// a reserved name, so the result is false.
bool UrlOpener::IsRealAddress(const std::string& url) {
    if (!IsAllowed(url)) return false;
    std::string host = url.substr(url.find("://") + 3);
    host = host.substr(0, host.find_first_of("/?#"));
    if (const auto at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    // A bracketed IPv6 host has colons of its own, so it is not cut at the first one.
    if (!host.empty() && host.front() != '[') host = host.substr(0, host.find(':'));
    std::transform(host.begin(), host.end(), host.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    while (!host.empty() && host.back() == '.') host.pop_back();
    if (host.empty()) return false;
    for (const char* reserved : {"example", "invalid", "test", "localhost"}) {
        const std::string name(reserved);
        if (host == name) return false;
        // The dot in front must match as well: "my.test" is refused, "contest" passes.
        if (host.size() > name.size() && host.compare(host.size() - name.size(), name.size(), name) == 0 &&
            host[host.size() - name.size() - 1] == '.')
            return false;
    }
    return true;
}

std::vector<std::string> UrlOpener::Arguments(const std::string& url) { return {"xdg-open", url}; }

bool UrlOpener::Open(const std::string& url) const {
    if (!IsAllowed(url)) {
        Engine::Log::Error("Refused to open '" + url.substr(0, 200) + "': only http and https addresses open");
        return false;
    }
    // An empty std::function would throw when called, so it counts as a failed launch.
    if (!_launcher || !_launcher(Arguments(url))) {
        Engine::Log::Error("Could not start the URL opener for '" + url.substr(0, 200) + "'");
        return false;
    }
    return true;
}

bool UrlOpener::SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<std::string> copies = argv;  // posix_spawn wants writable strings
    std::vector<char*> args;
    // These pointers refer into copies, which must stay unchanged until the spawn call has
    // returned.
    for (auto& arg : copies) args.push_back(arg.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    // The error number is the return value; errno is not used.
    const int error = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (error != 0) {
        Engine::Log::Error("Could not start " + argv[0] + ": " + std::strerror(error));
        return false;
    }
    // The opener returns at once; reap it so it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        // Blocks until the child exits, hence the separate thread; pid is captured by value
        // because the caller's frame may be gone by then.
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace Fundamental::GUI
