#include "app/ThemedWindows.h"

#include <gtest/gtest.h>

#include "data/Data.h"
#include "data/records/UserBlocks.h"
#include "data/storage/MemoryStorage.h"
#include "engine/FrameLoop.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sound/SoundSettingTemplate.h"
#include "sound/Sound.h"
#include "sound/Sounds.h"
#include "view/theme/ThemeAsset.h"
#include "view/theme/ThemeSystem.h"

namespace AppTest {
namespace {

using Blocks::ThemeAsset;
using Blocks::ThemeEnum;

bool Near(Engine::Color a, Engine::Color b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f &&
           std::abs(a.a - b.a) < 0.01f;
}

// The real sound settings window at night, dressed the way the game does,
// its list making rows long after the window was dressed.
struct ThemedWindowsTest : testing::Test {
    ThemedWindowsTest() {
        Fundamental::Data::SetStorage(std::make_shared<Fundamental::MemoryStorage>());
        Fundamental::Data::Reset();
        Fundamental::Data::Get<Blocks::UserBlocks>()->themeSelected = 1;
        themes.Start();
        Frames(2);
        root = Fundamental::Sounds::SoundSettingTemplate::Make(loop.Tweens(), loop.Routines(), sounds);
        App::ThemedWindows::DressSoundSettings(themes, *root);
        list = root->FindAs<Engine::ScrollList>("Tracks");
    }
    ~ThemedWindowsTest() override {
        root.reset();
        Fundamental::Data::SetStorage(nullptr);
        Fundamental::Data::Reset();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.Step(1 / 60.f);
    }
    // Every row made so far has the theme's colours: card, ink, the muted
    // "downloads when online".
    void ExpectRowsIn(const ThemeAsset& theme, Engine::Color muted) {
        const Engine::Color card = theme.GetItem(ThemeEnum::Lose_Preview_Board)->color;
        const Engine::Color ink = theme.GetItem(ThemeEnum::Game_Score)->color;
        int rows = 0;
        for (int i = 0; i < list->Content().ChildCount(); ++i) {
            auto* row = dynamic_cast<Engine::Image*>(&list->Content().ChildAt(i));
            ASSERT_NE(row, nullptr);
            SCOPED_TRACE("row " + std::to_string(i));
            EXPECT_TRUE(Near(row->GetColor(), card));
            EXPECT_TRUE(Near(row->FindAs<Engine::Text>("Name")->GetColor(), ink));
            EXPECT_TRUE(Near(row->FindAs<Engine::Text>("Downloading")->GetColor(), ink));
            EXPECT_TRUE(Near(row->FindAs<Engine::Text>("DownloadFailed")->GetColor(), muted));
            ++rows;
        }
        EXPECT_EQ(rows, list->CreatedRows());
    }

    Engine::FrameLoop loop;
    Blocks::ThemeSystem themes{loop, ThemeAsset::Defaults(), nullptr};
    Engine::NullAudioDevice device;
    Vantel::Sound player{device, [] { return false; }, loop.Routines()};
    Fundamental::Sounds::Sounds sounds{player};
    std::unique_ptr<Engine::Node> root;
    Engine::ScrollList* list = nullptr;
    const Engine::Color nightMuted = Engine::Color::FromBytes(0xA9, 0xB4, 0xC2);
    const Engine::Color dayMuted = Engine::Color::FromBytes(0x4A, 0x50, 0x62);
};

TEST_F(ThemedWindowsTest, TrackRowsMadeWhileTheListScrollsTakeTheThemeAndFollowItsChanges) {
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(themes.Asset()->name, ThemeAsset::NIGHT);
    list->SetRowCount(12);
    const int shown = list->CreatedRows();
    ASSERT_GT(shown, 0);
    ExpectRowsIn(ThemeAsset::Night(), nightMuted);
    // Scrolling to the end makes the rows that come into view.
    for (int step = 0; step < 20; ++step) list->SetScrollOffset(list->ScrollOffset() + 60);
    ASSERT_GT(list->CreatedRows(), shown);
    ExpectRowsIn(ThemeAsset::Night(), nightMuted);

    // The player switches to day with the dialog open: every row follows,
    // spare ones too, once the fade is over.
    themes.NextTheme();
    ASSERT_EQ(themes.Asset()->name, ThemeAsset::DAY);
    Frames(30);
    ExpectRowsIn(ThemeAsset::Day(), dayMuted);
    list->SetScrollOffset(0);
    ExpectRowsIn(ThemeAsset::Day(), dayMuted);
}

}  // namespace
}  // namespace AppTest
