/*
 * Chains two requests for the same URI: LoadFileRequest looks on disk, and only when it fails does
 * DownloadFileRequest ask the server. The bytes are handed on as the same shared pointer, not
 * copied.
 */
#include "runtime/requests/FileRequest.h"

#include "runtime/Runner.h"
#include "runtime/requests/Caching.h"
#include "runtime/requests/DownloadFileRequest.h"

namespace Libraries {

std::shared_ptr<FileRequest> FileRequest::Make(const std::string& uri) {
    bool added = false;
    auto request = Caching::FindOrAdd<FileRequest>(
        KEY_PREFIX + uri, [&uri] { return std::make_shared<FileRequest>(uri); }, added);
    if (added) Runner::StartRoutine(Run(request));
    return request;
}

SharedBytes FileRequest::bytes() const { return success() ? std::any_cast<SharedBytes>(result) : nullptr; }

Engine::Routine FileRequest::Run(std::shared_ptr<FileRequest> self) {
    auto load = LoadFileRequest::Make(self->uri);
    co_await load->WaitFinish();
    if (load->success()) {
        self->Success(load->bytes());
        co_return;
    }
    auto download = DownloadFileRequest::Make(self->uri);
    co_await download->WaitFinish();
    if (download->success()) {
        self->Success(download->bytes());
    } else {
        // The detailed reason stays in the download request's errorMessage; callers here get one
        // fixed text.
        self->Fail("File Not Found");
    }
}

}  // namespace Libraries
