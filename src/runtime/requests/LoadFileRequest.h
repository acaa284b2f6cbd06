#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "runtime/requests/BaseRequest.h"

namespace Libraries {

using Bytes = std::vector<std::uint8_t>;
using SharedBytes = std::shared_ptr<const Bytes>;

// The bytes of a content URI from this machine: the packaged copy, else the
// downloaded one. One request per URI for the whole run.
class LoadFileRequest : public BaseRequest {
public:
    static constexpr const char* JAR_FILE = "jar:file://";
    static constexpr const char* KEY_PREFIX = "load_file_";

    explicit LoadFileRequest(std::string uri) : uri(std::move(uri)) {}
    static std::shared_ptr<LoadFileRequest> Make(const std::string& uri);

    const std::string uri;
    SharedBytes bytes() const;
    std::string StreamingAssetUri() const;
    std::string DownloadedUri() const;

private:
    static Engine::Routine Run(std::shared_ptr<LoadFileRequest> self);
    // Sets the result when a file is at `path`; otherwise leaves it unset.
    static Engine::Routine LoadFrom(std::shared_ptr<LoadFileRequest> self, std::string path);
};

}  // namespace Libraries
