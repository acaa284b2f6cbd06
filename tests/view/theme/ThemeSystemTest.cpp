/*
 * Checks how the theme system picks, stores and announces the current theme. A listener gets a
 * force call when it is added and a change call on each dispatch. NextTheme moves the index on,
 * saves it, reports the name and dispatches, while loading a valid stored index only dispatches.
 * The tests compare the calls heard, the index, the storage and the analytics events to tell these
 * paths apart.
 */
#include "view/theme/ThemeSystem.h"

#include <gtest/gtest.h>

#include "theme/ThemeFixture.h"

namespace BrixoTest {
namespace {

using Blocks::ThemeAsset;
using Blocks::ThemeEnum;

using ThemeSystemTest = ThemeFixture;

TEST_F(ThemeSystemTest, StartUpGivesEarlyListenersTheDefaultThenTheStoredChoiceAFrameLater) {
    SetStoredTheme(1);
    auto system = MakeSystem({day, night});
    std::vector<std::string> heard;
    RecordingListener early("early", heard);
    system->AddListener(early);
    system->Start();
    // Joins after Start but before the first frame, so it still gets the default: Start has sent
    // nothing yet, and the stored choice only arrives with the next frame.
    RecordingListener onFirstFrame("late", heard);
    system->AddListener(onFirstFrame);
    EXPECT_EQ(heard, (std::vector<std::string>{"early force Day", "late force Day"}));

    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"early force Day", "late force Day", "early change Night",
                                               "late change Night"}));
    EXPECT_EQ(system->ThemeIdx(), 1);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(Stored());  // loading the choice is not a change
}

TEST_F(ThemeSystemTest, NextThemeCyclesStoresTheIndexAndReportsTheName) {
    SetStoredTheme(1);
    auto system = MakeSystem({day, night, dusk});
    system->LoadSelectedTheme();

    // From index 1 of three themes the steps are 2, then around the end to 0, then 1.
    const std::vector<std::pair<int, std::string>> presses = {{2, "Dusk"}, {0, "Day"}, {1, "Night"}};
    for (const auto& [index, name] : presses) {
        system->NextTheme();
        EXPECT_EQ(system->ThemeIdx(), index);
        EXPECT_EQ(system->Asset()->name, name);
        EXPECT_EQ(StoredTheme(), index);
        EXPECT_EQ(events.back(), "change_theme name=" + name);
    }
    EXPECT_EQ(events.size(), presses.size());
}

// An index the assets do not have (an older build had more themes, or the
// record was edited) moves on from the default, and that is stored.
TEST_F(ThemeSystemTest, AStoredIndexOutOfRangeAdvancesFromTheDefaultAndIsStored) {
    // Far past the end, just past the end (two assets, so 2 is the first bad index), and below
    // zero.
    for (int stored : {5, 2, -1}) {
        SCOPED_TRACE(stored);
        // The fixture is built once per test, not per pass, so events and storage are emptied by
        // hand.
        events.clear();
        storage->DeleteAll();
        SetStoredTheme(stored);
        auto system = MakeSystem({day, night});
        std::vector<std::string> heard;
        RecordingListener listener("l", heard);
        system->AddListener(listener);

        system->LoadSelectedTheme();

        // The default is Day at index 0, so one step on gives Night at index 1. Unlike loading a
        // valid index, this is saved and reported.
        EXPECT_EQ(system->Asset(), night);
        EXPECT_EQ(StoredTheme(), 1);
        EXPECT_EQ(events, (std::vector<std::string>{"change_theme name=Night"}));
        EXPECT_EQ(heard, (std::vector<std::string>{"l force Day", "l change Night"}));
    }
}

TEST_F(ThemeSystemTest, ADefaultThatIsNoAssetFallsToTheFirstWithoutStoringOrReporting) {
    SetStoredTheme(9);
    // Dusk is not among the assets, so the current theme has no index and -1 stands for that.
    auto system = MakeSystem({day, night}, dusk);
    EXPECT_EQ(system->ThemeIdx(), -1);

    system->LoadSelectedTheme();

    // One step on from -1 is index 0, the first asset. The stored 9 stays in memory and nothing is
    // written.
    EXPECT_EQ(system->Asset(), day);
    EXPECT_FALSE(Stored());
    EXPECT_TRUE(events.empty());
}

TEST_F(ThemeSystemTest, WithNoAssetsNothingIsSelectedNorSent) {
    // With no current theme there is nothing to force on a new listener, and advancing has to stop
    // before an index is wrapped by a list size of zero.
    auto system = MakeSystem({});
    std::vector<std::string> heard;
    RecordingListener listener("l", heard);
    system->AddListener(listener);
    system->NextTheme();
    system->LoadSelectedTheme();
    EXPECT_EQ(system->Asset(), nullptr);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(ThemeSystemTest, DispatchReachesEveryRegisteredListenerOnceInOrder) {
    auto system = MakeSystem({day, night});
    std::vector<std::string> heard;
    RecordingListener a("a", heard), b("b", heard), c("c", heard);
    system->AddListener(a);
    system->AddListener(b);
    system->AddListener(a);  // again: forced again, still dispatched once
    system->AddListener(c);
    system->RemoveListener(b);
    // Adding the listeners has already written force lines; only the dispatch itself is to be
    // compared.
    heard.clear();

    system->Dispatch();

    EXPECT_EQ(heard, (std::vector<std::string>{"a change Day", "c change Day"}));
}

// A listener that takes an earlier one off the list (a screen closing on a
// theme change) must neither skip the next listener nor reach the removed one.
TEST_F(ThemeSystemTest, RemovingAListenerDuringADispatchSkipsNoOther) {
    auto system = MakeSystem({day, night});
    std::vector<std::string> heard;
    auto victim = std::make_unique<RecordingListener>("victim", heard);
    // Unregisters the victim and destroys it in the middle of a dispatch, so a later call to it
    // would reach a dead object.
    struct Remover : Blocks::IThemeListener {
        Blocks::ThemeSystem* system;
        std::unique_ptr<RecordingListener>* victim;
        void OnChangeTheme(const ThemeAsset&) override {
            // The second switch calls this again, when the victim is already gone.
            if (!*victim) return;
            system->RemoveListener(**victim);
            victim->reset();
        }
        void OnForceChange(const ThemeAsset&) override {}
    } remover;
    remover.system = system.get();
    remover.victim = &victim;
    RecordingListener after("after", heard);
    // The order is the point: the victim stands before the remover, so erasing it shifts the rest
    // of the list while the dispatch is walking it.
    system->AddListener(*victim);
    system->AddListener(remover);
    system->AddListener(after);
    heard.clear();

    system->NextTheme();
    system->NextTheme();

    // The victim hears the first switch because its turn comes before the remover's; the second
    // reaches only the listener after it.
    EXPECT_EQ(heard, (std::vector<std::string>{"victim change Night", "after change Night", "after change Day"}));
}

TEST_F(ThemeSystemTest, TheDefaultThemesCoverEveryElement) {
    std::vector<ThemeEnum> elements;
    // The two id ranges hold 19 and 10 elements, 29 in all. A new element outside them has to be
    // added here to be covered.
    for (int id = 1; id <= 19; ++id) elements.push_back(static_cast<ThemeEnum>(id));
    for (int id = 1000; id <= 1009; ++id) elements.push_back(static_cast<ThemeEnum>(id));
    const auto assets = ThemeAsset::Defaults();
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_EQ(assets[0]->name, "Day");
    EXPECT_EQ(assets[1]->name, "Night");
    for (const auto& asset : assets) {
        for (ThemeEnum element : elements)
            EXPECT_NE(asset->GetItem(element), nullptr) << asset->name << " " << static_cast<int>(element);
        // With each of the 29 elements found above, an equal size rules out duplicates and extra
        // items.
        EXPECT_EQ(asset->items.size(), elements.size()) << asset->name;
    }
}

}  // namespace
}  // namespace BrixoTest
