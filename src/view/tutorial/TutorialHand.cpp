#include "view/tutorial/TutorialHand.h"

#include <array>

#include "engine/ui/Image.h"
#include "view/theme/ThemeEnum.h"
#include "view/theme/ThemeImage.h"

namespace Blocks {

namespace {

// One rounded part of the hand, in design units with the fingertip at (0, 0)
// and the finger pointing up.
struct Part {
    const char* name;
    float x, y, width, height, radius, rotation;
};

constexpr std::array<Part, 7> PARTS = {{
    {"Finger", 0, -42, 32, 86, 16, 0},
    {"Knuckle1", 30, -70, 28, 40, 14, 0},
    {"Knuckle2", 54, -78, 26, 36, 13, 0},
    {"Knuckle3", 74, -90, 22, 30, 11, 0},
    {"Palm", 32, -112, 92, 72, 26, 0},
    {"Thumb", -12, -110, 28, 58, 14, 52},
    {"Cuff", 34, -164, 78, 24, 8, 0},
}};

// The shadow falls down and to the right; two layers make its edge soft.
constexpr float SHADOW_DX = 7, SHADOW_DY = -9;
constexpr std::array<std::pair<float, float>, 2> SHADOW_LAYERS = {{{8, 0.10f}, {0, 0.20f}}};

Engine::Image& AddPart(Engine::Node& parent, const Part& part, float dx, float dy, float grow, Engine::Color color,
                       const std::string& prefix) {
    auto& image = parent.AddChild<Engine::Image>(prefix + part.name);
    image.SetSize({part.width + grow, part.height + grow});
    image.SetCornerRadius(part.radius + grow / 2);
    image.SetLocalPosition({part.x + dx, part.y + dy, 0});
    image.SetRotation(part.rotation);
    image.SetColor(color);
    image.SetRaycastTarget(false);  // the player drags the piece beneath it
    return image;
}

}  // namespace

TutorialHand::TutorialHand(ThemeSystem& themeSystem, std::string name) : Engine::Node(std::move(name)) {
    _group = &AddComponent<Engine::CanvasGroup>();
    _group->SetBlocksRaycasts(false);
    _picture = &AddChild<Engine::Node>("Picture");
    auto& shadow = _picture->AddChild<Engine::Node>("Shadow");
    for (const auto& [grow, alpha] : SHADOW_LAYERS)
        for (const Part& part : PARTS) AddPart(shadow, part, SHADOW_DX, SHADOW_DY, grow, {0, 0, 0, alpha}, "Shade");
    auto& ink = _picture->AddChild<Engine::Node>("Ink");
    for (const Part& part : PARTS) {
        Engine::Image& image = AddPart(ink, part, 0, 0, 0, {0.2f, 0.2f, 0.25f, 1}, "");
        image.AddComponent<ThemeImage>(themeSystem, ThemeEnum::Game_Score);
    }
}

}  // namespace Blocks
