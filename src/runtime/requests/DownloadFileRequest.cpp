/*
 * Takes a content URI from its first checks to a finished transfer. Run turns away unsafe and
 * already stored URIs, waits a limited time for the server address, then gives HttpDownloads a
 * check and a callback. The check decides whether the bytes may be stored; the callback sets the
 * outcome that Run and other waiters are waiting for. Each early return calls Fail first, because
 * a request left pending would hold its waiters.
 */
#include "runtime/requests/DownloadFileRequest.h"

#include <functional>

#include "engine/Log.h"
#include "engine/Wait.h"
#include "runtime/Runner.h"
#include "runtime/http/HttpDownloads.h"
#include "runtime/http/HttpUrl.h"
#include "runtime/requests/Asset.h"
#include "runtime/requests/AssetBundle.h"
#include "runtime/requests/Caching.h"

namespace Libraries {

std::shared_ptr<DownloadFileRequest> DownloadFileRequest::Make(const std::string& uri) {
    bool added = false;
    auto request = Caching::FindOrAdd<DownloadFileRequest>(
        KEY_PREFIX + uri, [&uri] { return std::make_shared<DownloadFileRequest>(uri); }, added);
    if (added) Runner::StartRoutine(Run(request));
    return request;
}

SharedBytes DownloadFileRequest::bytes() const { return success() ? std::any_cast<SharedBytes>(result) : nullptr; }

std::string DownloadFileRequest::RemoteUrl() const { return Asset::GetRemoteUrl(uri); }

// Opens the bytes as a trial bundle that is unmounted again before this returns. Open wants shared
// ownership and the caller only lends a reference, hence the copy. Names without the lower-case
// ".zip" ending are accepted unopened.
std::string DownloadFileRequest::Refusal(const std::string& uri, const Bytes& bytes) {
    if (!uri.ends_with(".zip")) return "";
    std::string error;
    auto shared = std::make_shared<const Bytes>(bytes);
    return AssetBundle::Open(shared, uri, error) ? "" : error;
}

Engine::Routine DownloadFileRequest::Run(std::shared_ptr<DownloadFileRequest> self) {
    if (std::string unsafe = Asset::UnsafeReason(self->uri); !unsafe.empty()) {
        self->Fail(unsafe);
        co_return;
    }
    // A failure here, because this request only fetches; stored copies are read by
    // LoadFileRequest.
    if (Asset::Downloaded(self->uri)) {
        self->Fail("Already download");
        co_return;
    }
    // The server's address may still come with the remote values; not for long.
    const double giveUpAt = Runner::Time() + REMOTE_WAIT_SECONDS;
    // Goes on at once when the address is final, otherwise after 5 seconds at the latest: started
    // at 100, it gives up at 105 and uses the address known by then.
    std::function<bool()> ready = [giveUpAt] { return Asset::RemoteReady() || Runner::Time() >= giveUpAt; };
    co_await Engine::Wait::Until(ready);
    const std::string url = self->RemoteUrl();
    // Without a scheme curl would guess http and look the first part of the
    // content path up as a host name ("music" from "music/calm.zip").
    if (!IsHttpUrl(url)) {
        self->Fail("No content server address for " + self->uri + ": " + url);
        co_return;
    }
    // The check gets its own copy of the URI, since it runs on a transfer thread.
    const std::string uri = self->uri;
    HttpDownloads::Check check = [uri](const Bytes& bytes) { return Refusal(uri, bytes); };
    HttpDownloads::Download(url, Asset::GetDownloadedUri(uri), std::move(check),
                            [self, url](const HttpDownloads::Result& response) {
                                // The captured self keeps the request alive until the answer is
                                // in.
                                if (response.success) {
                                    self->Success(response.bytes);
                                    return;
                                }
                                // Sent with status 0 means the request went out but nothing came
                                // back, so the address is added to the text. Otherwise the message
                                // stands alone, such as "404 Not Found" or the text from Refusal.
                                if (response.sent && response.statusCode == 0) {
                                    self->Fail("No answer from " + url + ": " + response.statusMessage);
                                } else {
                                    self->Fail(response.statusMessage);
                                }
                                // Whoever waits on the file only learns that it is not there.
                                Engine::Log::Error("Download of " + self->uri + " failed: " + self->errorMessage);
                            });
    co_await self->WaitFinish();
}

}  // namespace Libraries
