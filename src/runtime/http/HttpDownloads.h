#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/WorkerPool.h"

namespace Libraries {

// Downloads into files, on transfer threads of their own so that slow
// downloads never hold up the worker slots that file reads use. A download
// goes to a temporary file beside its target and is renamed into place
// only once complete and accepted, so a kill half-way leaves nothing that
// a later start would take for the file. One exists for the whole run; it
// registers itself in Ref. Going away, it cancels what is running.
class HttpDownloads {
public:
    using Bytes = std::vector<std::uint8_t>;
    static constexpr std::uint64_t MAX_BYTES = 64ull << 20;
    static constexpr const char* PART_SUFFIX = ".part";

    struct Options {
        std::chrono::milliseconds connectTimeout{10'000};
        // A transfer slower than minBytesPerSecond for stallTimeout gives up,
        // and so does one still running after totalTimeout: a server that
        // drips its bytes holds no download for long.
        std::chrono::seconds stallTimeout{30};
        long minBytesPerSecond = 1024;
        std::chrono::seconds totalTimeout{600};
        std::uint64_t maxBytes = MAX_BYTES;
    };
    struct Result {
        bool success = false;
        bool sent = false;          // false: it failed on this machine before any request went out
        long statusCode = 0;        // 0: the server never answered
        std::string statusMessage;  // "404 Not Found", curl's text, or why the file was refused
        std::shared_ptr<const Bytes> bytes;
    };
    // "" accepts the bytes; any other text refuses them (and is the error).
    using Check = std::function<std::string(const Bytes&)>;
    using Callback = std::function<void(const Result&)>;

    explicit HttpDownloads(int transfers = 2);
    HttpDownloads(const HttpDownloads&) = delete;
    HttpDownloads& operator=(const HttpDownloads&) = delete;
    ~HttpDownloads();

    // Main thread; the callback runs on the main thread in a later frame.
    static void Download(const std::string& url, const std::filesystem::path& target, Check check, Callback callback);
    void Start(const std::string& url, const std::filesystem::path& target, Check check, Callback callback);

    void SetOptions(const Options& options) { _options = options; }

    // Blocks the calling thread; what a transfer thread runs. Never throws.
    static Result DownloadNow(const std::string& url, const std::filesystem::path& target, const Options& options,
                              const Check& check, const std::atomic<bool>& cancel);

private:
    Options _options;
    // Shared with the transfers: one let go at the exit may outlive us.
    std::shared_ptr<std::atomic<bool>> _cancel = std::make_shared<std::atomic<bool>>(false);
    std::unique_ptr<WorkerPool> _transfers;  // last: joined first
};

}  // namespace Libraries
