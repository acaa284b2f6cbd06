/*
 * Opens the sound settings dialog over a running music player, clicks its switches and rows, and
 * checks the outcome in up to three places: what the dialog shows, the record text in
 * MemoryStorage, and the starts noted by the recording device. Open does the wiring for most
 * tests, so the user record and the track list have to be prepared before it. Tracks load while
 * the run loop steps, which is why Settle stands between a click that starts a track and the
 * checks on it.
 */
#include "sound/SoundSettingDialog.h"

#include "LoopbackServer.h"
#include "SoundFixture.h"
#include "data/storage/MemoryStorage.h"
#include "sound/SoundSettingTemplate.h"
#include "analytics/AnalyticsFixtures.h"
#include "services/analytics/Analytics.h"

namespace SoundTest {
namespace {

using BrixoTest::LoopbackServer;
using BrixoTest::LoopbackSocket;
using Fundamental::Sounds::SoundBgmItem;
using Fundamental::Sounds::Sounds;
using Fundamental::Sounds::SoundSettingDialog;

// The dialog as the game builds it, opened over a running music player.
class SoundSettingDialogTest : public SoundFixture {
protected:
    // Pass waitForRows as false when a row's download is not going to finish, since the wait at
    // the end lasts until no shown row is loading.
    void Open(const std::string& remoteUrl = "", bool waitForRows = true) {
        // A fresh store for each opening, so Stored() shows only what was saved from here on;
        // SetUser alone changes the record in memory.
        storage = std::make_shared<Fundamental::MemoryStorage>();
        Fundamental::Data::SetStorage(storage);
        Fundamental::Data::Get<Games::AssetsConfig>()->RemoteUrl = remoteUrl;
        StartSound();
        Settle();
        root = Fundamental::Sounds::SoundSettingTemplate::Make(run->loop.Tweens(), run->loop.Routines(), sounds);
        dialog = root->GetComponent<SoundSettingDialog>();
        dialog->OnShow({});
        Settle();
        // Settle waits for the music player only; the rows fetch their tracks on their own and
        // need this second wait.
        if (waitForRows) run->StepUntil([this] { return !AnyRowLoading(); });
    }
    // RowAt can give null for a row that is not on show; such rows are skipped and do not count as
    // loading.
    bool AnyRowLoading() const {
        for (int i = 0; i < dialog->scrollView.Get()->RowCount(); ++i)
            if (Engine::Node* row = dialog->scrollView.Get()->RowAt(i))
                if (row->GetComponent<SoundBgmItem>()->downloading.Get()->ActiveSelf()) return true;
        return false;
    }
    // The dialog goes first, while sounds, the player and the run loop it was built with still
    // exist; the base destructor drops the player and the run after this body.
    ~SoundSettingDialogTest() override {
        root.reset();
        Fundamental::Data::SetStorage(nullptr);
    }
    SoundBgmItem& Row(int index) const {
        Engine::Node* row = dialog->scrollView.Get()->RowAt(index);
        EXPECT_TRUE(row) << "row " << index << " is not shown";
        return *row->GetComponent<SoundBgmItem>();
    }
    // What the row shows: "Calm on", "Night failed off", "Pulse loading off".
    std::string Shows(int index) const {
        // Both marks are added if both are active, so a row that is loading and failed at once
        // would not match any expected text.
        SoundBgmItem& row = Row(index);
        std::string state = row.nameLabel.Get()->GetText();
        if (row.downloading.Get()->ActiveSelf()) state += " loading";
        if (row.downloadFailed.Get()->ActiveSelf()) state += " failed";
        return state + (row.On() ? " on" : " off");
    }
    // The whole stored record as text, or an empty string when nothing has been saved; the tests
    // look for single fields in it.
    std::string Stored() const { return storage->GetString("Fundamental_Sounds_UserSound", ""); }
    void Click(Engine::Toggle& toggle) { toggle.OnPointerClick({}); }

    // Bound to the player that the fixture's constructor made. StartSound reuses that player, so
    // the reference holds as long as a test does not reset sound.
    Fundamental::Sounds::Sounds sounds{*sound};
    std::shared_ptr<Fundamental::MemoryStorage> storage;
    std::unique_ptr<Engine::Node> root;
    // Points into the tree owned by root and is valid only as long as root is.
    SoundSettingDialog* dialog = nullptr;
};

TEST_F(SoundSettingDialogTest, OpeningShowsTheRecordAndKeepsThePlayingTrackGoing) {
    SetUser(true, false, "calm");
    Open();
    EXPECT_FALSE(dialog->sfx.Get()->IsOn());
    EXPECT_TRUE(dialog->bgm.Get()->IsOn());
    EXPECT_EQ(dialog->selectedBGM.Get()->GetText(), "Calm");
    // The hidden finish piece is not offered.
    ASSERT_EQ(dialog->displayItems.size(), 3u);
    EXPECT_EQ(dialog->scrollView.Get()->RowCount(), 3);
    // Opening stores the selection, and does not restart what plays.
    EXPECT_NE(Stored().find("\"bgmSelected\":\"calm\""), std::string::npos) << Stored();
    EXPECT_EQ(MusicStarts(), std::vector<std::string>{"BGM/calm"});
}

// A track's name comes with the configuration: shown cut to 200 code points.
TEST_F(SoundSettingDialogTest, AMegabyteTrackNameIsShownCut) {
    std::string huge;
    // 262144 repeats of three bytes make 786432 bytes.
    for (int i = 0; i < (1 << 18); ++i) huge += "n\xc3\xa9";  // "né", three bytes
    Fundamental::Data::Get<Vantel::BGMConfig>()->items->at(0).name = huge;
    Open();
    // Each "né" is two code points in three bytes, so 200 code points take 300 bytes. A cut at 200
    // bytes would fall inside an "é", as 200 is 66 * 3 + 2.
    const std::string cut = huge.substr(0, 300);  // 100 times "né"
    EXPECT_EQ(Row(0).nameLabel.Get()->GetText(), cut);
    EXPECT_EQ(dialog->selectedBGM.Get()->GetText(), cut);
}

TEST_F(SoundSettingDialogTest, RowsFetchTheirTracksAndShowWhichCannotBeHad) {
    LoopbackServer server({{"/music/pulse.zip", LoopbackServer::Answer("200 OK", BrixoTest::ZipMaker::MakeText(
                                                                                     {{"pulse.ogg", "served"}}))}});
    // Pulse is only on the server here, Night nowhere.
    std::filesystem::remove(Assets() / "music/pulse.zip");
    Open(server.Url("/"));
    EXPECT_EQ(Shows(0), "Calm on");
    EXPECT_EQ(Shows(1), "Pulse off");
    EXPECT_EQ(Shows(2), "Night failed off");
    EXPECT_EQ(dynamic_cast<Engine::Text&>(*Row(2).downloadFailed.Get()).GetText(), "downloads when online")
        << "not an error";
    EXPECT_TRUE(std::filesystem::exists(Downloaded("music/pulse.zip")));
    // A failed track cannot be picked.
    Click(*Row(2).Toggle());
    EXPECT_EQ(Shows(2), "Night failed off");
    EXPECT_EQ(User()->bgmSelected, "calm");
}

TEST_F(SoundSettingDialogTest, ARowShowsItIsLoadingUntilItsTrackArrives) {
    std::filesystem::remove(Assets() / "music/pulse.zip");
    LoopbackSocket silent;  // takes the connection, never answers
    silent.Listen();
    // Without the false, Open would wait for a row that stays loading. The player still settles,
    // as its own track "calm" is packaged.
    Open(silent.Url("/"), false);
    EXPECT_EQ(Shows(1), "Pulse loading off");
    EXPECT_FALSE(Row(1).Toggle()->Interactable());
}

TEST_F(SoundSettingDialogTest, PickingATrackPlaysItStoresItAndLeavesOneRowChosen) {
    Open();
    Click(*Row(1).Toggle());
    Settle();
    EXPECT_EQ(User()->bgmSelected, "pulse");
    EXPECT_NE(Stored().find("\"bgmSelected\":\"pulse\""), std::string::npos) << Stored();
    EXPECT_EQ(dialog->selectedBGM.Get()->GetText(), "Pulse");
    EXPECT_EQ(Shows(0), "Calm off");
    EXPECT_EQ(Shows(1), "Pulse on");
    EXPECT_EQ(MusicStarts(), (std::vector<std::string>{"BGM/calm", "BGM/pulse"}));
    // Tapping the chosen track again keeps it chosen and playing.
    Click(*Row(1).Toggle());
    // Gives an unwanted restart time to show up before the starts are counted.
    Settle();
    EXPECT_EQ(Shows(1), "Pulse on");
    EXPECT_EQ(MusicStarts().size(), 2u);
}

TEST_F(SoundSettingDialogTest, TheSwitchesStoreTheirValueAndMusicComesBackFromItsStart) {
    Open();
    Click(*dialog->bgm.Get());
    EXPECT_FALSE(User()->enableBGM);
    EXPECT_NE(Stored().find("\"enableBGM\":false"), std::string::npos) << Stored();
    // Music stops within the click, so no Settle is needed here; coming back on does need one
    // before the start is recorded.
    EXPECT_FALSE(sound->bgmSource.IsPlaying());
    Click(*dialog->bgm.Get());
    Settle();
    EXPECT_EQ(MusicStarts(), (std::vector<std::string>{"BGM/calm", "BGM/calm"}));
    Click(*dialog->sfx.Get());
    EXPECT_FALSE(User()->enableSFX);
    EXPECT_FALSE(sound->sfxSource.Enabled());
    EXPECT_NE(Stored().find("\"enableSFX\":false"), std::string::npos) << Stored();
}

// "Playing <track>" shows only while music is on: with it off nothing plays.
TEST_F(SoundSettingDialogTest, ThePlayingTrackShowsOnlyWhileMusicIsOn) {
    // Returns whether the label is visible and checks on the way that the track name agrees.
    // ActiveInHierarchy also counts a hidden parent, which ActiveSelf would miss.
    const auto playingShown = [this] {
        const bool label = root->FindAs<Engine::Text>("NowPlayingLabel")->ActiveInHierarchy();
        EXPECT_EQ(dialog->selectedBGM.Get()->ActiveInHierarchy(), label) << "the label and the track go together";
        return label;
    };
    SetUser(false, true, "calm");
    Open();
    EXPECT_FALSE(dialog->bgm.Get()->IsOn());
    EXPECT_FALSE(playingShown()) << "music off: nothing is playing";
    Click(*dialog->bgm.Get());
    EXPECT_TRUE(playingShown());
    EXPECT_EQ(dialog->selectedBGM.Get()->GetText(), "Calm");
    Click(*dialog->bgm.Get());
    EXPECT_FALSE(playingShown());
}

// The effects switch reports each real change as "change_sound"; the music
// switch and setting what is stored already report nothing.
TEST_F(SoundSettingDialogTest, TheEffectsSwitchLogsEachChangeOfSound) {
    std::vector<std::string> logged;
    Fundamental::Analytics analytics;
    analytics.analytises.push_back(std::make_unique<BrixoTest::RecordingBackend>("a", logged));
    // Repeats the steps of Open by hand, because Open hands no analytics to Make.
    storage = std::make_shared<Fundamental::MemoryStorage>();
    Fundamental::Data::SetStorage(storage);
    StartSound();
    Settle();
    root =
        Fundamental::Sounds::SoundSettingTemplate::Make(run->loop.Tweens(), run->loop.Routines(), sounds, &analytics);
    dialog = root->GetComponent<SoundSettingDialog>();
    dialog->OnShow({});
    Settle();
    Click(*dialog->sfx.Get());
    Click(*dialog->bgm.Get());
    Click(*dialog->sfx.Get());
    // The two clicks above went off and on again, so this sets the value the switch already has
    // and must add no third event.
    dialog->sfx.Get()->SetIsOn(true);
    EXPECT_EQ(logged, (std::vector<std::string>{"a event change_sound fx=off", "a event change_sound fx=on"}));
}

// A switch clicks as the effects are once it has been stored: switching
// effects off is silent, switching them on is heard, and so is music.
TEST_F(SoundSettingDialogTest, TheSwitchesClickWithTheEffectsTheyLeave) {
    Open();
    // The click needs a clip and a source known to sounds before the device can record a start for
    // it.
    device.LoadClip(Sounds::CLICK, std::vector<std::uint8_t>{1});
    device.Effect(Sounds::CLICK).SetClip(Sounds::CLICK);
    sounds._sources.push_back(&device.Effect(Sounds::CLICK));
    // The order matters, as each press starts from the state the one before it left: effects go
    // off and on, and are on again when the music switch is pressed.
    const struct {
        const char* press;
        bool clicked;
    } cases[] = {{"effects off", false}, {"effects on", true}, {"music off", true}, {"music on", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        // Drops the starts of earlier presses, so the count below covers this press alone.
        device.starts.clear();
        Click(*(std::string(c.press).starts_with("effects") ? dialog->sfx : dialog->bgm).Get());
        EXPECT_EQ(device.StartsOn(Sounds::CLICK).size(), c.clicked ? 1u : 0u);
    }
}

}  // namespace
}  // namespace SoundTest
