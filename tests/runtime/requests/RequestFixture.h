#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "TempFolder.h"
#include "Stepping.h"
#include "data/Data.h"
#include "data/records/AssetsConfig.h"
#include "data/storage/MemoryStorage.h"
#include "engine/FrameLoop.h"
#include "engine/LogCapture.h"
#include "runtime/Ref.h"
#include "runtime/Runner.h"
#include "runtime/RunnerBridge.h"
#include "runtime/http/HttpDownloads.h"
#include "runtime/requests/Asset.h"
#include "runtime/requests/BaseRequest.h"
#include "runtime/requests/CachingBridge.h"

namespace Libraries {

// One start of the game as far as content goes: its folders (which outlive
// the run, as a player's do), the runner, the request cache and downloads.
class ContentRun {
public:
    ContentRun(const std::filesystem::path& assets, const std::filesystem::path& data, const std::string& remoteUrl) {
        Ref::Reset();
        bridge = std::make_unique<RunnerBridge>(loop);
        caching = std::make_unique<CachingBridge>();
        downloads = std::make_unique<HttpDownloads>();
        Asset::SetAssetsPath(assets);
        Asset::SetDataPath(data);
        Fundamental::Data::SetStorage(std::make_shared<Fundamental::MemoryStorage>());
        Fundamental::Data::Reset();
        Fundamental::Data::Get<Games::AssetsConfig>()->RemoteUrl = remoteUrl;
    }
    ~ContentRun() {
        downloads.reset();
        caching.reset();
        bridge.reset();
        Ref::Reset();
        Fundamental::Data::SetStorage(nullptr);
        Fundamental::Data::Reset();
    }

    // Steps frames until the condition holds; worker and transfer threads
    // make it so, hence the real-time limit (a guard against a hang only).
    bool StepUntil(const std::function<bool()>& condition) { return BrixoTest::StepUntilReal(loop, condition); }
    bool Finish(const BaseRequest& request) {
        return StepUntil([&request] { return request.finish(); });
    }

    Engine::FrameLoop loop;
    std::unique_ptr<RunnerBridge> bridge;
    std::unique_ptr<CachingBridge> caching;
    std::unique_ptr<HttpDownloads> downloads;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

inline std::string Text(const std::shared_ptr<const std::vector<std::uint8_t>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

// Every file under the folder, relative to it, sorted.
inline std::vector<std::string> FilesUnder(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         it != std::filesystem::recursive_directory_iterator(); ++it)
        if (it->is_regular_file()) files.push_back(std::filesystem::relative(it->path(), folder).string());
    std::sort(files.begin(), files.end());
    return files;
}

// A player's machine: the install folder, the data folder, and the folder
// both sit in (where nothing may ever appear).
class ContentFixture : public ::testing::Test {
protected:
    std::filesystem::path Assets() const { return root.Path() / "install"; }
    std::filesystem::path DataDir() const { return root.Path() / "data"; }
    std::filesystem::path Downloaded(const std::string& uri) const { return DataDir() / "DownloadContent" / uri; }

    BrixoTest::TempFolder root;
    Engine::LogCapture log;
};

}  // namespace Libraries
