#pragma once
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeRef.h"
#include "runtime/DebugCommands.h"
#include "app/FPSCounter.h"

namespace Fundamental::Ads {
class Ads;
}

namespace App {

// The frame-rate readout of the developer console. The command "fps" shows
// it in the top left corner and adds its diagnostics hooks as commands
// (an interstitial, a rewarded video, reading the stored player record);
// "fps" again takes it all away. Hidden, it costs nothing: the counter, and
// the routine that wakes it, exist only while it shows.
class FpsOverlay {
public:
    static constexpr const char* TOGGLE = "fps";
    static constexpr const char* INTERSTITIAL = "fps.interstitial";
    static constexpr const char* REWARDED = "fps.rewarded";
    static constexpr const char* TEST_JSON = "fps.json";
    static constexpr const char* NODE = "FpsOverlay";

    FpsOverlay(Engine::Node& root, Engine::FrameLoop& loop, Fundamental::Ads::Ads* ads,
               Libraries::DebugCommands& commands);
    FpsOverlay(const FpsOverlay&) = delete;
    FpsOverlay& operator=(const FpsOverlay&) = delete;
    ~FpsOverlay();

    void Toggle();
    // Null while hidden.
    App::FPSCounter* Counter() const;

private:
    void Show();
    void Hide();
    void TestStoredRecord();

    Engine::Node& _root;
    Engine::FrameLoop& _loop;
    Fundamental::Ads::Ads* _ads;
    Libraries::DebugCommands& _commands;
    Libraries::DebugCommands::Id _toggle = 0;
    std::vector<Libraries::DebugCommands::Id> _hooks;
    Engine::NodeRef<Engine::Node> _readout;
};

}  // namespace App
