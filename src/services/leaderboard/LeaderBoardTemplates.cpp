/*
 * Builds the node trees of the leaderboard dialog and the name dialog in code and connects their
 * controls to the components that run them. In the leaderboard dialog the controls come first,
 * then the LeaderBoardView that takes raw pointers to them, then the LeaderBoardDialog that takes
 * the view. MakeRow serves both the scrolling list, through a row factory, and the row pinned
 * below it. The caller owns the returned panel, and the pointers and lambdas set up here refer to
 * nodes and components inside that panel. The dialog opens on no board yet: one is chosen when the
 * view's Setup is called.
 */
#include "services/leaderboard/LeaderBoardTemplates.h"

#include <cmath>

#include "data/Data.h"
#include "data/records/MasterLeaderBoard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/board/MasterMode.h"
#include "gui/windows/DialogParts.h"
#include "services/authen/EditNameDialog.h"
#include "services/leaderboard/DailyChallenge.h"
#include "services/leaderboard/LeaderBoardDialog.h"
#include "services/leaderboard/RankItem.h"

namespace Fundamental {

namespace {

using Engine::Color;
using Engine::Node;

using Kit = GUI::DialogParts;
using Align = Engine::Text::Align;

const Color ROW_EVEN = Color::FromBytes(0xEE, 0xF1, 0xF6);
const Color ROW_ODD = Color::FromBytes(0xFF, 0xFF, 0xFF);
const Color ROW_MINE = Color::FromBytes(0xD6, 0xE4, 0xFF);
// Gold, silver and bronze for the first three.
const Color MEDALS[] = {Color::FromBytes(0xF2, 0xC1, 0x2E), Color::FromBytes(0xB8, 0xC0, 0xCC),
                        Color::FromBytes(0xCD, 0x7F, 0x32)};

// The leaderboard's buttons are the smaller kind.
Engine::Button& AddButton(Node& parent, const std::string& name, const std::string& caption, bool primary,
                          Engine::Vector3 at) {
    return Kit::AddButton(parent, name, caption, primary, {240, 88}, at);
}

// One row: backdrops, the medal or rank number, the name and the score.
std::unique_ptr<Node> MakeRow(LeaderBoardView* view) {
    // The view may be null: the pinned row is built before the view exists and gets its pointer
    // later. List rows are made with the view already at hand.
    constexpr float W = LeaderBoardTemplates::ROW_WIDTH, H = LeaderBoardTemplates::ROW_HEIGHT;
    auto row = std::make_unique<Node>("RankItem");
    row->SetSize({W, H});
    RankItem::Parts parts;
    // The three backdrops share one size and position, and the row's RankItem holds a pointer to
    // each of them.
    parts.even = &Kit::AddImage(*row, "Even", {W, H}, ROW_EVEN, 12);
    parts.odd = &Kit::AddImage(*row, "Odd", {W, H}, ROW_ODD, 12);
    parts.userRank = &Kit::AddImage(*row, "UserRank", {W, H}, ROW_MINE, 12);
    auto& rank = row->AddChild<Node>("Rank");
    rank.SetSize({W, H});
    // The medals sit at the same spot as TxtRank, x = -250, as alternatives to the number. They
    // are pushed in order, so rankIcons[0] is the medal for first place.
    for (int i = 0; i < 3; ++i) {
        auto& medal = Kit::AddImage(rank, "RankIcon" + std::to_string(i + 1), {52, 52}, MEDALS[i], 26, {-250, 0, 0});
        Kit::AddText(medal, "Number", std::to_string(i + 1), 28, {52, 52}, {0, 0, 0}, Kit::INK);
        parts.rankIcons.push_back(&medal);
    }
    parts.txtRank = &Kit::AddText(rank, "TxtRank", "", 30, {90, H}, {-250, 0, 0}, Kit::MUTED_INK);
    // The columns are placed by their centres and must not overlap: the name spans -190 to 80, the
    // score 85 to 225, and the play button 236 to 292, inside the row's right edge at 300.
    parts.txtUserName = &Kit::AddText(rank, "TxtUserName", "", 30, {270, H}, {-55, 0, 0}, Kit::INK, Align::Left);
    parts.txtScore = &Kit::AddText(rank, "TxtScore", "", 30, {140, H}, {155, 0, 0}, Kit::INK, Align::Right);
    // The row's game, played back: a small play sign at the row's end.
    parts.watch = &Kit::AddButton(rank, "Watch", "\u25B6", false, {56, 56}, {W / 2 - 36, 0, 0});
    // Medals, texts and play button hang under this one node, while the loading text hangs under
    // the row itself, so either side can be switched without touching the other.
    parts.goRank = &rank;
    parts.goLoading = &Kit::AddText(*row, "Loading", "Loading...", 28, {W, H}, {0, 0, 0}, Kit::MUTED_INK);
    // The raw pointer stays good after the return, since moving the unique_ptr hands over
    // ownership but leaves the node where it is.
    parts.goLoadMore = row.get();
    row->AddComponent<RankItem>(view, std::move(parts));
    return row;
}

// Eight dots on a ring, fading round it: turned, it reads as waiting.
Node& MakeSpinner(Node& parent) {
    constexpr int DOTS = 8;
    constexpr float RING = 34, DOT = 14;
    auto& spinner = parent.AddChild<Node>("Spinner");
    // The box holds the ring plus half a dot on each side: 2 * 34 + 14 = 82.
    spinner.SetSize({2 * RING + DOT, 2 * RING + DOT});
    spinner.SetLocalPosition({0, 25, 0});
    for (int i = 0; i < DOTS; ++i) {
        // An equal share of a full turn in radians: dot 2 of 8 is a quarter turn round and lands
        // at about (0, 34).
        const float angle = 6.2831853f * static_cast<float>(i) / DOTS;
        Color color = Kit::PRIMARY;
        // Dividing by DOTS - 1 makes the last dot fully opaque: alpha runs from 0.2 at dot 0 to
        // 1.0 at dot 7.
        color.a = 0.2f + 0.8f * static_cast<float>(i) / (DOTS - 1);
        Kit::AddImage(spinner, "Dot" + std::to_string(i), {DOT, DOT}, color, DOT / 2,
                      {RING * std::cos(angle), RING * std::sin(angle), 0});
    }
    // Hidden at first; LeaderBoardView::SetupData shows it, and that also sets the view's Spin
    // routine turning it.
    spinner.SetActive(false);
    return spinner;
}

}  // namespace

// Pairs of board id and caption, in drop-down order. With no board records the result still has
// the daily challenge and the total.
std::vector<std::pair<std::string, std::string>> LeaderBoardTemplates::ModeEntries() {
    std::vector<std::pair<std::string, std::string>> entries;
    const auto boards = Data::Alls<Blocks::MasterLeaderBoard>();
    if (boards)
        for (const auto& board : *boards) {
            // Skipped here because it is appended after the loop; otherwise it would be listed
            // twice.
            if (board->id == LeaderBoardSubSystem::TOTAL_ID) continue;
            const auto mode = Data::Find<Blocks::MasterMode>(board->id);
            // A board with no mode record, or one whose name is empty, shows its id instead of a
            // blank option.
            entries.emplace_back(board->id, mode && !mode->Name.empty() ? mode->Name : board->id);
        }
    entries.emplace_back(DailyChallenge::BOARD_ID, "Daily challenge");
    entries.emplace_back(LeaderBoardSubSystem::TOTAL_ID, "Total");
    return entries;
}

std::unique_ptr<Node> LeaderBoardTemplates::MakeLeaderBoardDialog(Engine::TweenManager& tweens,
                                                                  LeaderBoardSubSystem& leaderBoards) {
    auto panel = Kit::Panel("LeaderBoardDialog", {DIALOG_WIDTH, DIALOG_HEIGHT}, tweens);
    Kit::AddText(*panel, "Title", "Leaderboard", 40, {540, 60}, {0, 470, 0}, Kit::INK);

    std::vector<std::string> modeIds, modeNames;
    // Both lists are filled in step because the view turns the drop-down's index into an id:
    // option i must be modeIds[i].
    for (const auto& [id, name] : ModeEntries()) {
        modeIds.push_back(id);
        modeNames.push_back(name);
    }
    // The order must match the captions given to drLifeTime below: index 1 is "weekly" and reads
    // "This week".
    const std::vector<std::string> lifeTimeIds{"daily", "weekly", "alltime"};
    auto& drMode = panel->AddChild<Engine::Dropdown>("DrMode");
    drMode.SetSize({290, 72});
    drMode.SetLocalPosition({-150, 385, 0});
    drMode.SetOptions(modeNames);
    auto& drLifeTime = panel->AddChild<Engine::Dropdown>("DrLifeTime");
    drLifeTime.SetSize({290, 72});
    drLifeTime.SetLocalPosition({150, 385, 0});
    drLifeTime.SetOptions({"Today", "This week", "All time"});

    auto& list = panel->AddChild<Engine::ScrollList>("ScrollView");
    // Eight rows of 76 show at once, 608 in height; the status line and the Try again button lie
    // within the same area.
    list.SetSize({ROW_WIDTH, ROW_HEIGHT * 8});
    list.SetLocalPosition({0, 25, 0});
    list.SetColor(Kit::PANEL);
    list.SetRowHeight(ROW_HEIGHT);
    auto& status = Kit::AddText(*panel, "Status", "", 30, {ROW_WIDTH, 120}, {0, 85, 0}, Kit::MUTED_INK);
    status.SetActive(false);
    auto& tryAgain = AddButton(*panel, "TryAgain", "Try again", true, {0, -40, 0});
    tryAgain.SetActive(false);
    auto& spinner = MakeSpinner(*panel);

    Kit::AddText(*panel, "YouLabel", "Your rank", 26, {ROW_WIDTH, 40}, {0, -330, 0}, Kit::MUTED_INK, Align::Left);
    auto& pinned = panel->AddChild(MakeRow(nullptr));
    pinned.SetLocalPosition({0, -385, 0});
    auto& close = AddButton(*panel, "Close", "Close", false, {0, -470, 0});

    // Filled by position, so the order must follow the fields of LeaderBoardView::Parts. Several
    // are pointers to different types, but a new field still has to be added in the same place
    // here.
    LeaderBoardView::Parts parts{&drMode, &drLifeTime, &list,   pinned.GetComponent<RankItem>(),
                                 &status, &tryAgain,   &spinner};
    auto& view = panel->AddComponent<LeaderBoardView>(leaderBoards, parts, modeIds, lifeTimeIds);
    // Closes the circle left open by MakeRow(nullptr): the view needed this row in its parts, and
    // the row needs the view.
    parts.userRank->leaderBoard = &view;
    // The capture refers to the component in the panel, not to a local object, so it remains valid
    // when the list asks for rows after this function has returned.
    list.SetRowFactory([&view] { return MakeRow(&view); });
    list.SetOnReload([](Node& row, int index) {
        if (auto* item = row.GetComponent<RankItem>()) item->Reload(index);
    });
    auto& dialog = panel->AddComponent<LeaderBoardDialog>(&view);
    close.OnClick().Add([&dialog] { dialog.Close(); });
    dialog.OnValidate();
    // Comes last, when the drop-downs have their options and the parts are in place. It subscribes
    // and starts the routines but loads no board.
    view.Start();
    return panel;
}

// The panel holds the input field and both buttons; EditNameDialog gets pointers to them and a
// reference to the sign-in subsystem, which therefore has to outlive the dialog.
std::unique_ptr<Node> LeaderBoardTemplates::MakeEditNameDialog(Engine::TweenManager& tweens,
                                                               Authen::AuthenSubSystem& authen) {
    auto panel = Kit::Panel("EditNameDialog", {600, 480}, tweens);
    Kit::AddText(*panel, "Title", "Your name", 40, {540, 60}, {0, 160, 0}, Kit::INK);
    auto& field = panel->AddChild<Engine::InputField>("IpName");
    field.SetSize({480, 84});
    field.SetLocalPosition({0, 30, 0});
    field.SetPlaceholder("Type a name");
    auto& ok = AddButton(*panel, "Ok", "OK", true, {-130, -150, 0});
    auto& close = AddButton(*panel, "Close", "Cancel", false, {130, -150, 0});
    panel->AddComponent<Authen::EditNameDialog>(authen, &field, &ok, &close).OnValidate();
    return panel;
}

}  // namespace Fundamental
