/*
 * Turns the frame-rate readout on and off by a console command. Whether it is showing is told by
 * the label node alone: Toggle asks if it carries a counter, Show builds the node and registers
 * the extra commands, and Hide takes both away. The extra commands must go before the node, since
 * two of them hold a plain pointer to its counter.
 */
#include "app/FpsOverlay.h"

#include <chrono>

#include "data/Data.h"
#include "engine/Log.h"
#include "engine/ui/Scene.h"
#include "engine/ui/Text.h"

namespace App {

namespace {

constexpr const char* STORED_RECORD = "Blocks_UserBlocks";

// A steady clock never steps back, so a change of the system time cannot spoil a measurement; only
// differences of this value mean something.
double WallSeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

}  // namespace

FpsOverlay::FpsOverlay(Engine::Node& root, Engine::FrameLoop& loop, Fundamental::Ads::Ads* ads,
                       Libraries::DebugCommands& commands)
    : _root(root), _loop(loop), _ads(ads), _commands(commands) {
    _toggle = _commands.Register(TOGGLE, "show or hide the frame rate and its checks", [this] { Toggle(); });
}

FpsOverlay::~FpsOverlay() {
    Hide();
    _commands.Unregister(_toggle);
}

void FpsOverlay::Toggle() { Counter() ? Hide() : Show(); }

App::FPSCounter* FpsOverlay::Counter() const {
    Engine::Node* readout = _readout.Get();
    return readout ? readout->GetComponent<App::FPSCounter>() : nullptr;
}

void FpsOverlay::Show() {
    auto& label = _root.AddChild<Engine::Text>(NODE, "");
    label.SetFontSize(28);
    label.SetSize({200, 44});
    label.SetAlignment(Engine::Text::Align::Left);
    // The top-left corner of the screen as it is laid out now.
    Engine::Vector2 screen{Engine::Scene::DESIGN_WIDTH, Engine::Scene::DESIGN_HEIGHT};
    if (const Engine::Scene* scene = _root.GetScene()) screen = scene->Layout().design;
    // Positions are from the centre: a label 200 wide centred 110 from the left edge leaves a
    // margin of 10, and 44 high centred 30 from the top leaves 8.
    label.SetLocalPosition({-screen.x / 2 + 110, screen.y / 2 - 30, 0});
    auto& counter = label.AddComponent<App::FPSCounter>(_loop, &label, &WallSeconds, _ads);
    _readout = &label;
    App::FPSCounter* hooks = &counter;
    _hooks.push_back(
        _commands.Register(INTERSTITIAL, "an interstitial at finish_home", [hooks] { hooks->ShowInterAds(); }));
    _hooks.push_back(_commands.Register(REWARDED, "a rewarded video, no reward", [hooks] { hooks->ShowAds(); }));
    _hooks.push_back(
        _commands.Register(TEST_JSON, "read the stored player record leniently", [this] { TestStoredRecord(); }));
}

void FpsOverlay::Hide() {
    for (auto id : _hooks) _commands.Unregister(id);
    _hooks.clear();
    if (Engine::Node* readout = _readout.Get()) {
        // Out of sight at once; the node itself goes at the end of the frame.
        readout->SetActive(false);
        readout->Destroy();
    }
    // Cleared now rather than left to the node's end, so Counter gives null at once and the next
    // toggle shows a fresh readout.
    _readout = nullptr;
}

void FpsOverlay::TestStoredRecord() {
    App::FPSCounter* counter = Counter();
    if (!counter) return;
    // With no record stored, an empty object is read in its place.
    counter->json = Fundamental::Data::Storage().GetString(STORED_RECORD, "{}");
    const auto problems = counter->TestJson();
    if (problems.empty()) {
        Engine::Log::Info(std::string("The stored ") + STORED_RECORD + " reads whole");
        return;
    }
    std::string text =
        std::string("The stored ") + STORED_RECORD + " reads with " + std::to_string(problems.size()) + " problem(s):";
    for (const auto& problem : problems) text += " " + problem + ";";
    Engine::Log::Warning(text);
}

}  // namespace App
