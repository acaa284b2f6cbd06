#include "view/tutorial/TutorialHand.h"

#include <array>
#include <initializer_list>
#include <string_view>

#include "engine/ui/Image.h"

namespace Blocks {

namespace {

// One rounded part of the hand, in design units with the fingertip at (0, 0)
// and the index finger pointing up. The back of a right hand: the thumb on
// the left, the other three fingers folded, their knuckles to the right.
struct Part {
    const char* name;
    float x, y, width, height, radius, rotation;
};

constexpr Part INDEX = {"Index", 0, -46, 30, 92, 15, 0};
constexpr Part PALM = {"Palm", 34, -122, 100, 84, 28, 0};
constexpr Part MIDDLE = {"Middle", 30, -86, 28, 48, 14, 0};
constexpr Part RING = {"Ring", 56, -92, 28, 46, 14, 0};
constexpr Part LITTLE = {"Little", 79, -101, 24, 40, 12, 0};
constexpr Part THUMB = {"Thumb", -16, -112, 24, 52, 12, 18};
constexpr Part CUFF = {"Cuff", 34, -176, 92, 26, 6, 0};

// Drawn back to front. Parts of one layer share an outline: the finger
// runs into the palm without a seam, while each folded finger and the
// thumb show their own edge over what lies behind.
const std::initializer_list<Part> LAYERS[] = {{INDEX, PALM}, {LITTLE}, {RING}, {MIDDLE}, {THUMB}, {CUFF}};

// A light hand with a dark edge, as a pointer is drawn: it reads on a light
// board and on a dark one alike.
const Engine::Color SKIN = Engine::Color::FromBytes(0xFF, 0xFF, 0xFF);
const Engine::Color EDGE = Engine::Color::FromBytes(0x26, 0x28, 0x30);
const Engine::Color SLEEVE = Engine::Color::FromBytes(0x2F, 0x6F, 0xEB);
constexpr float EDGE_WIDTH = 4;

// The shadow falls down and to the right; two layers make its edge soft.
constexpr float SHADOW_DX = 7, SHADOW_DY = -9;
constexpr std::array<std::pair<float, float>, 2> SHADOW_LAYERS = {{{14, 0.10f}, {6, 0.18f}}};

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

TutorialHand::TutorialHand(std::string name) : Engine::Node(std::move(name)) {
    _group = &AddComponent<Engine::CanvasGroup>();
    _group->SetBlocksRaycasts(false);
    _picture = &AddChild<Engine::Node>("Picture");
    auto& shadow = _picture->AddChild<Engine::Node>("Shadow");
    for (const auto& [grow, alpha] : SHADOW_LAYERS)
        for (const auto& layer : LAYERS)
            for (const Part& part : layer) AddPart(shadow, part, SHADOW_DX, SHADOW_DY, grow, {0, 0, 0, alpha}, "Shade");
    auto& hand = _picture->AddChild<Engine::Node>("Hand");
    for (const auto& layer : LAYERS) {
        for (const Part& part : layer) AddPart(hand, part, 0, 0, 2 * EDGE_WIDTH, EDGE, "Edge");
        for (const Part& part : layer)
            AddPart(hand, part, 0, 0, 0, std::string_view(part.name) == CUFF.name ? SLEEVE : SKIN, "");
    }
}

}  // namespace Blocks
