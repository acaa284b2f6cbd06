/*
 * Builds the home scene's node tree and runs it while it shows. MakeTemplate lays out the parts in
 * portrait places, gathers pointers to them in a Nodes value and hands that to the Home component,
 * whose constructor hooks up the buttons. Inject then looks up the optional services, and OnShow
 * refreshes the name, the scores and the buttons that depend on RatePrompts. Play, help and daily
 * card presses all end in OpenGame, which hides this scene and shows the game window.
 * OnScreenLayout finds most parts by node name, so the names given in MakeTemplate must match the
 * ones used there.
 */
#include "app/Home.h"

#include <array>

#include "app/AppQuit.h"
#include "app/DailyCard.h"
#include "app/KeyboardButtons.h"
#include "app/ModeDescription.h"
#include "app/NotSignedIn.h"
#include "app/RatePrompts.h"
#include "app/ScreenKit.h"
#include "data/Data.h"
#include "data/records/UserBlocks.h"
#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/ui/Scene.h"
#include "game/board/MasterMode.h"
#include "gui/GUI.h"
#include "gui/windows/ButtonArg.h"
#include "gui/windows/ConfirmArg.h"
#include "gui/windows/ConfirmDialog.h"
#include "gui/windows/GameWindowBase.h"
#include "gui/windows/SettingsWindowBase.h"
#include "loading/BrixoVersion.h"
#include "services/leaderboard/ILeaderBoards.h"
#include "services/leaderboard/IPlayerName.h"
#include "view/board/BlockView.h"
#include "view/theme/ColorThemeListener.h"
#include "view/game/GameArgument.h"

namespace App {

namespace {

using Engine::Text;

// A few of the board's own pieces, in its own tile colours, around the
// edges. The lower two are flat: between the button bar and the screen's
// edge there is room for one row of tiles only.
struct Decoration {
    // One string per grid row and one character per cell: '.' is an empty cell, a digit is that
    // tile's value. There must be at least one row, and none may be shorter than the first, which
    // sets the width.
    std::vector<std::string> rows;
    Engine::Vector3 at;
};
// The index matters: entry i becomes the node "Decoration" + i, and OnScreenLayout has a landscape
// corner for the same i. A new entry needs a corner there too, or it keeps its portrait place.
const std::array<Decoration, 4> DECORATIONS = {{
    {{"1.", "1.", "11"}, {-300, 560, 0}},
    {{"333", ".3."}, {290, 585, 0}},
    {{"555"}, {-290, -610, 0}},
    {{"77"}, {310, -610, 0}},
}};
constexpr float DECORATION_CELL = 34;

// The rows and the name button at night: cards a shade off the night
// background with its pale ink (by day they are white cards with dark ink).
constexpr Engine::Color NAME_DAY{1, 1, 1, 0.55f};
constexpr Engine::Color NIGHT_CARD = Engine::Color::FromBytes(0x2C, 0x37, 0x45);
constexpr Engine::Color NIGHT_KEY = Engine::Color::FromBytes(0x3A, 0x47, 0x59);
constexpr Engine::Color NIGHT_INK = Engine::Color::FromBytes(0xEC, 0xEF, 0xF4);
constexpr Engine::Color NIGHT_MUTED_INK = Engine::Color::FromBytes(0xA9, 0xB4, 0xC2);
constexpr float DECORATION_SPACING = 3;

// Turns the text rows into a grid, height from the row count and width from the first row. For
// example {"333", ".3."} gives a grid 2 high and 3 wide, holding 3 3 3 over 0 3 0.
Blocks::Grid GridOf(const std::vector<std::string>& rows) {
    auto grid = std::make_shared<Blocks::IntGrid>(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()), 0);
    for (int y = 0; y < grid->Height(); ++y)
        for (int x = 0; x < grid->Width(); ++x) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            grid->Set(y, x, c == '.' ? 0 : c - '0');
        }
    return grid;
}

// The new node belongs to `parent`; the reference lets the caller hang more on it, as the logo
// does with its letters.
Blocks::BlockView& AddTiles(Engine::Node& parent, Engine::FrameLoop& loop, Blocks::ThemeSystem& themes,
                            const std::string& name, Blocks::Grid grid, float cell, float spacing, Engine::Vector3 at) {
    auto& tiles = parent.AddChild<Blocks::BlockView>(loop, themes, true, name);
    tiles.Setup(std::move(grid));
    tiles.ForceCellSize(cell, spacing);
    tiles.SetLocalPosition(at);
    return tiles;
}

}  // namespace

// The template leaves a button pointer null where it has no such part, so each binding copes with
// a missing button.
Home::Home(Engine::Node& node, Nodes nodes) : Fundamental::GUI::HomeWindowBase(node), _nodes(std::move(nodes)) {
    // The handlers capture `this`, so each subscription is kept with a reference to its button for
    // the destructor to undo.
    auto bind = [this](Engine::Button* button, std::function<void()> action) {
        if (button)
            _clicks.emplace_back(Engine::NodeRef<Engine::Button>(button), button->OnClick().Add(std::move(action)));
    };
    for (const ModeRow& row : _nodes.modes) {
        // The mode id is copied into the handler, which outlives this loop's `row`.
        bind(row.play, [this, id = row.modeId] { OnClickGotoGame(id); });
        bind(row.help, [this, id = row.modeId] { GotoTutorial(id); });
    }
    bind(_nodes.changeName, [this] { OnClickChangeName(); });
    bind(_nodes.leaderBoard, [this] { OpenLeaderBoardWithID("classic"); });
    bind(_nodes.rateMe, [this] { ShowRateMeDialog(); });
    bind(_nodes.settings, [this] { OpenSettings(); });
    bind(_nodes.goUpdateApp, [this] { OpenUpdateApp(); });
    // The card passes its own game argument straight to OpenGame, so it shares the
    // one-game-per-visit guard with the mode rows.
    if (_nodes.daily) _nodes.daily->open = [this](const std::any& argument) { OpenGame(argument); };
}

// Removes the handlers that point at this object. A button may already be gone by now; its
// reference then yields null and is skipped.
Home::~Home() {
    for (auto& [button, id] : _clicks)
        if (Engine::Button* b = button.Get()) b->OnClick().Remove(id);
}

std::unique_ptr<Engine::Node> Home::MakeTemplate(Engine::FrameLoop& loop, Blocks::ThemeSystem& themes,
                                                 Engine::Input& input) {
    auto panel = ScreenKit::MakePanel("Home", {Engine::Scene::DESIGN_WIDTH, Engine::Scene::DESIGN_HEIGHT},
                                      ScreenKit::BACKGROUND, 0, loop.Tweens());
    for (std::size_t i = 0; i < DECORATIONS.size(); ++i)
        AddTiles(*panel, loop, themes, "Decoration" + std::to_string(i), GridOf(DECORATIONS[i].rows), DECORATION_CELL,
                 DECORATION_SPACING, DECORATIONS[i].at);

    // The name on five tiles of the board's palette.
    const std::string title = "BRIXO";
    // The digits give five tiles of different values, one under each letter of the title. A title
    // of another length needs as many digits here.
    auto& logo = AddTiles(*panel, loop, themes, "Logo", GridOf({"13579"}), LOGO_TILE, LOGO_SPACING, {0, LOGO_Y, 0});
    // Under a still button, so the themes leave the white letters alone.
    auto& letters = logo.AddChild<Engine::Button>("Letters");
    letters.SetColor({0, 0, 0, 0});
    letters.SetInteractable(false);
    for (std::size_t i = 0; i < title.size(); ++i) {
        // Centres five letters on the tiles: index 2, the "I", lands at x = 0, "B" two tile steps
        // to the left and "O" two to the right. The 2 is tied to the title's length.
        const float x = (static_cast<float>(i) - 2) * (LOGO_TILE + LOGO_SPACING);
        auto& letter = ScreenKit::AddText(letters, std::string("Letter") + title[i], std::string(1, title[i]),
                                          LOGO_TEXT_SIZE, {LOGO_TILE, LOGO_TILE}, {x, 0, 0}, ScreenKit::ON_PRIMARY);
        letter.SetRaycastTarget(false);
    }
    ScreenKit::AddText(*panel, "Tagline", "Fill a line, clear the board", ScreenKit::BODY_SIZE, {640, 44},
                       {0, TAGLINE_Y, 0}, ScreenKit::MUTED_INK);

    Nodes nodes;
    auto& name = ScreenKit::AddButton(*panel, "ChangeName", "You", {NAME_BUTTON_WIDTH, NAME_BUTTON_HEIGHT},
                                      {0, NAME_Y, 0}, false);
    name.SetColor(NAME_DAY);
    name.AddComponent<Blocks::ColorThemeListener>(themes, NAME_DAY, NIGHT_CARD);
    if (auto* label = name.FindAs<Text>("Label"))
        label->AddComponent<Blocks::ColorThemeListener>(themes, ScreenKit::INK, NIGHT_INK);
    nodes.changeName = &name;
    // The label is a child that AddButton made. SetupName writes the player's name into it, in
    // place of the "You" given above.
    nodes.txtUserName = static_cast<Text*>(name.Find("Label"));

    nodes.daily = &DailyCard::Build(*panel, loop, themes, {0, DAILY_Y, 0});
    // The buttons in the order KeyboardButtons gets them: name, daily card, each mode's play and
    // help, then the bottom bar. It starts here, so a button added to the scene must also be
    // pushed at its place.
    std::vector<Engine::Button*> order{&name, &nodes.daily->PlayButton()};
    // Play and help buttons are centred as a pair. The help button and its gap add HELP_SIDE +
    // HELP_GAP on the right, so both move left by half of that and the pair reaches equally far to
    // either side.
    const float rowShift = (HELP_SIDE + HELP_GAP) / 2;
    // The rows are made from the mode data as it stands at this moment, so it must be loaded
    // before the template is built. Without it the scene has no mode rows, but the rest still gets
    // built.
    if (const auto modes = Fundamental::Data::Alls<Blocks::MasterMode>()) {
        int index = 0;
        for (const auto& mode : *modes) {
            // Modes past MAX_MODES get no row, in the order the data lists them.
            if (index >= MAX_MODES) break;
            const float y = FIRST_MODE_Y - static_cast<float>(index) * MODE_STEP;
            ModeRow row;
            row.modeId = mode->id;
            row.play = &ScreenKit::AddButton(*panel, "Play_" + mode->id, "", {MODE_WIDTH, MODE_HEIGHT},
                                             {-rowShift, y, 0}, false);
            row.play->SetColor({1, 1, 1, 1});
            row.play->AddComponent<Blocks::ColorThemeListener>(themes, Engine::Color{1, 1, 1, 1}, NIGHT_CARD);
            Text& caption = *static_cast<Text*>(row.play->Find("Label"));
            // A mode without a display name shows its id.
            caption.SetText(mode->Name.empty() ? mode->id : mode->Name);
            caption.SetSize({MODE_WIDTH / 2, 48});
            // The caption is MODE_WIDTH / 2 wide, so this centre puts its left edge at -MODE_WIDTH
            // / 2 + MODE_TILE + 40. That is `lineLeft` below, and the name and the description
            // line up; change both together.
            caption.SetLocalPosition({-MODE_WIDTH / 4 + MODE_TILE + 40, MODE_NAME_Y, 0});
            caption.SetAlignment(Text::Align::Left);
            caption.AddComponent<Blocks::ColorThemeListener>(themes, ScreenKit::INK, NIGHT_INK);
            row.name = &caption;
            // Tile values run from 1 to 9 and start over: index 0 gives '1', index 8 gives '9',
            // index 9 gives '1' again. A 0 would be an empty cell.
            AddTiles(*row.play, loop, themes, "Tile", GridOf({std::string(1, static_cast<char>('1' + index % 9))}),
                     MODE_TILE, 0, {-MODE_WIDTH / 2 + MODE_TILE, 0, 0});
            // Empty until SetupBestScores fills it on show. The box's right edge falls 24 units
            // inside the row, the same margin the description keeps.
            row.best =
                &ScreenKit::AddText(*row.play, "Best", "", ScreenKit::BODY_SIZE - 4, {MODE_WIDTH / 3, 48},
                                    {MODE_WIDTH / 2 - MODE_WIDTH / 6 - 24, MODE_NAME_Y, 0}, ScreenKit::MUTED_INK);
            row.best->SetAlignment(Text::Align::Right);
            // From the name's left edge to the row's right margin.
            const float lineLeft = -MODE_WIDTH / 2 + MODE_TILE + 40;
            const float lineWidth = MODE_WIDTH / 2 - 24 - lineLeft;
            row.description =
                &ScreenKit::AddText(*row.play, "Description", ModeDescription::Of(*mode), MODE_LINE_SIZE,
                                    {lineWidth, 32}, {lineLeft + lineWidth / 2, MODE_LINE_Y, 0}, ScreenKit::MUTED_INK);
            row.description->SetAlignment(Text::Align::Left);
            for (Text* muted : {row.best, row.description})
                muted->AddComponent<Blocks::ColorThemeListener>(themes, ScreenKit::MUTED_INK, NIGHT_MUTED_INK);
            // A child of the panel and not of the play button, so the landscape layout has to move
            // the two separately.
            row.help = &ScreenKit::AddButton(*panel, "Help_" + mode->id, "?", {HELP_SIDE, MODE_HEIGHT},
                                             {MODE_WIDTH / 2 + HELP_GAP + HELP_SIDE / 2 - rowShift, y, 0}, false);
            row.help->AddComponent<Blocks::ColorThemeListener>(themes, ScreenKit::SECONDARY, NIGHT_KEY);
            if (auto* mark = row.help->FindAs<Text>("Label"))
                mark->AddComponent<Blocks::ColorThemeListener>(themes, ScreenKit::INK, NIGHT_INK);
            order.push_back(row.play);
            order.push_back(row.help);
            nodes.modes.push_back(row);
            ++index;
        }
    }

    const Engine::Vector2 bar{BAR_WIDTH, BAR_HEIGHT};
    const float step = BAR_WIDTH + BAR_GAP;
    nodes.leaderBoard = &ScreenKit::AddButton(*panel, "LeaderBoard", "Leaders", bar, {-step, BAR_Y, 0}, true);
    nodes.rateMe = &ScreenKit::AddButton(*panel, "RateMe", "Rate", bar, {0, BAR_Y, 0}, true);
    nodes.settings = &ScreenKit::AddButton(*panel, "Settings", "Settings", bar, {step, BAR_Y, 0}, true);
    nodes.txtAppVersion =
        &ScreenKit::AddText(*panel, "TxtAppVersion", std::string("v") + BRIXO_VERSION, ScreenKit::BODY_SIZE - 6,
                            {200, 40}, {0, VERSION_Y, 0}, ScreenKit::MUTED_INK);
    nodes.goUpdateApp = &ScreenKit::AddButton(*panel, "GoUpdateApp", "Update", {150, 56}, {160, VERSION_Y, 0}, true);
    // Starts hidden; OnShow turns it on when an update is needed. It still joins the keyboard list
    // below.
    nodes.goUpdateApp->SetActive(false);
    for (Engine::Button* button : {nodes.leaderBoard, nodes.rateMe, nodes.settings, nodes.goUpdateApp})
        order.push_back(button);

    panel->AddComponent<KeyboardButtons>(loop.Routines(), input, order);
    // `nodes` is moved from here, so whatever reads it, such as the loop above that fills `order`,
    // must come earlier.
    panel->AddComponent<Home>(std::move(nodes)).OnValidate();
    return panel;
}

// Can run repeatedly as the screen turns. Each run first puts the parts back in their portrait
// places, then moves them again if the screen is landscape, so no offsets pile up from one turn to
// the next.
void Home::OnScreenLayout(const Engine::ScreenLayout& layout) {
    Fundamental::GUI::HomeWindowBase::OnScreenLayout(layout);
    Engine::Node& panel = GetNode();
    // Taken on the first call only, before anything below has moved a part, so it records the
    // template's own positions. Children added to the panel later are not in it.
    if (_portraitPlaces.empty())
        for (int i = 0; i < panel.ChildCount(); ++i)
            _portraitPlaces.emplace_back(&panel.ChildAt(i), panel.ChildAt(i).LocalPosition());
    for (const auto& [node, place] : _portraitPlaces)
        if (Engine::Node* part = node.Get()) part->SetLocalPosition(place);
    if (!layout.landscape) return;

    // Full size: the two columns fit the wide box as they are.
    panel.SetLayoutScale(1);
    // Set after the base class has run, so in landscape these values win over whatever size and
    // scale it chose.
    panel.SetSize(layout.design);
    // A name that is not found is skipped, so a renamed node would silently keep its portrait
    // place.
    auto place = [&panel](const std::string& name, float x, float y) {
        if (Engine::Node* part = panel.Find(name)) part->SetLocalPosition({x, y, 0});
    };
    const std::array<Engine::Vector2, 4> corners{{{-620, 300}, {-60, 320}, {-620, -320}, {-40, -325}}};
    for (std::size_t i = 0; i < corners.size(); ++i)
        place("Decoration" + std::to_string(i), corners[i].x, corners[i].y);
    place("Logo", WIDE_LEFT_X, WIDE_LOGO_Y);
    place("Tagline", WIDE_LEFT_X, WIDE_TAGLINE_Y);
    place("ChangeName", WIDE_LEFT_X, WIDE_NAME_Y);
    const float step = BAR_WIDTH + BAR_GAP;
    place("LeaderBoard", WIDE_LEFT_X - step, WIDE_BAR_Y);
    place("RateMe", WIDE_LEFT_X, WIDE_BAR_Y);
    place("Settings", WIDE_LEFT_X + step, WIDE_BAR_Y);
    place("Daily", WIDE_LEFT_X, WIDE_DAILY_Y);
    place("TxtAppVersion", WIDE_LEFT_X, WIDE_VERSION_Y);
    place("GoUpdateApp", WIDE_LEFT_X + 160, WIDE_VERSION_Y);
    const float rowShift = (HELP_SIDE + HELP_GAP) / 2;
    // The same pair arithmetic as in MakeTemplate, moved to the right column's centre. Rows go
    // down by MODE_STEP: the third one, i = 2, sits at WIDE_FIRST_MODE_Y - 2 * MODE_STEP.
    for (std::size_t i = 0; i < _nodes.modes.size(); ++i) {
        const float y = WIDE_FIRST_MODE_Y - static_cast<float>(i) * MODE_STEP;
        if (Engine::Button* play = _nodes.modes[i].play) play->SetLocalPosition({WIDE_RIGHT_X - rowShift, y, 0});
        if (Engine::Button* help = _nodes.modes[i].help)
            help->SetLocalPosition({WIDE_RIGHT_X + MODE_WIDTH / 2 + HELP_GAP + HELP_SIDE / 2 - rowShift, y, 0});
    }
}

// Each of these services is optional. The pointers may stay null, and the methods that use them
// check first.
void Home::Inject(Engine::Container& container) {
    Fundamental::GUI::HomeWindowBase::Inject(container);
    _leaderBoardSubSystem = container.TryResolve<Fundamental::ILeaderBoards>();
    _playerName = container.TryResolve<Fundamental::IPlayerName>();
    _prompts = container.TryResolve<RatePrompts>();
    _quit = container.TryResolve<AppQuit>();
}

// Runs on each show, so a name, score or update state that changed while another scene was up is
// picked up here.
void Home::OnShow(const Fundamental::GUI::WindowArgs&) {
    // Lets a game be opened again; without it a scene shown a second time would ignore its play
    // buttons.
    _leaving = false;
    SetupName();
    SetupBestScores();
    // A missing RatePrompts or an unset callback counts as "no", which hides the button.
    const bool canRate = _prompts && _prompts->canRate && _prompts->canRate();
    if (_nodes.rateMe && _nodes.rateMe->ActiveSelf() != canRate) _nodes.rateMe->SetActive(canRate);
    const bool needUpdate = _prompts && _prompts->isNeedUpdate && _prompts->isNeedUpdate();
    if (_nodes.goUpdateApp && _nodes.goUpdateApp->ActiveSelf() != needUpdate) _nodes.goUpdateApp->SetActive(needUpdate);
    // The dialog's opener is checked before isShowUpdateApp is asked, so the question is not put
    // when there is nothing to show. It comes last, with the scene behind it already up to date.
    if (_prompts && _prompts->isShowUpdateApp && _prompts->showDialogUpdateApp && _prompts->isShowUpdateApp())
        _prompts->showDialogUpdateApp();
}

// Falls back to "You" both without a name service and with an empty name. Also called once a name
// edit reports back.
void Home::SetupName() {
    const std::string name = _playerName ? _playerName->Name() : std::string();
    if (_nodes.txtUserName) _nodes.txtUserName->SetText(name.empty() ? "You" : name);
}

// Without a user record every row reads "best 0".
void Home::SetupBestScores() {
    auto user = Fundamental::Data::Get<Blocks::UserBlocks>();
    for (const ModeRow& row : _nodes.modes)
        if (row.best) row.best->SetText("best " + std::to_string(user ? user->HightScore(row.modeId) : 0));
}

// The one way from here into a game; `argument` is handed on as the game window's first show
// argument.
void Home::OpenGame(const std::any& argument) {
    // One game per visit: a second press while the scenes swap does nothing.
    if (_leaving || !_gui) return;
    // The guard is set only when there is a window to hide, and before Hide, so a press that
    // arrives during the hide is already refused. Without a window the game is shown with no hide
    // and the guard stays open.
    if (Builder() && Builder()->Window()) {
        _leaving = true;
        Hide();
    }
    _gui->Show<Fundamental::GUI::GameWindowBase>({argument});
}

void Home::OnClickGotoGame(const std::string& modeId) { OpenGame(Blocks::GameArgument::Play(modeId)); }

// Differs from a normal start only in the argument it builds; the guard and the scene swap are the
// same.
void Home::GotoTutorial(const std::string& modeId) { OpenGame(Blocks::GameArgument::Tutorial(modeId, true)); }

// The sign-in dialog covers two cases: there is no leaderboard service, or ShowLeaderBoard
// returned false.
void Home::OpenLeaderBoardWithID(const std::string& id) {
    Engine::Log::Info("Open Leader Board ID " + id);
    if (_leaderBoardSubSystem && _leaderBoardSubSystem->ShowLeaderBoard(id)) return;
    if (_gui) _gui->Show<Fundamental::GUI::ConfirmDialog>({NotSignedIn()});
}

void Home::ShowRateMeDialog() {
    if (_prompts && _prompts->showRateMeDialog) _prompts->showRateMeDialog();
}

void Home::OnClickChangeName() {
    // The edit may finish after this scene is gone. The callback checks the reference before it
    // touches `this`, which lives on that node.
    Engine::NodeRef<Engine::Node> node(&GetNode());
    // When EditName returns true the edit is under way and its callback refreshes the label. A
    // missing service or a false result falls through to the sign-in dialog.
    if (_playerName && _playerName->EditName([this, node] {
            if (node) SetupName();
        }))
        return;
    if (_gui) _gui->Show<Fundamental::GUI::ConfirmDialog>({NotSignedIn()});
}

void Home::OpenSettings() {
    if (_gui) _gui->Show<Fundamental::GUI::SettingsWindowBase>();
}

void Home::OpenUpdateApp() {
    // Asked again at the press, because the answer may have changed since OnShow decided to show
    // the button.
    if (_prompts && _prompts->isNeedUpdate && _prompts->isNeedUpdate() && _prompts->openUpdateApp)
        _prompts->openUpdateApp();
}

void Home::OnBackKey() {
    using Fundamental::GUI::ButtonArg;
    // The OK handler captures this plain pointer and not `this`, so it does not depend on the home
    // scene still being there when the dialog is answered.
    AppQuit* quit = _quit;
    auto arg = Fundamental::GUI::ConfirmArg::Build("", EXIT_QUESTION,
                                                   {ButtonArg::Build("OK", true,
                                                                     [quit] {
                                                                         Engine::Log::Info("Quit App");
                                                                         if (quit) quit->Quit();
                                                                     }),
                                                    ButtonArg::Build("Cancel", true, nullptr)});
    // Back only asks; the app quits from the OK handler, while Cancel carries no action of its
    // own.
    if (_gui) _gui->Show<Fundamental::GUI::ConfirmDialog>({arg});
}

}  // namespace App
