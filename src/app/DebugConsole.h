#pragma once
#include "engine/Routine.h"
#include "engine/RoutineGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeRef.h"
#include "runtime/DebugCommands.h"

namespace App {

// The developer console: the backquote key shows, over everything, the
// commands registered in DebugCommands; clicking one runs it by name and
// closes the console. The backquote key closes it too.
class DebugConsole {
public:
    static constexpr const char* NODE = "DebugConsole";

    DebugConsole(Engine::Node& root, Engine::Input& input, Engine::RoutineHost& routines,
                 Libraries::DebugCommands& commands);

    bool IsOpen() const;
    void Open();
    void Close();
    void Toggle() { IsOpen() ? Close() : Open(); }
    // The overlay's node (for tests and screenshots).
    Engine::Node* Overlay() const { return _overlay.Get(); }

private:
    Engine::Routine Listen();

    Engine::Input& _input;
    Libraries::DebugCommands& _commands;
    Engine::NodeRef<Engine::Node> _overlay;
    Engine::NodeRef<Engine::Node> _list;
    Engine::RoutineGroup _routines;
};

}  // namespace App
