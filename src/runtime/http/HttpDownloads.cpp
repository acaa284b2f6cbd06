/*
 * Downloads files to disk and also hands their bytes to the caller, on a worker pool separate from
 * Runner's. Download finds the registered instance and Start posts the job; DownloadNow then
 * streams the answer into a temporary file and a buffer, checks it and renames the file, so a
 * partly written file does not get the target's name. The result reaches the callback through
 * Runner::MainThread. The destructor raises a cancel flag that the jobs hold too: curl's progress
 * callback reads it to end a transfer, and a job that sees it afterwards queues no callback.
 */
#include "runtime/http/HttpDownloads.h"

#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "runtime/ActionExtensions.h"
#include "runtime/Ref.h"
#include "runtime/Runner.h"
#include "runtime/RunnerBridge.h"
#include "runtime/http/CurlSetup.h"
#include "runtime/http/HttpResponse.h"

namespace Libraries {

namespace fs = std::filesystem;

namespace {

// unique_ptr calls its deleter only for a non-null pointer, which fclose requires.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct Transfer {
    std::FILE* file = nullptr;
    HttpDownloads::Bytes body;
    std::uint64_t maxBytes = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    const std::atomic<bool>* cancel = nullptr;
    std::string statusLine;
};

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    CurlSetup::KeepStatusLine(std::string_view(data, size * count), static_cast<Transfer*>(user)->statusLine);
    return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    // Checked on every piece, because a server need not announce a size. With maxBytes 1000 and
    // 900 held, a piece of 100 is taken and one of 101 ends the transfer.
    if (transfer.body.size() + length > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0;  // aborts the transfer
    }
    if (std::fwrite(data, 1, length, transfer.file) != length) {
        transfer.writeFailed = true;
        return 0;
    }
    transfer.body.insert(transfer.body.end(), data, data + length);
    return length;
}

// A non-zero return makes curl stop with CURLE_ABORTED_BY_CALLBACK, which DownloadNow reports as
// cancelled.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->cancel->load() ? 1 : 0;
}

// A temporary name unique to this process and download.
fs::path PartFile(const fs::path& target) {
    // Atomic, as several workers may name their files at the same time.
    static std::atomic<unsigned> counter{0};
    return fs::path(target.string() + HttpDownloads::PART_SUFFIX + "-" + std::to_string(::getpid()) + "-" +
                    std::to_string(counter++));
}

// Left behind by a download that was killed: never trusted, so dropped.
void RemoveStaleParts(const fs::path& target) {
    std::error_code error;
    // Ends before the process id and counter that PartFile adds, so parts named by earlier
    // processes match as well.
    const std::string prefix = target.filename().string() + HttpDownloads::PART_SUFFIX;
    for (const auto& entry : fs::directory_iterator(target.parent_path(), error))
        if (entry.path().filename().string().starts_with(prefix)) fs::remove(entry.path(), error);
}

}  // namespace

// These threads do not count towards Runner::numThreads, so long downloads take no slot from other
// worker actions.
HttpDownloads::HttpDownloads(int transfers) : _transfers(std::make_unique<WorkerPool>(transfers)) {
    Ref::Set<HttpDownloads>(this);
}

HttpDownloads::~HttpDownloads() {
    // Done first, so Download no longer finds an instance that is shutting down.
    Ref::Remove<HttpDownloads>(this);
    *_cancel = true;
    // A transfer ends at curl's next progress call; only a name lookup can
    // hold one longer, and the exit does not wait for that.
    if (_transfers->Stop(RunnerBridge::EXIT_WAIT) > 0) RunnerBridge::NoteWorkersLeftBehind();
    // Stop has already run, so the pool's destructor does not wait a second time.
    _transfers.reset();
}

void HttpDownloads::Download(const std::string& url, const fs::path& target, Check check, Callback callback) {
    HttpDownloads* downloads = Ref::Find<HttpDownloads>();
    if (!downloads) throw std::logic_error("Downloads used before they exist");
    downloads->Start(url, target, std::move(check), std::move(callback));
}

void HttpDownloads::Start(const std::string& url, const fs::path& target, Check check, Callback callback) {
    // The job captures copies and not `this`, so it touches no member of an instance that may be
    // gone by then. The options are those in force when it was posted.
    _transfers->Post(
        [cancel = _cancel, url, target, options = _options, check = std::move(check), callback = std::move(callback)] {
            auto result = std::make_shared<Result>(DownloadNow(url, target, options, check, *cancel));
            if (*cancel) return;  // the run is ending: nobody is left to hear of it
            // MainThread throws when no RunnerBridge is registered, and the pool does not catch:
            // an exception leaving the job would end the process.
            try {
                Runner::MainThread([callback, result] { ActionExtensions::Do(callback, *result); });
            } catch (...) {
                // The run is ending: nobody is left to hear of it.
            }
        });
}

// Blocks until the download is stored or has failed; success is set only after the rename. The
// order matters: size and content are checked while the data still has its temporary name.
HttpDownloads::Result HttpDownloads::DownloadNow(const std::string& url, const fs::path& target, const Options& options,
                                                 const Check& check, const std::atomic<bool>& cancel) {
    CurlSetup::InitOnce();
    Result result;
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (error) {
        result.statusMessage = "Could not make the folder " + target.parent_path().string() + ": " + error.message();
        return result;
    }
    RemoveStaleParts(target);
    // Lies in the target's own folder, so the final rename stays within one directory.
    const fs::path part = PartFile(target);
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(part.c_str(), "wb"));
    if (!file) {
        result.statusMessage = "Could not write " + part.string();
        return result;
    }
    // The way out for every failure once the part file is open: closes and deletes it and drops
    // the bytes. The status code and `sent` are kept, so a caller can still see how far the
    // request got.
    auto giveUp = [&](std::string message) {
        file.reset();
        std::error_code ignored;
        fs::remove(part, ignored);
        result.success = false;
        result.bytes.reset();
        result.statusMessage = std::move(message);
        return result;
    };

    CurlSetup::Handle curl(curl_easy_init());
    if (!curl) return giveUp("Could not start an HTTP request");
    Transfer transfer;
    transfer.file = file.get();
    transfer.maxBytes = options.maxBytes;
    transfer.cancel = &cancel;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    // Only the two time-outs are taken over; maxRedirects keeps the 5 of a fresh Options, whatever
    // SetDefaultOptions was given.
    HttpClient::Options http;
    http.connectTimeout = options.connectTimeout;
    http.totalTimeout = options.totalTimeout;
    CurlSetup::Configure(handle, url, http, errorText);
    // Ends a transfer that stays below this speed for the whole stall time, which can be well
    // before the total time-out.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, options.minBytesPerSecond);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.stallTimeout.count()));
    // Lets curl refuse a file whose announced size is too large before its body is fetched; OnBody
    // covers sizes that were not announced.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);

    // Set just before the transfer, so the earlier exits for folder, file or curl handle do not
    // set it.
    result.sent = true;
    const CURLcode code = curl_easy_perform(handle);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &result.statusCode);
    // The shift divides by 1,048,576 and rounds down: 52,428,800 bytes read as "50 MiB".
    const std::string limit = std::to_string(options.maxBytes >> 20) + " MiB";
    // The flags come before the general code check: when OnBody returns 0, curl reports only a
    // write error, whether the size or the disk was the cause.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return giveUp("Download larger than " + limit + ": " + url);
    if (transfer.writeFailed) return giveUp("Could not write " + part.string());
    if (code == CURLE_ABORTED_BY_CALLBACK) return giveUp("Download cancelled");
    if (code != CURLE_OK) return giveUp(errorText[0] ? errorText : curl_easy_strerror(code));
    std::string phrase = CurlSetup::PhraseOf(transfer.statusLine);
    if (phrase.empty()) phrase = HttpResponse::ReasonPhrase(result.statusCode);
    const std::string status = std::to_string(result.statusCode) + (phrase.empty() ? "" : " " + phrase);
    // By now an error page has been written to the part file like any other body; giveUp deletes
    // it.
    if (result.statusCode < 200 || result.statusCode >= 300) return giveUp(status);
    curl_off_t announced = -1;
    curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    // The size stays -1 when the server gave none, and then nothing is compared. With 1000
    // announced and 990 received, the message says "990 of 1000 bytes".
    if (announced >= 0 && static_cast<std::uint64_t>(announced) != transfer.body.size())
        return giveUp("Download incomplete: " + std::to_string(transfer.body.size()) + " of " +
                      std::to_string(announced) + " bytes");
    // The caller's check runs on the worker thread. An empty string accepts the data; other text
    // refuses it and becomes the status message.
    if (check) {
        if (std::string refused = check(transfer.body); !refused.empty()) return giveUp(std::move(refused));
    }
    // On disk for good before it gets the name a later start will trust.
    if (std::fflush(file.get()) != 0 || ::fsync(::fileno(file.get())) != 0)
        return giveUp("Could not write " + part.string());
    // Closed before the rename; this also leaves the pointer null, so giveUp can still be called
    // after it.
    file.reset();
    // On POSIX this replaces an existing target in one step, so a reader finds either the old file
    // or the complete new one.
    fs::rename(part, target, error);
    if (error) return giveUp("Could not store " + target.string() + ": " + error.message());
    result.success = true;
    result.statusMessage = status;
    // Moved last, since the checks above still read the body; copies of the result then share this
    // one buffer.
    result.bytes = std::make_shared<const Bytes>(std::move(transfer.body));
    return result;
}

}  // namespace Libraries
