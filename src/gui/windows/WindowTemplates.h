#pragma once
#include <functional>
#include <string>

#include "engine/TweenManager.h"
#include "engine/ui/TemplateRegistry.h"

namespace Fundamental::GUI {

// The built-in window templates: one for every path of the window table.
// Each is a panel with a canvas group, an animator with the "Show" and
// "Hide" clips, a title, and the controls its window class expects.
// Laid out in design space (720 x 1280, origin at the centre, y up).
class WindowTemplates {
public:
    static constexpr float DIALOG_WIDTH = 600;
    static constexpr float BUTTON_WIDTH = 240;
    static constexpr float BUTTON_HEIGHT = 88;

    // Called with the template's path and the root of every fresh copy.
    using Dress = std::function<void(const std::string& path, Engine::Node& root)>;

    // The tween manager drives the animators and must outlive the windows.
    static void RegisterAll(Engine::TemplateRegistry& registry, Engine::TweenManager& tweens, Dress dress = nullptr);

    // The notice text of the data-use scene.
    static const char* GdprText();
};

}  // namespace Fundamental::GUI
