#include "sound/Sound.h"

#include "LoopbackServer.h"
#include "SoundFixture.h"
#include "engine/ui/Button.h"
#include "sound/AudioButton.h"
#include "sound/ButtonSFX.h"
#include "sound/SoundName.h"

namespace SoundTest {
namespace {

class SoundTest : public SoundFixture {};

TEST_F(SoundTest, StartsThePlayersTrackOnceTheRecordsAreIn) {
    // Has to be set before StartSound, or the player could begin at once.
    userLoaded = false;
    StartSound();
    Settle();
    EXPECT_EQ(MusicStarts(), std::vector<std::string>{});
    // Start is not called again: the waiting player notices the change by itself.
    userLoaded = true;
    Settle();
    EXPECT_EQ(MusicStarts(), std::vector<std::string>{"BGM/calm"});
    EXPECT_EQ(sound->bgm(), "calm");
    EXPECT_TRUE(sound->bgmSource.Loop());
    // The track is the bundle's first entry, decoded into a clip of its own.
    EXPECT_EQ(device.clips.at("BGM/calm"), "ogg of calm");
}

TEST_F(SoundTest, ASelectionThatNamesNoTrackPlaysTheFirstOne) {
    for (const std::string selected : {"", "gone"}) {
        SCOPED_TRACE(selected);
        // The device outlives the rounds, so its starts from the round before are cleared.
        device.starts.clear();
        // The player goes before the run whose loop it uses, and the new run then gets its records
        // filled again.
        sound.reset();
        run.reset();
        run = std::make_unique<Libraries::ContentRun>(Assets(), DataDir(), "");
        SetUser(true, true, selected);
        // "pulse" is put first here, so falling back to the first item cannot be mistaken for the
        // fixture's usual "calm".
        Fundamental::Data::Get<Vantel::BGMConfig>()->items = std::vector<Vantel::BGMConfig::Item>{
            {"pulse", "Pulse", "music/pulse.zip", false}, {"calm", "Calm", "music/calm.zip", false}};
        StartSound();
        Settle();
        EXPECT_EQ(MusicStarts(), std::vector<std::string>{"BGM/pulse"});
    }
}

TEST_F(SoundTest, SwitchingTracksAndBackDoesNotRestartTheOnePlaying) {
    StartSound();
    Settle();
    // Already playing, so this request leaves no entry in the list.
    sound->PlayBGM("calm");
    Settle();
    sound->PlayBGM("pulse");
    Settle();
    sound->PlayBGM("pulse");
    sound->PlayBGM("calm");
    sound->PlayBGM("calm");  // while it loads: not a second start
    Settle();
    // Five requests after the first start add only two entries: asking for the playing or the
    // loading track adds none.
    EXPECT_EQ(MusicStarts(), (std::vector<std::string>{"BGM/calm", "BGM/pulse", "BGM/calm"}));
    EXPECT_EQ(sound->bgm(), "calm");
}

TEST_F(SoundTest, ATrackThatCannotBeHadLeavesTheMusicAsItWas) {
    StartSound();
    Settle();
    // Two ways to fail: "night" is in the config but has no bundle, and "no_such_track" is not in
    // the config at all.
    for (const std::string bad : {"night", "no_such_track"}) {
        sound->PlayBGM(bad);
        Settle();
        EXPECT_EQ(sound->bgm(), "calm") << bad;
    }
    EXPECT_EQ(MusicStarts(), std::vector<std::string>{"BGM/calm"});
    // The old track must still sound, not merely keep its name in bgm().
    EXPECT_TRUE(sound->bgmSource.IsPlaying());
}

// A stored bundle whose track does not play is removed and fetched again,
// once a run: the track then plays; a second bad copy waits for the next start.
TEST_F(SoundTest, AStoredTrackThatDoesNotPlayIsFetchedAgainOnce) {
    const struct {
        const char* name;
        std::string served;  // the track inside the served bundle; empty does not play
        std::vector<std::string> starts;
    } cases[] = {
        {"a good copy on the server", "ogg of night", {"BGM/night"}},
        {"the same bad copy on the server", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::LogCapture lines;
        device.starts.clear();
        device.clips.clear();
        sound.reset();
        run.reset();
        Libraries::WriteFile(Downloaded("music/night.zip"), BrixoTest::ZipMaker::MakeText({{"night.ogg", ""}}));
        BrixoTest::LoopbackServer server(
            {{"/music/night.zip",
              BrixoTest::LoopbackServer::Answer("200 OK", BrixoTest::ZipMaker::MakeText({{"night.ogg", c.served}}))}});
        run = std::make_unique<Libraries::ContentRun>(Assets(), DataDir(), server.Url("/"));
        Fundamental::Data::Get<Vantel::BGMConfig>()->items =
            std::vector<Vantel::BGMConfig::Item>{{"night", "Night", "music/night.zip", false}};
        SetUser(true, true, "night");
        StartSound();
        Settle();
        sound->PlayBGM("night");  // asked again in the run: no further fetch
        Settle();
        EXPECT_EQ(MusicStarts(), c.starts);
        EXPECT_EQ(server.Hits("/music/night.zip"), 1);
        const auto texts = lines.Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(),
                            "Stored download music/night.zip removed: its track does not play; fetching it again"),
                  texts.end())
            << ::testing::PrintToString(texts);
        sound.reset();
        run.reset();
        // A bad copy fetched again is removed too, for the next start to fetch.
        EXPECT_EQ(std::filesystem::exists(Downloaded("music/night.zip")), !c.served.empty());
    }
}

TEST_F(SoundTest, WithMusicOffATrackIsOnlyRememberedAndStartsWhenMusicComesOn) {
    SetUser(false, true, "calm");
    StartSound();
    Settle();
    sound->PlayBGM(Vantel::SoundName::BGM_GAME_COMPLETE);
    Settle();
    EXPECT_EQ(sound->bgm(), "game_complete");
    // bgm() names the track to play, which need not be one that has started.
    EXPECT_EQ(MusicStarts(), std::vector<std::string>{});
    User()->enableBGM = true;
    sound->SetActiveBGM(true);
    Settle();
    EXPECT_EQ(MusicStarts(), std::vector<std::string>{"BGM/game_complete"});
}

// Asks made before the first track has arrived: only the last one is
// heard, whichever load finishes first (closing the finish dialog before
// its piece arrived keeps the player's track going).
TEST_F(SoundTest, TheLastTrackAskedForIsTheOneHeard) {
    const struct {
        std::vector<std::string> asks;
        std::vector<std::string> starts;  // after the first track's
    } cases[] = {
        {{"game_complete", "calm"}, {}},
        {{"pulse", "game_complete"}, {"BGM/game_complete"}},
        {{"pulse", "night", "game_complete", "pulse"}, {"BGM/pulse"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.asks));
        sound.reset();
        run.reset();
        run = std::make_unique<Libraries::ContentRun>(Assets(), DataDir(), "");
        Fundamental::Data::Get<Vantel::BGMConfig>()->items =
            std::vector<Vantel::BGMConfig::Item>{{"calm", "Calm", "music/calm.zip", false},
                                                 {"pulse", "Pulse", "music/pulse.zip", false},
                                                 {"night", "Night", "music/night.zip", false},
                                                 {"game_complete", "Well done", "music/game_complete.zip", true}};
        SetUser(true, true, "calm");
        StartSound();
        Settle();
        device.starts.clear();
        for (const auto& ask : c.asks) sound->PlayBGM(ask);
        ASSERT_TRUE(sound->Loading()) << "the asks must race the loads";
        Settle();
        EXPECT_EQ(MusicStarts(), c.starts);
        EXPECT_EQ(sound->bgm(), c.asks.back());
        EXPECT_TRUE(sound->bgmSource.IsPlaying());
    }
}

// The player picked the track; switching music off while it loads must
// not lose it to the one that played before.
TEST_F(SoundTest, ATrackThatArrivesAfterMusicWentOffComesBackWithTheMusic) {
    StartSound();
    Settle();
    sound->PlayBGM("pulse");
    ASSERT_TRUE(sound->Loading());
    User()->enableBGM = false;
    sound->SetActiveBGM(false);
    Settle();
    EXPECT_EQ(sound->bgm(), "pulse");
    EXPECT_FALSE(sound->bgmSource.IsPlaying());
    User()->enableBGM = true;
    sound->SetActiveBGM(true);
    Settle();
    EXPECT_EQ(MusicStarts(), (std::vector<std::string>{"BGM/calm", "BGM/pulse"}));
    EXPECT_TRUE(sound->bgmSource.IsPlaying());
}

TEST_F(SoundTest, MusicOffAndOnAgainRestartsTheTrackFromItsStart) {
    StartSound();
    Settle();
    User()->enableBGM = false;
    sound->SetActiveBGM(false);
    EXPECT_FALSE(sound->bgmSource.IsPlaying());
    sound->PlayBGM("pulse");  // remembered only
    Settle();
    EXPECT_EQ(MusicStarts(), std::vector<std::string>{"BGM/calm"});
    User()->enableBGM = true;
    sound->SetActiveBGM(true);
    Settle();
    // "pulse" was asked for during the silence, so it starts in place of "calm".
    EXPECT_EQ(MusicStarts(), (std::vector<std::string>{"BGM/calm", "BGM/pulse"}));
    sound->SetActiveBGM(false);
    // Off and on without a step between still counts as a stop, hence the second "pulse" below.
    sound->SetActiveBGM(true);
    Settle();
    EXPECT_EQ(MusicStarts(), (std::vector<std::string>{"BGM/calm", "BGM/pulse", "BGM/pulse"}));
}

TEST_F(SoundTest, TheEffectsSwitchAppliesToTheEffectsSource) {
    SetUser(true, false, "calm");
    StartSound();
    Settle();
    // The stored switch is applied at start, before anyone calls SetActiveSFX.
    EXPECT_FALSE(sound->sfxSource.Enabled());
    sound->SetActiveSFX(true);
    EXPECT_TRUE(sound->sfxSource.Enabled());
    // No effect entries exist: a named one is silent.
    sound->PlaySFX(Vantel::SoundName::SFX_BUTTON_CLICK);
    EXPECT_EQ(device.StartsOn("SFX"), std::vector<std::string>{});
}

// A button's click effect goes through the music player it is given, which
// has no entry for it: silent, unlike the click of Sounds. The behaviour sits
// on a node of its own and lets go of the button when it goes.
TEST_F(SoundTest, ButtonSfxClicksThroughItsMusicPlayerAndLetsGoOfTheButton) {
    Fundamental::Sounds::Sounds sounds(StartSound());
    Settle();
    device.LoadClip("Click", std::vector<std::uint8_t>{1});
    device.Effect("Click").SetClip("Click");
    sounds._sources.push_back(&device.Effect("Click"));
    Engine::Node root("Root");
    auto& button = root.AddChild<Engine::Button>("Play");
    auto& holder = root.AddChild<Engine::Node>("Sfx");
    holder.AddComponent<Vantel::ButtonSFX>(*sound, &button);
    button.AddComponent<Fundamental::Sounds::AudioButton>(sounds, &button);

    device.starts.clear();
    button.OnPointerClick({});
    EXPECT_EQ(device.StartsOn("SFX"), std::vector<std::string>{});
    EXPECT_EQ(device.starts.size(), 1u) << "only the click of Sounds";

    EXPECT_EQ(button.OnClick().Count(), 2);
    holder.Destroy();
    EXPECT_EQ(button.OnClick().Count(), 1);
}

}  // namespace
}  // namespace SoundTest
