#pragma once
#include "engine/sdl/BackendEvent.h"
#include "engine/ui/Input.h"

namespace App {

// Hands one backend event to the scene's input. Returns false for a quit
// request, which the frame loop handles itself.
bool FeedInput(const Engine::BackendEvent& event, Engine::Input& input);

}  // namespace App
