#pragma once
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "runtime/requests/LoadFileRequest.h"

namespace Libraries {

// The bytes of a content URI from wherever they are: the packaged copy, the
// downloaded copy, then the content server (whose answer is kept for later
// runs). One request per URI for the whole run.
class FileRequest : public BaseRequest {
public:
    static constexpr const char* KEY_PREFIX = "file_";

    explicit FileRequest(std::string uri) : uri(std::move(uri)) {}
    static std::shared_ptr<FileRequest> Make(const std::string& uri);

    const std::string uri;
    SharedBytes bytes() const;

private:
    static Engine::Routine Run(std::shared_ptr<FileRequest> self);
};

}  // namespace Libraries
