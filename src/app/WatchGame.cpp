/*
 * Replays a logged or fetched game in a full-screen window. MakeTemplate builds the node tree and
 * attaches the component. OnShow resets the player and the texts; FinishShowing then starts the
 * status routine and either plays the moves it was given or fetches them by game id. Both paths
 * end in Start, which decodes the moves and hands them to the replay player. The buttons change
 * the player's state, and Follow turns that state into the status line.
 */
#include "app/WatchGame.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/KeyboardButtons.h"
#include "app/ScreenKit.h"
#include "data/Data.h"
#include "engine/Log.h"
#include "engine/Wait.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scene.h"
#include "game/board/MasterMode.h"
#include "game/flow/MoveLog.h"
#include "services/leaderboard/GameServices.h"
#include "services/leaderboard/ILeaderBoards.h"
#include "view/game/ReviveView.h"

namespace App {

namespace {

// A mode missing from the data, or one without a name, is shown by its raw id.
std::string ModeName(const std::string& modeId) {
    const auto mode = Fundamental::Data::Find<Blocks::MasterMode>(modeId);
    return mode && !mode->Name.empty() ? mode->Name : modeId;
}

// The cast is unchecked, so a child named Label must be a Text. A missing button or child gives
// null, which callers test.
Engine::Text* Caption(Engine::Button* button) {
    return button ? static_cast<Engine::Text*>(button->Find("Label")) : nullptr;
}

}  // namespace

WatchGame::WatchGame(Engine::Node& node, Services services, Nodes nodes)
    : Fundamental::GUI::WatchGameWindowBase(node), _services(services), _nodes(nodes) {
    Engine::Node* viewNode = node.Find("GameView");
    _view = std::make_unique<Blocks::BrixoView>(viewNode ? *viewNode : node, services.loop, services.themes);
    _gameViews = Blocks::GameViews::Attach(*_view);
    _player = std::make_unique<Blocks::ReplayPlayer>(*_view);
    // The offer is answered as the log answered it: a revive was a watched video.
    _gameViews->Revive().rewardedReady = [] { return true; };
    // Both outcomes go to the player instead of a dialog. It is captured as a raw pointer, so this
    // hook must not run once the destructor has reset the player.
    _gameViews->Revive().openReviveDialog =
        [player = _player.get()](const Fundamental::GUI::ReviveDialogBase::Argument& offer) {
            player->Offer(offer.OnRevive, offer.OnCancle);
        };
    _player->onFinished = [this] { SetStatus(OVER); };
    // Nothing of the player's own game: no menu, no tutorial's way out.
    if (_view->menuButton) _view->menuButton->SetActive(false);
    _routines = std::make_unique<Engine::RoutineGroup>(services.loop.Routines());
    // Keeps each subscription's id beside its button so that the destructor can take it back; a
    // null button is skipped.
    const auto bind = [this](Engine::Button* button, std::function<void()> action) {
        if (button)
            _clicks.emplace_back(Engine::NodeRef<Engine::Button>(button), button->OnClick().Add(std::move(action)));
    };
    bind(nodes.pause, [this] { TogglePause(); });
    bind(nodes.step, [this] { Step(); });
    bind(nodes.speed, [this] { ToggleSpeed(); });
    bind(nodes.close, [this] { Close(); });
}

WatchGame::~WatchGame() {
    // The click handlers capture this, so they are removed from the buttons that still exist.
    for (auto& [button, id] : _clicks)
        if (Engine::Button* b = button.Get()) b->OnClick().Remove(id);
    // Follow reads the player on every frame, so it has to stop before the player is freed.
    _routines->StopAll();
    _player.reset();
}

std::optional<WatchGame::Argument> WatchGame::ReadLogFile(const std::filesystem::path& file) {
    // Far past any real game's log; the text is read whole.
    constexpr std::uintmax_t MAX_BYTES = 4 << 20;
    std::error_code error;
    // The error_code overload reports a missing file without throwing. The stream is tested as
    // well, because a file can have a size and still not open.
    const auto size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || size > MAX_BYTES || !in) {
        Engine::Log::Error("No game to watch in " + file.string() + ": it cannot be read");
        return std::nullopt;
    }
    // With exceptions off, bad JSON gives a discarded value. That is not an object, so each lookup
    // below falls back to its default and the check for mode, seed and moves rejects the file.
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    const auto text = [&doc](const char* key) {
        return doc.is_object() && doc.contains(key) && doc[key].is_string() ? doc[key].get<std::string>() : "";
    };
    // The game id stays empty: moves are required below, so FinishShowing never needs to fetch
    // this game. A missing score stays 0 and a missing name empty.
    Argument game{"", text("mode"), text("seed"), text("moves"), 0, text("name")};
    if (doc.is_object() && doc.contains("score") && doc["score"].is_number_integer()) game.score = doc["score"];
    if (game.modeId.empty() || game.moves.empty() || !Blocks::BrixoGame::RawData::ParseHex(game.seed)) {
        Engine::Log::Error("No game to watch in " + file.string() + ": it needs mode, seed and moves");
        return std::nullopt;
    }
    return game;
}

std::unique_ptr<Engine::Node> WatchGame::MakeTemplate(Services services,
                                                      const std::function<void(Engine::Node&)>& dress) {
    // Full screen and opaque: the scene beneath is the player's own game.
    auto root = std::make_unique<Engine::Image>("WatchGame");
    root->SetSize({Engine::Scene::DESIGN_WIDTH, Engine::Scene::DESIGN_HEIGHT});
    root->SetColor(ScreenKit::BACKGROUND);
    root->AddComponent<Engine::CanvasGroup>();
    root->AddComponent<Engine::Animator>(services.loop.Tweens()).AddWindowClips();
    // The order of the children matters: the shield follows GameView to cover it, and the controls
    // follow the shield so that it does not cover them.
    root->AddChild<Engine::Node>("GameView");
    // Over the board and the pieces: no press reaches the game.
    auto& shield = root->AddChild<Engine::Image>("InputShield");
    shield.SetSize({Engine::Scene::DESIGN_WIDTH * 3, Engine::Scene::DESIGN_HEIGHT * 3});
    shield.SetColor({0, 0, 0, 0});

    Nodes nodes;
    nodes.title =
        &ScreenKit::AddText(*root, "Title", "", TITLE_SIZE, {Engine::Scene::DESIGN_WIDTH - 40, 44}, {}, ScreenKit::INK);
    nodes.status = &ScreenKit::AddText(*root, "Status", "", STATUS_SIZE, {Engine::Scene::DESIGN_WIDTH - 40, 40}, {},
                                       ScreenKit::MUTED_INK);
    auto& bar = root->AddChild<Engine::Node>("Controls");
    nodes.bar = &bar;
    const Engine::Vector2 size{BUTTON_WIDTH, BAR_HEIGHT};
    // The pitch is 150 + 16 = 166, which puts the four button centres at -249, -83, 83 and 249,
    // evenly about the middle of the bar.
    const float pitch = BUTTON_WIDTH + BUTTON_GAP;
    nodes.pause = &ScreenKit::AddButton(bar, "Pause", "Pause", size, {-1.5f * pitch, 0, 0}, false);
    nodes.step = &ScreenKit::AddButton(bar, "Step", "Step", size, {-0.5f * pitch, 0, 0}, false);
    nodes.speed = &ScreenKit::AddButton(bar, "Speed", "4x", size, {0.5f * pitch, 0, 0}, false);
    nodes.close = &ScreenKit::AddButton(bar, "Close", "Close", size, {1.5f * pitch, 0, 0}, true);
    // The vector's order gives the buttons their indices, so Select(3) picks Close; reordering the
    // list changes the selected button.
    root->AddComponent<KeyboardButtons>(services.loop.Routines(), services.input,
                                        std::vector<Engine::Button*>{nodes.pause, nodes.step, nodes.speed, nodes.close})
        .Select(3);
    if (dress) dress(*root);
    root->AddComponent<WatchGame>(services, nodes).OnValidate();
    return root;
}

void WatchGame::OnScreenLayout(const Engine::ScreenLayout& layout) {
    const Blocks::GameLayout game = Blocks::GameLayout::For(layout);
    GetNode().SetLayoutScale(1);
    GetNode().SetSize(layout.design);
    _view->ApplyLayout(game);
    _gameViews->ApplyLayout(game);
    // Positions count from the centre. With a design height of 1280 the edges are at 640 and -640,
    // the title at 600, the status at -518 and the bar at -588, which leaves 16 under its 72
    // height.
    const float top = layout.design.y / 2;
    const float bottom = -layout.design.y / 2;
    // Portrait: the title over the score, the controls under the pieces;
    // landscape: both on the side of the pieces.
    const float x = layout.landscape ? Blocks::GameLayout::LANDSCAPE_PANEL_X : 0;
    if (_nodes.title) _nodes.title->SetLocalPosition({x, top - 40, 0});
    if (_nodes.status) _nodes.status->SetLocalPosition({x, bottom + BAR_HEIGHT + 50, 0});
    if (_nodes.bar) _nodes.bar->SetLocalPosition({x, bottom + BAR_HEIGHT / 2 + 16, 0});
}

void WatchGame::OnShow(const Fundamental::GUI::WindowArgs&) {
    _argument = ShowingArg<Argument>(0, Argument{});
    // A new number makes the answer to an earlier showing's fetch stale, even if the window was
    // not hidden in between.
    ++*_showing;
    // Pause and speed left from the last game are reset before ShowControls, which takes the
    // captions from them.
    _player->Stop();
    _player->SetPaused(false);
    _player->SetSpeed(1);
    ShowControls();
    ShowTitle();
    SetStatus(_argument.moves.empty() ? FETCHING : "");
}

void WatchGame::FinishShowing() {
    // Ends a Follow left from an earlier showing, so that two do not write the status at once.
    _routines->StopAll();
    _routines->Start(Follow());
    if (!_argument.moves.empty()) Start(_argument);
    else Fetch(_argument.gameId);
}

void WatchGame::FinishHiding() {
    // Raised before the player stops, so a fetch answered from here on is dropped and cannot start
    // a game in a hidden window.
    ++*_showing;
    _routines->StopAll();
    _player->Stop();
    Fundamental::GUI::WatchGameWindowBase::FinishHiding();
}

void WatchGame::Fetch(const std::string& gameId) {
    if (!_services.leaderBoards || gameId.empty()) {
        SetStatus(UNREACHABLE);
        return;
    }
    // The answer may come after the window is destroyed, so the callback touches this only once
    // the weak pointer locks and the number matches. A fetch made at 1 is dropped when hiding has
    // raised the counter to 2.
    const std::weak_ptr<int> showing = _showing;
    const int show = *_showing;
    _services.leaderBoards->LoadWatchedGame(
        gameId, [this, showing, show](const std::optional<Fundamental::ILeaderBoards::WatchedGame>& game,
                                      const std::string& why) {
            const auto alive = showing.lock();
            if (!alive || *alive != show) return;
            if (!game) {
                Engine::Log::Info("Watched game not fetched: " + why);
                if (why == Fundamental::GameServices::UNAVAILABLE) SetStatus(UNREACHABLE);
                else if (why.find("no such game") != std::string::npos) SetStatus(GONE);
                else SetStatus("This game can't be shown: " + why.substr(0, 120));
                return;
            }
            // The seed becomes hex because Argument carries it as text; Start parses it back. A
            // game that comes without a name keeps the one the window was opened with.
            Argument argument{game->gameId, game->modeId, Blocks::BrixoGame::RawData::HexOf(game->seed),
                              game->moves,  game->score,  game->name.empty() ? _argument.name : game->name};
            _argument = argument;
            ShowTitle();
            Start(argument);
        });
}

// Mode, seed and moves are all checked before Play, so a refused game leaves the player untouched
// and its reason in the status.
bool WatchGame::Start(const Argument& argument) {
    const auto mode = Fundamental::Data::Find<Blocks::MasterMode>(argument.modeId);
    const auto seed = Blocks::BrixoGame::RawData::ParseHex(argument.seed);
    if (!mode || !seed) {
        SetStatus("This game's mode is not in this version of Brixo.");
        return false;
    }
    Blocks::MoveLog log;
    try {
        log = Blocks::MoveLog::Decode(argument.moves);
    } catch (const std::invalid_argument& e) {
        Engine::Log::Error(std::string("Watched game's moves unreadable: ") + e.what());
        SetStatus("This game's moves can't be read.");
        return false;
    }
    SetStatus("");
    // Without this, a new game whose first progress text equals the last one shown, such as "Move
    // 0 of 40", would not get it written.
    _shownProgress.clear();
    _player->Play(*mode, *seed, std::move(log));
    return true;
}

// The loop has no exit of its own; StopAll on the routine group ends it.
Engine::Routine WatchGame::Follow() {
    while (true) {
        co_await Engine::Wait::Frame();
        // Skipping these frames keeps other texts in place: the fetching or error line before a
        // game exists, and the closing line once it is over.
        if (_player->Finished() || !_player->Game()) continue;
        std::string progress = "Move " + std::to_string(_player->MovesPlayed()) + " of " +
                               std::to_string(_player->MoveCount()) + (_player->Paused() ? " - paused" : "");
        if (progress != _shownProgress) {
            _shownProgress = progress;
            SetStatus(progress);
        }
    }
}

void WatchGame::ShowTitle() {
    if (!_nodes.title) return;
    // "Watching Ann · Bomb · 385"; a fetched game names its mode once it has come.
    std::string title = "Watching";
    if (!_argument.name.empty()) title += " " + _argument.name;
    // Mode and score appear together, so a game still being fetched shows no score of 0. Without a
    // name the title reads "Watching Bomb · 385".
    if (!_argument.modeId.empty()) {
        title += (_argument.name.empty() ? " " : " \u00B7 ") + ModeName(_argument.modeId);
        title += " \u00B7 " + std::to_string(_argument.score);
    }
    _nodes.title->SetText(title);
}

// The text is kept even without a status node, so Status() still reports it.
void WatchGame::SetStatus(const std::string& text) {
    _status = text;
    if (_nodes.status) _nodes.status->SetText(text);
}

// The captions name what the next press does, not the present state: a paused game shows "Play", a
// fast one "1x".
void WatchGame::ShowControls() {
    if (Engine::Text* pause = Caption(_nodes.pause)) pause->SetText(_player->Paused() ? "Play" : "Pause");
    if (Engine::Text* speed = Caption(_nodes.speed)) speed->SetText(_player->Speed() > 1 ? "1x" : "4x");
}

void WatchGame::TogglePause() {
    _player->SetPaused(!_player->Paused());
    ShowControls();
}

// Pausing through TogglePause also turns the caption to "Play"; when already paused, it is not
// called, since it would resume the game.
void WatchGame::Step() {
    // A step pauses the game first: one move, then it waits.
    if (!_player->Paused()) TogglePause();
    _player->Step();
}

void WatchGame::ToggleSpeed() {
    // Any speed above 1 goes back to 1, so the button has just two states.
    _player->SetSpeed(_player->Speed() > 1 ? 1.f : Blocks::ReplayPlayer::FAST);
    ShowControls();
}

}  // namespace App
