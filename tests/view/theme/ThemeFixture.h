/*
 * Gives the theme tests a common base: a fresh player record over in-memory storage, a frame loop,
 * recorded analytics and ready-made themes. A test builds a theme system from the assets, changes
 * the theme, steps frames and then reads the listeners' list, the events or the stored text.
 * Storage is installed before the records are reset and taken away again afterwards, so one test's
 * record does not reach the next.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/Data.h"
#include "data/records/UserBlocks.h"
#include "data/storage/MemoryStorage.h"
#include "engine/FrameLoop.h"
#include "engine/LogCapture.h"
#include "engine/ui/Node.h"
#include "services/analytics/Analytics.h"
#include "view/theme/IThemeListener.h"
#include "view/theme/ThemeAsset.h"
#include "view/theme/ThemeSystem.h"
#include "RecordingAnalytics.h"
#include "Stepping.h"

namespace BrixoTest {

constexpr float DT = 1 / 60.f;

// Writes what it is told, tagged, into a shared list.
class RecordingListener : public Blocks::IThemeListener {
public:
    RecordingListener(std::string tag, std::vector<std::string>& out) : _tag(std::move(tag)), _out(out) {}
    void OnChangeTheme(const Blocks::ThemeAsset& asset) override { _out.push_back(_tag + " change " + asset.name); }
    void OnForceChange(const Blocks::ThemeAsset& asset) override { _out.push_back(_tag + " force " + asset.name); }

private:
    std::string _tag;
    // Held by reference, so several listeners can share one list and show their order; the list
    // must outlive them.
    std::vector<std::string>& _out;
};

// Without items the theme has a name but no colours, which is enough where only the name or the
// order counts.
inline std::shared_ptr<const Blocks::ThemeAsset> Asset(std::string name, std::vector<Blocks::ThemeItem> items = {}) {
    return std::make_shared<const Blocks::ThemeAsset>(Blocks::ThemeAsset{std::move(name), std::move(items)});
}

// A fresh player record over an empty in-memory storage, a frame loop, and
// analytics that write down every event.
class ThemeFixture : public ::testing::Test {
protected:
    ThemeFixture() {
        Fundamental::Data::SetStorage(storage);
        Fundamental::Data::Reset();
        analytics.analytises.push_back(std::make_unique<RecordingAnalytics>(events));
    }
    ~ThemeFixture() override {
        Fundamental::Data::SetStorage(nullptr);
        Fundamental::Data::Reset();
    }

    void Frames(int count) { BrixoTest::StepFrames(loop, count, DT); }
    void SetStoredTheme(int index) { Fundamental::Data::Get<Blocks::UserBlocks>()->themeSelected = index; }
    // What the storage holds, not what the record in memory says.
    int StoredTheme() {
        const auto text = storage->GetString("Blocks_UserBlocks", "");
        // Parsing empty text would throw, so -100 says that nothing was written; it differs from
        // the indexes the tests expect.
        if (text.empty()) return -100;
        return nlohmann::json::parse(text).at("themeSelected").get<int>();
    }
    bool Stored() { return storage->HasKey("Blocks_UserBlocks"); }
    std::unique_ptr<Blocks::ThemeSystem> MakeSystem(std::vector<std::shared_ptr<const Blocks::ThemeAsset>> assets,
                                                    std::shared_ptr<const Blocks::ThemeAsset> defaultAsset = nullptr) {
        return std::make_unique<Blocks::ThemeSystem>(loop, std::move(assets), &analytics, std::move(defaultAsset));
    }

    std::shared_ptr<Fundamental::MemoryStorage> storage = std::make_shared<Fundamental::MemoryStorage>();
    Engine::FrameLoop loop;
    // Declared before analytics, so the list is destroyed after the recorder that was given it.
    std::vector<std::string> events;
    Fundamental::Analytics analytics;
    std::shared_ptr<const Blocks::ThemeAsset> day = Asset("Day");
    std::shared_ptr<const Blocks::ThemeAsset> night = Asset("Night");
    std::shared_ptr<const Blocks::ThemeAsset> dusk = Asset("Dusk");
};

}  // namespace BrixoTest
