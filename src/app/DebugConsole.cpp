/*
 * Shows the registered debug commands as a column of buttons on a dark overlay. The constructor
 * builds the overlay hidden and starts Listen, which toggles it on the backquote key. Open
 * rebuilds the list under the overlay, and a click on a row closes the console and runs that
 * command. The overlay and the list belong to the node tree and are held by reference objects, so
 * each use checks that the node is still there.
 */
#include "app/DebugConsole.h"

#include <algorithm>

#include "engine/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scene.h"
#include "engine/ui/Text.h"

namespace App {

namespace {

// The step from row to row; a button is 8 less, 56 high, which leaves the gap between rows.
constexpr float ROW_HEIGHT = 64;
constexpr float ROW_WIDTH = 640;
constexpr float TOP = 480;

}  // namespace

DebugConsole::DebugConsole(Engine::Node& root, Engine::Input& input, Engine::RoutineHost& routines,
                           Libraries::DebugCommands& commands)
    : _input(input), _commands(commands), _routines(routines) {
    auto& overlay = root.AddChild<Engine::Image>(NODE);
    overlay.SetSize({Engine::Scene::DESIGN_WIDTH, Engine::Scene::DESIGN_HEIGHT});
    overlay.SetColor(Engine::Color::FromBytes(0x10, 0x14, 0x20, 0xE6));
    auto& title = overlay.AddChild<Engine::Text>("Title", "Console  (` closes)");
    title.SetFontSize(34);
    title.SetSize({ROW_WIDTH, 60});
    title.SetLocalPosition({0, TOP + 80, 0});
    title.SetColor(Engine::Color::FromBytes(0xE8, 0xEC, 0xF4));
    overlay.SetActive(false);
    _overlay = &overlay;
    _routines.Start(Listen());
}

bool DebugConsole::IsOpen() const {
    Engine::Node* overlay = _overlay.Get();
    // A destroyed overlay counts as closed.
    return overlay && overlay->ActiveSelf();
}

void DebugConsole::Open() {
    Engine::Node* overlay = _overlay.Get();
    if (!overlay) return;
    // Commands come and go with their owners: the list is made afresh.
    if (Engine::Node* old = _list.Get()) {
        old->SetActive(false);
        old->Destroy();
    }
    // Laid out for a tall screen: a wide one shows it whole, centred, over a full backdrop.
    if (const Engine::Scene* scene = overlay->GetScene()) {
        const Engine::ScreenLayout& layout = scene->Layout();
        const float fit = layout.PortraitFit();
        overlay->SetLayoutScale(fit);
        // The size is divided by the fit because the layout scale multiplies it again. With a
        // design width of 1600 and a fit of 0.8 the overlay is 2000 wide, and 2000 * 0.8 covers
        // the 1600. The maximum keeps it from getting smaller than the design size the rows are
        // laid out for.
        overlay->SetSize({std::max(Engine::Scene::DESIGN_WIDTH, layout.design.x / fit),
                          std::max(Engine::Scene::DESIGN_HEIGHT, layout.design.y / fit)});
    }
    Engine::Node* list = &overlay->AddChild<Engine::Node>("Commands");
    _list = list;
    // Rows go downwards from here: 480, 416, 352 and so on.
    float y = TOP;
    for (const auto& command : _commands.List()) {
        auto& row = list->AddChild<Engine::Button>(command.name);
        row.SetSize({ROW_WIDTH, ROW_HEIGHT - 8});
        row.SetLocalPosition({0, y, 0});
        row.SetColor(Engine::Color::FromBytes(0x2A, 0x31, 0x48));
        row.SetCornerRadius(12);
        auto& label =
            row.AddChild<Engine::Text>("Label", command.name + (command.help.empty() ? "" : "  " + command.help));
        label.SetFontSize(24);
        label.SetSize({ROW_WIDTH - 24, ROW_HEIGHT - 16});
        label.SetAlignment(Engine::Text::Align::Left);
        label.SetColor(Engine::Color::FromBytes(0xE8, 0xEC, 0xF4));
        // The name is copied into the handler, because the loop's reference is gone by the time of
        // a click. Closing comes before running, so a command that opens the console again is not
        // undone by the close.
        row.OnClick().Add([this, name = command.name] {
            Close();
            _commands.Run(name);
        });
        y -= ROW_HEIGHT;
    }
    overlay->SetActive(true);
}

void DebugConsole::Close() {
    if (Engine::Node* overlay = _overlay.Get()) overlay->SetActive(false);
}

Engine::Routine DebugConsole::Listen() {
    Engine::Input* input = &_input;
    while (true) {
        co_await Engine::Wait::Until([input] { return input->IsKeyHeld(Engine::Key::Backquote); });
        // The key does nothing while something has the input focus. The wait for its release below
        // still runs, so losing the focus during the press does not toggle either.
        if (!input->Focused()) Toggle();
        // Waits for the release, so one press toggles once however long it is held.
        co_await Engine::Wait::While([input] { return input->IsKeyHeld(Engine::Key::Backquote); });
    }
}

}  // namespace App
