#pragma once
#include "engine/AppPause.h"
#include "engine/sdl/BackendEvent.h"
#include "engine/ui/Input.h"

namespace App {

// Hands one backend event to the scene's input, and the window's pause and
// resume notices to `pause`. Returns false for a quit request, which the
// frame loop handles itself.
bool FeedInput(const Engine::BackendEvent& event, Engine::Input& input, Engine::AppPause* pause = nullptr);

}  // namespace App
