#pragma once
#include "engine/AppPause.h"
#include "engine/sdl/Backend.h"
#include "engine/sdl/BackendEvent.h"
#include "engine/ui/Input.h"
#include "engine/ui/Scene.h"

namespace App {

// Hands one backend event to the scene's input, and the window's pause and
// resume notices to `pause`. Returns false for a quit request, which the
// frame loop handles itself.
bool FeedInput(const Engine::BackendEvent& event, Engine::Input& input, Engine::AppPause* pause = nullptr);

// Lays the screens out for the output's shape as it is now: the backend
// maps the coming events and draws the coming frame in the layout's units,
// and the scene (already laid out for it) reads them in the same units.
// Once per frame, before the events are polled.
void FollowScreen(Engine::Backend& backend, Engine::Scene& scene);

}  // namespace App
