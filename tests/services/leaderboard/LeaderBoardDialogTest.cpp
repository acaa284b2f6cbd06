/*
 * Drives the leaderboard and name dialogs in a headless window root, with the real score service
 * or a scripted one behind them. A test puts scores on the server, opens a dialog through
 * ShowSettled, steps the loop until the board's loader has finished or failed, and reads the rows
 * back as short texts. The name tests type into the dialog and compare three places: the field,
 * the local record and the service. The status rule and the rows are also checked on their own,
 * from tables of cases. Since loading and window transitions take several steps, the tests wait
 * for a state before they look at it.
 */
#include "LoopbackServer.h"
#include "OnlineFixture.h"
#include "data/records/UserAuthen.h"
#include "data/records/UserBlocks.h"
#include "game/flow/BrixoGame.h"

#include "engine/Container.h"
#include "engine/ui/Scene.h"
#include "engine/ui/TemplateRegistry.h"
#include "gui/GUI.h"
#include "gui/GroupDialog.h"
#include "gui/WindowRoot.h"
#include "gui/windows/ConfirmDialog.h"
#include "gui/windows/EditNameDialogBase.h"
#include "gui/windows/LeaderBoardDialogBase.h"
#include "gui/windows/WatchGameWindowBase.h"
#include "gui/windows/WindowTemplates.h"
#include "services/authen/AuthenPlayerName.h"
#include "services/authen/BlackListSubSystem.h"
#include "services/authen/EditNameDialog.h"
#include "services/leaderboard/LeaderBoardDialog.h"
#include "services/leaderboard/LeaderBoardStatus.h"
#include "services/leaderboard/LeaderBoardTemplates.h"
#include "services/leaderboard/RankItem.h"

using Fundamental::Data;
using Fundamental::RankingModel;
using Fundamental::RankItem;
namespace GUI = Fundamental::GUI;

namespace {

// The dialogs in a headless window root, over the services of the fixture.
class LeaderBoardDialogTest : public BrixoTest::OnlineFixture {
protected:
    // The two dialogs under test are registered after the general templates, with makers that hand
    // them the fixture's services. The makers read leaderBoards and authen when a window is made,
    // so a dialog opened after a Restart gets the current ones.
    LeaderBoardDialogTest() {
        GUI::WindowTemplates::RegisterAll(templates, loop.Tweens());
        templates.Register(GUI::Resources::FindMeta<GUI::LeaderBoardDialogBase>().path, [this] {
            return Fundamental::LeaderBoardTemplates::MakeLeaderBoardDialog(loop.Tweens(), *leaderBoards);
        });
        templates.Register(GUI::Resources::FindMeta<GUI::EditNameDialogBase>().path, [this] {
            return Fundamental::LeaderBoardTemplates::MakeEditNameDialog(loop.Tweens(), *authen);
        });
        // A short word list of the test's own. "class" contains "ass", so the white list is what
        // lets "Classic Ace" through. Build comes before Init, which takes the finished lists.
        Fundamental::Authen::BlackListAsset words;
        words.rawBlacklist = R"(["bad","ass"])";
        words.rawWhiteList = R"(["class"])";
        words.Build();
        Fundamental::Authen::BlackListSubSystem(words).Init();
    }

    // Waits twice: first until the window exists, then until its transition is over. The reference
    // is good only while that window stays open.
    template <class T>
    T& ShowSettled(GUI::WindowArgs args = {}) {
        auto builder = gui.Show<T>(std::move(args));
        EXPECT_TRUE(StepUntil([&] { return builder->Window() != nullptr; }));
        StepUntil([&] { return !gui.FindGroup<GUI::GroupDialog>()->InTransition(); });
        return *builder->Window();
    }

    // The texts of the visible rows: "rank name score", a medal as "#n".
    std::vector<std::string> VisibleRows(Fundamental::LeaderBoardView& view) {
        std::vector<std::string> rows;
        for (int i = 0; i < view.parts.scrollView->RowCount(); ++i) {
            Engine::Node* row = view.parts.scrollView->RowAt(i);
            // Rows beyond the visible part have no node, so the list ends at the first gap.
            if (!row) break;
            rows.push_back(Describe(*row->GetComponent<RankItem>()));
        }
        return rows;
    }
    static std::string Describe(const RankItem& item) {
        if (item.parts.goLoading->ActiveSelf()) return "loading";
        std::string rank = item.parts.txtRank->ActiveSelf() ? item.parts.txtRank->GetText() : "";
        // The medals are added to whatever the rank text shows, so a row with both would read
        // "1#1". An exact match with "#1 Mira 900" therefore also proves that the number is hidden
        // and no second medal is lit.
        for (std::size_t i = 0; i < item.parts.rankIcons.size(); ++i)
            if (item.parts.rankIcons[i]->ActiveSelf()) rank += "#" + std::to_string(i + 1);
        return rank + " " + item.parts.txtUserName->GetText() + " " + item.parts.txtScore->GetText();
    }

    // Makes another player over HTTP and puts a score straight onto the verified board, with no
    // game played. The game's own account is not touched.
    void Report(const std::string& name, int score) {
        httplib::Client client("127.0.0.1", server.port);
        // The answer to this request is the only place where the new player's id can be read.
        auto made = nlohmann::json::parse(
            client.Post("/v1/players", nlohmann::json{{"name", name}}.dump(), "application/json")->body);
        server.PutVerified(made["playerId"].get<std::string>(), "classic", score, "g");
    }

    Engine::Scene scene{loop};
    Engine::Container container;
    Engine::TemplateRegistry templates{loop};
    // Built from the three members above it, so it must stay declared after them: members are
    // initialised in the order they are declared.
    GUI::GUI& gui = GUI::WindowRoot::Create(scene.Root(), scene, container, templates);
};

TEST_F(LeaderBoardDialogTest, RowsComeFromTheServiceWithMedalsAndThePlayersOwnRowPinned) {
    Report("Mira", 900);
    Report("", 800);
    Report("Olu", 700);
    Report("Lena", 600);
    ASSERT_TRUE(SignIn());
    // Needs the sign-in above, which gives the record its player id. 650 falls between 700 and
    // 600, so the player's row comes fourth, the first place without a medal.
    server.PutVerified(Fundamental::Data::Get<Fundamental::Authen::UserAuthen>()->playerId, "classic", 650, "g");

    auto& dialog = dynamic_cast<Fundamental::LeaderBoardDialog&>(
        ShowSettled<GUI::LeaderBoardDialogBase>({GUI::LeaderBoardDialogBase::Argument{.mode = "classic"}}));
    auto& view = *dialog.leaderBoardView;
    // CurrentView is checked first, as it may still be null in the first steps.
    ASSERT_TRUE(StepUntil([&] { return view.CurrentView && view.CurrentView->IsGetAll; }));
    Settle();
    EXPECT_EQ(view.lifeTime, "weekly");  // the dialog's default period
    // The player without a name is shown as "Guest", and the player's own row as "You".
    EXPECT_EQ(VisibleRows(view),
              (std::vector<std::string>{"#1 Mira 900", "#2 Guest 800", "#3 Olu 700", "4 You 650", "5 Lena 600"}));
    EXPECT_EQ(Describe(*view.parts.userRank), "4 You 650");
    EXPECT_FALSE(view.parts.status->ActiveSelf());

    // Another period from its drop-down: a fresh loader for that key.
    view.parts.drLifeTime->SetValue(2);  // "All time"
    // The loader's key is the mode and the period joined by an underscore.
    EXPECT_EQ(view.CurrentView->leaderBoardId, "classic_alltime");
    ASSERT_TRUE(StepUntil([&] { return view.CurrentView->IsGetAll; }));
    Settle();
    EXPECT_EQ(VisibleRows(view).size(), 5u);
}

TEST_F(LeaderBoardDialogTest, RowsWithoutDataShowDashesAndOnlyTheRightMedal) {
    auto& dialog = dynamic_cast<Fundamental::LeaderBoardDialog&>(
        ShowSettled<GUI::LeaderBoardDialogBase>({GUI::LeaderBoardDialogBase::Argument{.mode = "bomb"}}));
    // The pinned row serves as a bench here: Setup is called on it directly, so the cases need no
    // scores on the server.
    RankItem& item = *dialog.leaderBoardView->parts.userRank;
    // A row holds id, name, score and rank. Ranks 1 to 3 become medals, and 4 and up are digits.
    // Rank -1 and a missing row give dashes, while rank 0 still shows "0". Scores of 0 and -4 both
    // give dashes.
    const struct {
        std::optional<RankingModel> row;
        bool mine;
        const char* shown;
    } cases[] = {
        {std::nullopt, false, "--- Guest ---"},
        {std::nullopt, true, "--- You ---"},
        {RankingModel{"a", "Ann", 10, 1}, false, "#1 Ann 10"},
        {RankingModel{"a", "", 0, 0}, false, "0 Guest ---"},
        {RankingModel{"a", "Bo", -4, -1}, true, "--- Bo ---"},
        {RankingModel{"a", "Cy", 5, 3}, false, "#3 Cy 5"},
        {RankingModel{"a", "Di", 5, 4}, false, "4 Di 5"},
    };
    for (const auto& c : cases) {
        // The same item is set up again for each case, so a medal or marker left over from the
        // case before would show.
        item.Setup(c.row, c.mine, true);
        EXPECT_EQ(Describe(item), c.shown);
        EXPECT_EQ(item.parts.userRank->ActiveSelf(), c.mine) << c.shown;
    }
}

TEST_F(LeaderBoardDialogTest, TheStatusLineSaysWhereThePlayersScoresAreAndNeverNoScoresAfterAGame) {
    using Status = Fundamental::LeaderBoardStatus;
    // Away, before any game: the away line alone.
    Restart(false);
    {
        auto& dialog = dynamic_cast<Fundamental::LeaderBoardDialog&>(
            ShowSettled<GUI::LeaderBoardDialogBase>({GUI::LeaderBoardDialogBase::Argument{.mode = "classic"}}));
        auto& view = *dialog.leaderBoardView;
        // The board has to fail first; until then the dialog is loading and has no status line to
        // show.
        ASSERT_TRUE(StepUntil([&] { return view.CurrentView && view.CurrentView->IsError; }));
        EXPECT_TRUE(view.parts.status->ActiveSelf());
        EXPECT_EQ(view.parts.status->GetText(), Status::AWAY);
        dialog.Close();
        // The old dialog must be gone before the next is opened, or the next check could meet it
        // on its way out.
        StepUntil([&] { return !gui.FindGroup<GUI::GroupDialog>()->InTransition(); });
    }
    // Away after a game: the player's own row from this computer, marked.
    leaderBoards->SubmitGame("classic", 40, Blocks::BrixoGame{});
    // No game scene runs here to record the best score, so it is written and saved by hand.
    Data::Get<Blocks::UserBlocks>()->SetHightScore("classic", 40);
    Data::Save(*Data::Get<Blocks::UserBlocks>());
    {
        auto& dialog = dynamic_cast<Fundamental::LeaderBoardDialog&>(
            ShowSettled<GUI::LeaderBoardDialogBase>({GUI::LeaderBoardDialogBase::Argument{.mode = "classic"}}));
        auto& view = *dialog.leaderBoardView;
        ASSERT_TRUE(StepUntil([&] { return view.CurrentView && view.CurrentView->IsError; }));
        EXPECT_EQ(view.parts.status->GetText(), Status::AWAY);
        // Dashes for the rank, because a score that has not been sent has no place on the board
        // yet.
        EXPECT_EQ(Describe(*view.parts.userRank), "--- You (not sent yet) 40");
        dialog.Close();
        StepUntil([&] { return !gui.FindGroup<GUI::GroupDialog>()->InTransition(); });
    }
    // Back, the game sent unverified: its row and why, not "No scores yet".
    Restart(true);
    ASSERT_TRUE(SignIn());
    // While the report is still waiting the line would speak of sending, so the list has to be
    // empty before the dialog opens.
    ASSERT_TRUE(StepUntil([&] { return Pending().empty(); }));
    auto& dialog = dynamic_cast<Fundamental::LeaderBoardDialog&>(
        ShowSettled<GUI::LeaderBoardDialogBase>({GUI::LeaderBoardDialogBase::Argument{.mode = "classic"}}));
    auto& view = *dialog.leaderBoardView;
    ASSERT_TRUE(StepUntil([&] { return view.CurrentView && view.CurrentView->IsGetAll; }));
    Settle();
    EXPECT_EQ(view.parts.status->GetText(), Status::UNVERIFIED);
    // The service's unverified row, or this computer's when that lookup did not answer.
    const std::string pinned = Describe(*view.parts.userRank);
    EXPECT_TRUE(pinned == "#1 You 40" || pinned == "--- You 40") << pinned;
}

TEST(LeaderBoardStatusTest, OneRuleForTheLineAndThePinnedRow) {
    using Status = Fundamental::LeaderBoardStatus;
    // `mine` stands for the verified row, 70 points at rank 3, and `apart` for the unverified one,
    // 40 points at rank 1. Their different numbers show which row was picked.
    const RankingModel mine{"me", "Ada", 70, 3}, apart{"me", "Ada", 40, 1};
    // Three local states: no game yet, a best score of 40, and the same with a better game of 55
    // still waiting to be sent.
    const Status::Local never{"Ada", 0, std::nullopt, false}, played{"Ada", 40, std::nullopt, true},
        waiting{"Ada", 40, 55, true};
    const auto away = [] {
        Status::Board board;
        board.away = true;
        return board;
    };
    // A board that did answer. The defaults leave out both rows and the error, so a case names
    // just what it needs.
    const auto answered = [](bool empty, std::optional<RankingModel> verified = std::nullopt,
                             std::optional<RankingModel> unverified = std::nullopt, std::string error = "") {
        Status::Board board;
        board.empty = empty;
        board.verified = std::move(verified);
        board.unverified = std::move(unverified);
        board.error = std::move(error);
        return board;
    };
    Status::Board loading;
    loading.loading = true;
    // The cases fix which fact wins. A verified row silences the line. Waiting games come before
    // the unverified notice. An error shows its own text and no row, even for a player with a
    // score, and loading shows neither. Rank -1 stands for no rank. With a best of 40 and 55
    // waiting, the row shows 55.
    const struct {
        const char* what;
        Status::Board board;
        Status::Local local;
        std::string text;
        std::string row;  // "name score rank", "" for none
    } cases[] = {
        {"away, never played", away(), never, Status::AWAY, ""},
        {"away, played", away(), played, Status::AWAY, "Ada (not sent yet) 40 -1"},
        {"away, a better game waits", away(), waiting, Status::AWAY, "Ada (not sent yet) 55 -1"},
        {"on the board", answered(false, mine), played, "", "Ada 70 3"},
        {"games still on their way", answered(false), waiting, Status::SENDING, "Ada (not sent yet) 55 -1"},
        {"only unverified", answered(false, std::nullopt, apart), played, Status::UNVERIFIED, "Ada 40 1"},
        {"played, no row anywhere", answered(true), played, Status::UNVERIFIED, "Ada 40 -1"},
        {"an empty board, never played", answered(true), never, Status::NO_SCORES, ""},
        {"another failure says itself", answered(true, std::nullopt, std::nullopt, "503 busy"), played, "503 busy", ""},
        {"loading", loading, played, "", ""},
    };
    for (const auto& c : cases) {
        const auto shown = Status::Of(c.board, c.local);
        EXPECT_EQ(shown.text, c.text) << c.what;
        // Flattens the row to text, so a missing row and a wrong one are caught by the same
        // comparison.
        const std::string row = shown.row ? shown.row->userName + " " + std::to_string(shown.row->score) + " " +
                                                std::to_string(shown.row->rank)
                                          : "";
        EXPECT_EQ(row, c.row) << c.what;
    }
}

TEST_F(LeaderBoardDialogTest, WithTheServiceAwayTheDialogSaysItsScoresAreKeptAndTryAgainLoadsTheBoardOnceItIsBack) {
    Restart(false);
    // Works although the game is cut off: Report talks to the server's port directly, and the
    // server keeps running.
    Report("Mira", 900);
    auto& dialog = dynamic_cast<Fundamental::LeaderBoardDialog&>(
        ShowSettled<GUI::LeaderBoardDialogBase>({GUI::LeaderBoardDialogBase::Argument{.mode = "classic"}}));
    auto& view = *dialog.leaderBoardView;
    ASSERT_TRUE(StepUntil([&] { return view.CurrentView && view.CurrentView->IsError; }));
    EXPECT_TRUE(view.parts.status->ActiveSelf());
    EXPECT_EQ(view.parts.status->GetText(), "Can't reach the leaderboard. Your scores are kept and sent later.");
    // The button and the spinner take turns: the button shows after a failure, the spinner while a
    // load is under way.
    EXPECT_TRUE(view.parts.tryAgain->ActiveSelf());
    EXPECT_FALSE(view.parts.spinner->ActiveSelf());

    // The service is back: Try again signs in, turning the spinner, then shows the board.
    Data::Get<Fundamental::MasterGameServices>()->url = server.Url();
    // The new address alone changes nothing, so the sign-in that follows comes from the button.
    ASSERT_FALSE(authen->Authenticated());
    view.parts.tryAgain->OnClick().Invoke();
    // Checked before any step of the loop: the click itself switches the dialog to waiting, so the
    // player sees an answer at once.
    EXPECT_TRUE(view.parts.spinner->ActiveSelf());
    EXPECT_FALSE(view.parts.tryAgain->ActiveSelf());
    EXPECT_FALSE(view.parts.status->ActiveSelf());
    // Two frames are enough to compare the angle, and the load may well be unfinished by then.
    const float turned = view.parts.spinner->Rotation();
    loop.Step(1 / 60.f);
    loop.Step(1 / 60.f);
    EXPECT_NE(view.parts.spinner->Rotation(), turned) << "the spinner turns while it waits";
    ASSERT_TRUE(StepUntil([&] { return view.CurrentView->IsGetAll; }));
    Settle();
    EXPECT_TRUE(authen->Authenticated());
    // Signing in made an account without a score, so Mira's row stands alone.
    EXPECT_EQ(VisibleRows(view), (std::vector<std::string>{"#1 Mira 900"}));
    EXPECT_FALSE(view.parts.spinner->ActiveSelf());
    EXPECT_FALSE(view.parts.tryAgain->ActiveSelf());
    EXPECT_FALSE(view.parts.status->ActiveSelf());
}

TEST_F(LeaderBoardDialogTest, TheNameDialogStoresOnlyNamesThatPassItsCheckAndTheServicesAndSaysWhy) {
    ASSERT_TRUE(SignIn());
    const std::string inappropriate = "This name is inappropriate. Please choose another";
    // Refused names come first and the good one last, so through all the refusals the stored name
    // stays empty, and one that slipped through would show up in the record or at the service.
    const struct {
        std::string typed;
        std::string refusal;  // empty: stored
    } cases[] = {
        {"Bad Boy", inappropriate},
        {"my_bad", inappropriate},
        {"", inappropriate},
        {"   ", "A name cannot be blank"},
        {"gnp.\u202Eexe", "A name cannot hold characters that change the writing direction (U+202E)"},
        {"Ann\u200B", "A name cannot hold invisible characters (U+200B)"},
        // Only the service sees through these: the dialog shows its reason.
        {"b a d", inappropriate},
        {"\uFF42\uFF41\uFF44", inappropriate},  // fullwidth
        {"Z\u0301\u0300\u0302", "A name cannot stack more than two marks on a letter"},
        {"Classic Ace", ""},
    };
    const std::string id = Data::Get<Fundamental::Authen::UserAuthen>()->playerId;
    httplib::Client client("127.0.0.1", server.port);
    // Asks the service itself which name it holds, so a name stored only on this computer would be
    // noticed.
    const auto serviceName = [&] {
        return nlohmann::json::parse(client.Get(("/v1/players/" + id).c_str())->body)["name"].get<std::string>();
    };
    // The name expected in both places; it changes only when a case is accepted.
    std::string stored;
    for (const auto& c : cases) {
        auto& dialog = dynamic_cast<Fundamental::Authen::EditNameDialog&>(ShowSettled<GUI::EditNameDialogBase>());
        EXPECT_EQ(dialog.ipName->GetText(), stored) << "the field starts with the stored name";
        dialog.ipName->SetText(c.typed);
        // The outcome may need the service's answer, so neither branch below looks at it before
        // stepping the loop.
        dialog.OnTapOk();
        const bool accepted = c.refusal.empty();
        if (accepted) {
            stored = c.typed;
            EXPECT_TRUE(StepUntil([&] { return !gui.Showing<GUI::EditNameDialogBase>(); })) << c.typed;
        } else {
            // A refusal opens a second window over the name dialog, which stays open with what was
            // typed.
            EXPECT_TRUE(StepUntil([&] { return gui.Showing<GUI::ConfirmDialog>() != nullptr; })) << c.typed;
            EXPECT_FALSE(dialog.Sending()) << c.typed;  // the answer is in: a new tap may try again
        }
        EXPECT_EQ(Data::Get<Fundamental::Authen::UserAuthen>()->name, stored) << c.typed;
        EXPECT_EQ(serviceName(), stored) << c.typed;
        EXPECT_EQ(gui.Showing<GUI::EditNameDialogBase>() != nullptr, !accepted) << "a refused name keeps the dialog";
        // Showing the window and having it built are two steps, so its texts are read after a
        // further wait.
        if (auto sorry = gui.Showing<GUI::ConfirmDialog>()) {
            ASSERT_TRUE(StepUntil([&] { return sorry->Window() != nullptr; }));
            EXPECT_EQ(sorry->Window()->Title->GetText(), "Sorry!");
            EXPECT_EQ(sorry->Window()->Content->GetText(), c.refusal) << c.typed;
            gui.Hide<GUI::ConfirmDialog>();
            gui.Hide<GUI::EditNameDialogBase>();
            // Both windows must be gone before the next case, which opens a new dialog and expects
            // the stored name in its field.
            StepUntil([&] { return !gui.Showing<GUI::EditNameDialogBase>() && !gui.Showing<GUI::ConfirmDialog>(); });
        }
    }
}

TEST_F(LeaderBoardDialogTest, SignedOutTheDialogStoresANameThatPassesItsOwnCheck) {
    // With no service to ask, the dialog's own check decides alone. It lets "b a d" pass, the very
    // name that is refused when signed in.
    Restart(false);
    auto& dialog = dynamic_cast<Fundamental::Authen::EditNameDialog&>(ShowSettled<GUI::EditNameDialogBase>());
    dialog.ipName->SetText("b a d");  // the service would refuse it once the account is made
    dialog.OnTapOk();
    EXPECT_TRUE(StepUntil([&] { return !gui.Showing<GUI::EditNameDialogBase>(); }));
    EXPECT_EQ(Data::Get<Fundamental::Authen::UserAuthen>()->name, "b a d");
}

// The keyboard alone: the field takes the keys as the dialog opens, with a
// caret; Enter is OK, Escape cancels, Tab leaves the field; the placeholder
// is dimmed and inset like the text.
TEST_F(LeaderBoardDialogTest, TheNameDialogIsTypedIntoAtOnceAndEnterOrEscapeAnswersIt) {
    Restart(false);
    Engine::Input& input = scene.GetInput();
    auto& dialog = dynamic_cast<Fundamental::Authen::EditNameDialog&>(ShowSettled<GUI::EditNameDialogBase>());
    Engine::InputField& field = *dialog.ipName;
    EXPECT_TRUE(field.IsFocused()) << "no click needed";
    // The field is empty, so its text shows the caret and nothing else.
    EXPECT_EQ(field.TextComponent().GetText(), Engine::InputField::CARET);
    EXPECT_LT(field.Placeholder().GetColor().a, field.TextComponent().GetColor().a) << "dimmed";
    // The placeholder's left edge is its centre less half its width, and the field's is minus half
    // its own width. The first must lie further right.
    EXPECT_GT(field.Placeholder().LocalPosition().x - field.Placeholder().Size().x / 2, -field.Size().x / 2)
        << "inset from the edge";
    // Goes in through the scene's input and not through the field, so it arrives only if the field
    // really has the focus.
    input.Text("Zed");
    loop.Step(1 / 60.f);
    input.KeyDown(Engine::Key::Tab);
    // The key is held over one step, so the frame sees it go down before it is released.
    loop.Step(1 / 60.f);
    input.KeyUp(Engine::Key::Tab);
    EXPECT_FALSE(field.IsFocused()) << "Tab leaves the field";
    // The caret is gone with the focus; what is left is the plain text.
    EXPECT_EQ(field.TextComponent().GetText(), "Zed");
    // Tab took the focus away, so it is given back before Enter is tried.
    field.Focus();
    input.KeyDown(Engine::Key::Enter);
    loop.Step(1 / 60.f);
    input.KeyUp(Engine::Key::Enter);
    EXPECT_TRUE(StepUntil([&] { return !gui.Showing<GUI::EditNameDialogBase>(); })) << "Enter is OK";
    EXPECT_EQ(Data::Get<Fundamental::Authen::UserAuthen>()->name, "Zed");

    auto& again = dynamic_cast<Fundamental::Authen::EditNameDialog&>(ShowSettled<GUI::EditNameDialogBase>());
    input.Text("gone");
    loop.Step(1 / 60.f);
    // The reopened field starts with the stored "Zed" and typing goes on at its end.
    EXPECT_EQ(again.ipName->GetText(), "Zedgone");
    input.KeyDown(Engine::Key::Back);
    loop.Step(1 / 60.f);
    input.KeyUp(Engine::Key::Back);
    EXPECT_TRUE(StepUntil([&] { return !gui.Showing<GUI::EditNameDialogBase>(); })) << "Escape cancels";
    // Cancelling drops the typed text: the record still holds the name from before.
    EXPECT_EQ(Data::Get<Fundamental::Authen::UserAuthen>()->name, "Zed");
}

TEST_F(LeaderBoardDialogTest, AStoredNameThatNoLongerPassesShowsAsPlayerAndTheIdUntilRenamed) {
    // The record is changed in place, and Name() is asked again after each change, so it has to
    // work from the current value.
    auto record = Data::Get<Fundamental::Authen::UserAuthen>();
    record->playerId = "0123456789abcdef";
    GUI::GUI* root = &gui;
    Fundamental::Authen::AuthenPlayerName shown(root);
    const struct {
        std::string stored;
        std::string shown;
    } cases[] = {
        {"Mira", "Mira"},
        {"", ""},  // no name yet: the home scene says "You"
        {"Ann\u202E", "Player 012345"},
        {"An\u200Dn", "Player 012345"},
        {"my_bad", "Player 012345"},
        {"   ", "Player 012345"},
    };
    for (const auto& c : cases) {
        // Set directly, past the dialog's check, as a name stored under older rules would be.
        record->name = c.stored;
        EXPECT_EQ(shown.Name(), c.shown) << c.stored;
    }
    // The dialog does not offer such a name again.
    record->name = "Ann\u202E";
    auto& dialog = dynamic_cast<Fundamental::Authen::EditNameDialog&>(ShowSettled<GUI::EditNameDialogBase>());
    EXPECT_EQ(dialog.ipName->GetText(), "");
}

}  // namespace

// Every game on a board can be watched: a row that names its game offers it.
TEST_F(LeaderBoardDialogTest, ARowThatNamesItsGameOffersToWatchItAndOpensItsGame) {
    httplib::Client client("127.0.0.1", server.port);
    const auto made = nlohmann::json::parse(
        client.Post("/v1/players", nlohmann::json{{"name", "Mira"}}.dump(), "application/json")->body);
    // This game is put in with its seed and moves, which Report leaves out. Olu's row has a game
    // id too, so an id alone does not bring the offer to watch.
    server.PutVerified(made["playerId"].get<std::string>(), "classic", 900, "kept-1", "0123456789abcdef", "AQID");
    Report("Olu", 700);  // a game from before games were kept: nothing to watch
    ASSERT_TRUE(SignIn());

    // Opens on a given period, so the dialog does not fall back to its default, "weekly".
    auto& dialog = dynamic_cast<Fundamental::LeaderBoardDialog&>(ShowSettled<GUI::LeaderBoardDialogBase>(
        {GUI::LeaderBoardDialogBase::Argument{.mode = "classic", .lifeTime = "alltime"}}));
    auto& view = *dialog.leaderBoardView;
    ASSERT_TRUE(StepUntil([&] { return view.CurrentView && view.CurrentView->IsGetAll; }));
    Settle();
    ASSERT_EQ(VisibleRows(view), (std::vector<std::string>{"#1 Mira 900", "#2 Olu 700"}));
    // Row 0 is Mira's and row 1 Olu's; the check above has just fixed that order.
    RankItem& kept = *view.parts.scrollView->RowAt(0)->GetComponent<RankItem>();
    RankItem& old = *view.parts.scrollView->RowAt(1)->GetComponent<RankItem>();
    EXPECT_TRUE(kept.parts.watch->ActiveInHierarchy());
    EXPECT_FALSE(old.parts.watch->ActiveInHierarchy());

    kept.parts.watch->OnClick().Invoke();
    ASSERT_TRUE(StepUntil([&] { return gui.Showing<GUI::WatchGameWindowBase>() != nullptr; }));
    const auto watch = gui.Showing<GUI::WatchGameWindowBase>();
    // The argument can be read only once the window itself has been built.
    ASSERT_TRUE(StepUntil([&] { return watch->Window() != nullptr; }));
    // Id, mode, name and score are those of the row that was clicked, so the watch window can name
    // the game before it has loaded it.
    const auto argument = watch->Window()->ShowingArg<GUI::WatchGameWindowBase::Argument>(0, {});
    EXPECT_EQ(argument.gameId, "kept-1");
    EXPECT_EQ(argument.modeId, "classic");
    EXPECT_EQ(argument.name, "Mira");
    EXPECT_EQ(argument.score, 900);
}

namespace {

using BrixoTest::LoopbackServer;

TEST_F(LeaderBoardDialogTest, TheDailyChallengeBoardHasTodayAndYesterdayWithThePlayersOwnRow) {
    const std::string me = "0123456789abcdef";
    const std::string account = R"({"playerId":")" + me + R"(","token":")" + me + "." + std::string(64, 'a') + R"("})";
    // Three rows in rank order, the player's own last with 312. The id in it must equal `me`, as
    // the dialog finds the player by id.
    const std::string rows = R"([{"i":"00000000000000a1","n":"Mira","s":420,"r":1},)"
                             R"({"i":"00000000000000a2","n":"Olu","s":388,"r":2},)"
                             R"({"i":")" +
                             me + R"(","n":"Ravi","s":312,"r":3}])";
    const std::string day = "/v1/daily/2027-01-02/board";
    // The routes include the query, so they also fix how the client asks: one row around the
    // player, and the board in pages of 20 from row 0. `start` counts from zero, so rank 3 has
    // start 2.
    LoopbackServer service(
        {{"/v1/players", LoopbackServer::Answer("201 Created", account)},
         {day + "/around/" + me + "?count=1",
          LoopbackServer::Answer("200 OK", R"({"date":"2027-01-02","mode":"border","size":3,"start":2,"rows":[],)"
                                           R"("me":{"i":")" +
                                               me + R"(","n":"Ravi","s":312,"r":3}})")},
         {day + "?start=0&count=20",
          LoopbackServer::Answer("200 OK",
                                 R"({"date":"2027-01-02","mode":"border","size":3,"start":0,"rows":)" + rows + "}")},
         {"/v1/daily/2027-01-01/board/around/" + me + "?count=1",
          LoopbackServer::Answer("404 Not Found", R"({"error":"no daily challenge on 2027-01-01 yet"})")}});
    // No day fetched here: the board's day is today in UTC by the clock.
    clock = [] { return int64_t{1'798'891'200'000}; };  // 2027-01-02 12:00 UTC
    // The fixture's first start has an account at the real server. It is left to finish and then
    // wiped, so this start makes a new one and gets the id the routes are written for.
    Settle();
    storage->DeleteAll();
    RestartAt(service.Url("/"));
    ASSERT_TRUE(SignIn());

    auto& dialog = dynamic_cast<Fundamental::LeaderBoardDialog&>(
        ShowSettled<GUI::LeaderBoardDialogBase>({GUI::LeaderBoardDialogBase::Argument{.mode = "daily"}}));
    auto& view = *dialog.leaderBoardView;
    ASSERT_TRUE(StepUntil([&] { return view.CurrentView && view.CurrentView->IsGetAll; }));
    Settle();
    // The daily board has its own periods and opens on today, where the other modes open on the
    // week.
    EXPECT_EQ(view.lifeTime, "today");
    EXPECT_EQ(view.parts.drLifeTime->Options(), (std::vector<std::string>{"Today", "Yesterday"}));
    EXPECT_EQ(view.parts.drMode->Options()[static_cast<std::size_t>(view.parts.drMode->Value())], "Daily challenge");
    const auto shown = VisibleRows(view);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "#1 Mira 420");
    // Only the medal is compared, which is enough to tell the player's row from the other two.
    EXPECT_EQ(Describe(*view.parts.userRank).substr(0, 2), "#3") << "around me: the player's own row";

    // Yesterday had no daily challenge: an empty board, not a fault.
    view.parts.drLifeTime->SetValue(1);
    EXPECT_EQ(view.CurrentView->leaderBoardId, "daily_yesterday");
    // Waits for the loading to end either way, so a failure would reach the checks below instead
    // of running out the wait.
    ASSERT_TRUE(StepUntil([&] { return !view.CurrentView->IsLoading; }));
    // The 404 for that day is read as a day without a board: no error text and no rows.
    EXPECT_FALSE(view.CurrentView->IsError) << view.CurrentView->errorText;
    EXPECT_TRUE(view.CurrentView->ranks.empty());
    // Exactly one request, so the missing day is not asked for again and again.
    EXPECT_EQ(service.Hits("/v1/daily/2027-01-01/board/around/" + me + "?count=1"), 1);

    // Back to a mode: its own periods again, at the one it had.
    const auto& modes = view.modeIds;
    // The drop-down holds its modes in the order of modeIds, so the place in that list is the
    // value to set.
    view.parts.drMode->SetValue(static_cast<int>(std::find(modes.begin(), modes.end(), "classic") - modes.begin()));
    EXPECT_EQ(view.mode, "classic");
    EXPECT_EQ(view.lifeTime, "weekly");
    // The list of periods is swapped along with the mode, from the two days back to three periods.
    EXPECT_EQ(view.parts.drLifeTime->Options().size(), 3u);
}

}  // namespace
