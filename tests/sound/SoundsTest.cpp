/*
 * Checks which clips and music start when the game asks for sounds. The fixture gives the device
 * one source per effect name and hands those sources to `sounds`; each test then makes requests
 * and reads back what the device logged as started. Effects are looked up by exact name and depend
 * on the user's switch, while music goes through the shared player and needs Settle() before its
 * result is read.
 */
#include "sound/Sounds.h"

#include "SoundFixture.h"
#include "sound/SoundName.h"

namespace SoundTest {
namespace {

using Fundamental::Sounds::Sounds;

class SoundsTest : public SoundFixture {
protected:
    SoundsTest() {
        for (const char* name : {Sounds::CLICK, Sounds::INSERT_BLOCK, Sounds::REJECT_INSERT, Sounds::COLLECT_BLOCK}) {
            device.LoadClip(name, std::vector<std::uint8_t>{1});
            auto& source = device.Effect(name);
            source.SetClip(name);
            sounds._sources.push_back(&source);
        }
    }
    // Music starts land in the same log, so those from the "BGM" source are left out.
    std::vector<std::string> Effects() const {
        std::vector<std::string> played;
        for (const auto& start : device.starts)
            if (start.source != "BGM") played.push_back(start.clip);
        return played;
    }

    // Dereferences `sound` before the constructor body runs, so the base fixture must have set it
    // by then.
    Sounds sounds{*sound};
};

TEST_F(SoundsTest, AnEffectPlaysByItsSourceNameOnlyWhileEffectsAreOn) {
    const struct {
        bool enabled;
        const char* name;
        std::vector<std::string> heard;
    } cases[] = {
        {true, "Click", {"Click"}}, {true, "InsertBock", {"InsertBock"}},
        {true, "InsertBlock", {}},  // the sources are spelled "InsertBock"
        {true, "click", {}},        // names match exactly
        {false, "Click", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        device.starts.clear();
        User()->enableSFX = c.enabled;
        sounds.Play(c.name);
        EXPECT_EQ(Effects(), c.heard);
    }
    // The switch is read on every call.
    User()->enableSFX = true;
    // The last case left the log empty, so the one "Click" expected here comes from this call.
    sounds.TestSound();
    EXPECT_EQ(Effects(), std::vector<std::string>{"Click"});
}

TEST_F(SoundsTest, MusicRequestsReachTheMusicPlayer) {
    // Accounts for the first "BGM/calm" in the list of starts compared at the end.
    StartSound();
    Settle();
    sounds.PlayBGM(Vantel::SoundName::BGM_GAME_COMPLETE);
    Settle();
    EXPECT_EQ(sound->bgm(), "game_complete");
    sounds.PlayDefaultBGM();
    Settle();
    EXPECT_EQ(sound->bgm(), "calm");
    EXPECT_EQ(MusicStarts(), (std::vector<std::string>{"BGM/calm", "BGM/game_complete", "BGM/calm"}));
}

}  // namespace
}  // namespace SoundTest
