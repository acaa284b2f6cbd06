/*
 * Follows one effects toggle from the stored value to a change and on to a change that brings
 * nothing new. Storage, analytics and the user record are watched together, since a real change
 * has to reach all three and a repeated value none.
 */
#include "sound/ToggleFx.h"

#include <gtest/gtest.h>

#include "../services/analytics/AnalyticsFixtures.h"
#include "data/Data.h"
#include "data/records/SoundRecords.h"
#include "data/storage/MemoryStorage.h"
#include "engine/FrameLoop.h"
#include "services/analytics/Analytics.h"

namespace {

TEST(ToggleFxTest, ShowsTheStoredValueThenStoresAndLogsOnlyRealChanges) {
    auto storage = std::make_shared<Fundamental::MemoryStorage>();
    Fundamental::Data::SetStorage(storage);
    // Records are shared by the whole process, so those left by earlier tests are dropped before
    // this one sets its own.
    Fundamental::Data::Reset();
    Fundamental::Data::Get<Fundamental::Sounds::UserSound>()->enableSFX = true;
    std::vector<std::string> logged;
    Fundamental::Analytics analytics;
    analytics.analytises.push_back(std::make_unique<BrixoTest::RecordingBackend>("a", logged));
    Engine::FrameLoop loop;
    Engine::Node root("Root");
    auto& toggle = root.AddChild<Engine::Toggle>("Fx");
    toggle.AddComponent<Fundamental::Sounds::ToggleFx>(loop.Routines(), &analytics, &toggle);
    // The toggle takes over the stored value in this step, and doing so must not be logged as a
    // change.
    loop.Step(1 / 60.f);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(logged.empty());
    toggle.SetIsOn(false);
    EXPECT_FALSE(Fundamental::Data::Get<Fundamental::Sounds::UserSound>()->enableSFX);
    EXPECT_NE(storage->GetString("Fundamental_Sounds_UserSound", "").find("\"enableSFX\":false"), std::string::npos);
    // The leading "a" is the name given to the recording backend.
    EXPECT_EQ(logged, std::vector<std::string>{"a event change_sound fx=off"});
    // The value already stored: nothing saved, nothing logged.
    Fundamental::Data::Get<Fundamental::Sounds::UserSound>()->enableSFX = true;
    toggle.SetIsOn(true);
    EXPECT_EQ(logged.size(), 1u);
    // Lets go of this test's storage and records, so later tests do not meet them.
    Fundamental::Data::SetStorage(nullptr);
    Fundamental::Data::Reset();
}

}  // namespace
