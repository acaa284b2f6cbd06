#pragma once
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "runtime/requests/LoadFileRequest.h"

namespace Libraries {

// Fetches a content URI from the content server into the downloaded-content
// folder, where later runs find it. One request per URI for the whole run.
class DownloadFileRequest : public BaseRequest {
public:
    static constexpr const char* KEY_PREFIX = "down_load_";
    static constexpr double REMOTE_WAIT_SECONDS = 5;

    explicit DownloadFileRequest(std::string uri) : uri(std::move(uri)) {}
    static std::shared_ptr<DownloadFileRequest> Make(const std::string& uri);

    std::string uri;
    SharedBytes bytes() const;
    std::string RemoteUrl() const;

    // Why downloaded bytes may not be stored for this URI ("" when they may):
    // a bundle is stored only when it opens.
    static std::string Refusal(const std::string& uri, const Bytes& bytes);

private:
    static Engine::Routine Run(std::shared_ptr<DownloadFileRequest> self);
};

}  // namespace Libraries
