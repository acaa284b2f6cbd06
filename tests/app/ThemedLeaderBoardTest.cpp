#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "app/ThemedWindows.h"
#include "data/records/UserBlocks.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "services/leaderboard/LeaderBoardTemplates.h"
#include "services/leaderboard/LeaderBoardView.h"
#include "services/leaderboard/RankItem.h"
#include "view/theme/ThemeAsset.h"
#include "view/theme/ThemeSystem.h"

namespace AppTest {
namespace {

using Blocks::ThemeAsset;
using Blocks::ThemeEnum;
using Engine::Color;

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f &&
           std::abs(a.a - b.a) < 0.01f;
}

struct RowColors {
    Color even, odd, mine, ink, muted;
};

RowColors ColorsOf(const ThemeAsset& theme, Color mine, Color muted) {
    return {theme.GetItem(ThemeEnum::Lose_Preview_Board)->color, theme.GetItem(ThemeEnum::Lose_Background)->color, mine,
            theme.GetItem(ThemeEnum::Game_Score)->color, muted};
}

// The real leaderboard window at night over a real score server with more
// players than fit, dressed the way the game does; its list makes rows
// as the answers come and as it scrolls, long after the window was dressed.
struct ThemedLeaderBoardTest : BrixoTest::OnlineFixture {
    ThemedLeaderBoardTest() {
        for (int i = 0; i < 14; ++i) Report("Player" + std::to_string(i), 2000 - 100 * i);
        EXPECT_TRUE(SignIn());
        server.PutVerified(Fundamental::Data::Get<Fundamental::Authen::UserAuthen>()->playerId, "classic", 1250, "g");
        Fundamental::Data::Get<Blocks::UserBlocks>()->themeSelected = 1;
        themes.Start();
        Frames(2);
        root = Fundamental::LeaderBoardTemplates::MakeLeaderBoardDialog(loop.Tweens(), *leaderBoards);
        App::ThemedWindows::DressLeaderBoard(themes, *root);
        view = root->GetComponent<Fundamental::LeaderBoardView>();
        list = view->parts.scrollView;
    }
    ~ThemedLeaderBoardTest() override { root.reset(); }

    void Report(const std::string& name, int score) {
        httplib::Client client("127.0.0.1", server.port);
        const auto made = client.Post("/v1/players", nlohmann::json{{"name", name}}.dump(), "application/json");
        ASSERT_TRUE(made);
        server.PutVerified(nlohmann::json::parse(made->body)["playerId"].get<std::string>(), "classic", score, "g");
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.Step(1 / 60.f);
    }

    // The mode and period selectors: a card of the theme with its ink, and
    // a chevron that says they open.
    void ExpectSelectorsIn(bool night) {
        for (Engine::Dropdown* selector : {view->parts.drMode, view->parts.drLifeTime}) {
            ASSERT_TRUE(selector);
            SCOPED_TRACE(selector->Name());
            const float card = Luminance(selector->GetColor());
            const float ink = Luminance(selector->Caption().GetColor());
            EXPECT_TRUE(night ? card < 0.3f && ink > 0.7f : card > 0.9f && ink < 0.3f) << card << " " << ink;
            EXPECT_TRUE(selector->Chevron().ActiveInHierarchy());
            EXPECT_FALSE(selector->Chevron().GetText().empty());
            const float chevron = Luminance(selector->Chevron().GetColor());
            EXPECT_TRUE(night ? chevron > 0.5f : chevron < 0.4f) << chevron;
            // The open list takes the selector's colours; its chosen row stands apart but stays of the theme.
            selector->Open();
            ASSERT_TRUE(selector->List());
            for (int i = 0; i < selector->List()->ChildCount(); ++i) {
                auto* item = dynamic_cast<Engine::Image*>(&selector->List()->ChildAt(i));
                ASSERT_TRUE(item);
                const float row = Luminance(item->GetColor());
                EXPECT_TRUE(night ? row < 0.4f : row > 0.75f) << "item " << i << ": " << row;
            }
            selector->Close();
        }
    }
    static float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

    // One row, whichever backdrop and texts it shows now.
    void ExpectRow(Engine::Node& row, const RowColors& c) {
        EXPECT_TRUE(Near(row.FindAs<Engine::Image>("Even")->GetColor(), c.even));
        EXPECT_TRUE(Near(row.FindAs<Engine::Image>("Odd")->GetColor(), c.odd));
        EXPECT_TRUE(Near(row.FindAs<Engine::Image>("UserRank")->GetColor(), c.mine));
        EXPECT_TRUE(Near(row.FindAs<Engine::Text>("Rank/TxtUserName")->GetColor(), c.ink));
        EXPECT_TRUE(Near(row.FindAs<Engine::Text>("Rank/TxtScore")->GetColor(), c.ink));
        EXPECT_TRUE(Near(row.FindAs<Engine::Text>("Rank/TxtRank")->GetColor(), c.muted));
        EXPECT_TRUE(Near(row.FindAs<Engine::Text>("Loading")->GetColor(), c.muted));
        // The medals are light on both themes: their numbers stay dark.
        EXPECT_TRUE(Near(row.FindAs<Engine::Text>("Rank/RankIcon1/Number")->GetColor(), medalInk));
    }
    // The list, every row it made so far and the pinned one.
    void ExpectRowsIn(const RowColors& c) {
        EXPECT_TRUE(Near(list->GetColor(), c.odd));
        for (int i = 0; i < list->Content().ChildCount(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            ExpectRow(list->Content().ChildAt(i), c);
        }
        SCOPED_TRACE("the player's own row");
        ExpectRow(view->parts.userRank->GetNode(), c);
    }

    Blocks::ThemeSystem themes{loop, ThemeAsset::Defaults(), nullptr};
    std::unique_ptr<Engine::Node> root;
    Fundamental::LeaderBoardView* view = nullptr;
    Engine::ScrollList* list = nullptr;
    const Color medalInk = Color::FromBytes(0x22, 0x27, 0x36);
    const RowColors night =
        ColorsOf(ThemeAsset::Night(), Color::FromBytes(0x2E, 0x48, 0x6E), Color::FromBytes(0xA9, 0xB4, 0xC2));
    const RowColors day =
        ColorsOf(ThemeAsset::Day(), Color::FromBytes(0xD6, 0xE4, 0xFF), Color::FromBytes(0x4A, 0x50, 0x62));
};

TEST_F(ThemedLeaderBoardTest, RankRowsMadeAsTheListFillsAndScrollsTakeTheThemeAndFollowItsChanges) {
    ASSERT_EQ(themes.Asset()->name, ThemeAsset::NIGHT);
    view->Setup("classic", "weekly");
    ASSERT_TRUE(StepUntil([&] { return view->CurrentView && view->CurrentView->IsGetAll; }));
    Settle();
    const int shown = list->CreatedRows();
    ASSERT_GT(shown, 0);
    ASSERT_TRUE(view->parts.userRank->parts.userRank->ActiveSelf());  // the pinned row shows its own backdrop
    ExpectRowsIn(night);
    ExpectSelectorsIn(true);

    // Scrolling to the end makes the rows that come into view.
    for (int step = 0; step < 30; ++step) list->SetScrollOffset(list->ScrollOffset() + 60);
    Settle();
    ASSERT_GT(list->CreatedRows(), shown);
    ExpectRowsIn(night);

    // The player switches to day with the dialog open: every row follows,
    // spare ones too, once the fade is over.
    themes.NextTheme();
    ASSERT_EQ(themes.Asset()->name, ThemeAsset::DAY);
    Frames(30);
    ExpectRowsIn(day);
    ExpectSelectorsIn(false);
    list->SetScrollOffset(0);
    ExpectRowsIn(day);
}

}  // namespace
}  // namespace AppTest
