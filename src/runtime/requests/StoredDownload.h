#pragma once
#include <string>

namespace Libraries {

// A downloaded copy under the data folder that does not open or decode
// (damaged on disk, or stored by a build that checked less) would fail
// every run: it is removed with a line saying why, and the requests that
// read it are forgotten, so the next ask fetches it again. Once a run per
// URI, so a server that keeps sending a bad copy is not asked in a loop;
// content the game is installed with is never touched. Main thread only.
class StoredDownload {
public:
    static constexpr const char* FETCHED_AGAIN_PREFIX = "fetched_again_";

    // True when the next ask of `uri` fetches it again from the server.
    static bool Drop(const std::string& uri, const std::string& why);
};

}  // namespace Libraries
