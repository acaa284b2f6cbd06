/*
 * Feeds the in-game sound listener clean-up results and a refused drop, then checks which clips
 * reach the audio device. A call passes from the listener through Sounds and the player to the
 * recording device, whose ordered list of starts is what the checks read.
 */
#include "view/listeners/SoundInGame.h"

#include <gtest/gtest.h>

#include "RecordingAudioDevice.h"
#include "data/Data.h"
#include "data/records/SoundRecords.h"
#include "data/storage/MemoryStorage.h"
#include "engine/FrameLoop.h"
#include "game/board/CleanUpResult.h"
#include "sound/Sound.h"
#include "sound/Sounds.h"

namespace {

using Fundamental::Sounds::Sounds;

class SoundInGameTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so it can load a one-byte clip under each
    // name and hand the matching effect source to sounds.
    SoundInGameTest() {
        Fundamental::Data::SetStorage(std::make_shared<Fundamental::MemoryStorage>());
        Fundamental::Data::Reset();
        Fundamental::Data::Get<Fundamental::Sounds::UserSound>()->enableSFX = true;
        for (const char* name : {Sounds::INSERT_BLOCK, Sounds::REJECT_INSERT, Sounds::COLLECT_BLOCK}) {
            device.LoadClip(name, std::vector<std::uint8_t>{1});
            auto& source = device.Effect(name);
            source.SetClip(name);
            sounds._sources.push_back(&source);
        }
    }
    ~SoundInGameTest() override {
        Fundamental::Data::SetStorage(nullptr);
        Fundamental::Data::Reset();
    }
    std::vector<std::string> Heard() const {
        std::vector<std::string> clips;
        for (const auto& start : device.starts) clips.push_back(start.clip);
        return clips;
    }

    // Declared in order of need: the player is built from the device and the loop, sounds from the
    // player, and the listener from sounds.
    BrixoTest::RecordingDevice device;
    Engine::FrameLoop loop;
    Vantel::Sound player{device, [] { return false; }, loop.Routines()};
    Sounds sounds{player};
    Fundamental::Game::Blocks::Listeners::SoundInGame listener{sounds};
};

TEST_F(SoundInGameTest, EveryPlacementSoundsOnceAtItsCleanUpAndARefusedDropToo) {
    // With no flag true nothing was cleared, so the plain placement clip is expected; a single
    // true row or region flag selects the collect clip instead.
    Blocks::CleanUpResult nothing;
    nothing.rows = {false, false};
    Blocks::CleanUpResult oneRow;
    oneRow.rows = {false, true};
    Blocks::CleanUpResult region;
    region.sudoku = {true};
    listener.OnCleanUp(nothing);
    listener.OnCleanUp(oneRow);
    listener.OnCleanUp(region);
    // The listener never touches the view: an address stands in for one.
    alignas(std::max_align_t) unsigned char standIn[1];
    listener.OnRejectInsertCommand(*reinterpret_cast<Blocks::BrixoView*>(standIn));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"InsertBock", "CollectBlock", "CollectBlock", "RejectInsert"}));

    Fundamental::Data::Get<Fundamental::Sounds::UserSound>()->enableSFX = false;
    // The same result was heard above, so a count that stays at 4 shows the setting is read when
    // the sound is due.
    listener.OnCleanUp(oneRow);
    EXPECT_EQ(Heard().size(), 4u);
}

}  // namespace
