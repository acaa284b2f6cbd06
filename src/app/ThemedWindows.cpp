/*
 * Walks a window's node tree and attaches the components that give its panel, cards and texts
 * their theme colours. The root is treated as the panel, and its descendants are searched for the
 * rest. Dress each tree once, since a second pass would add the components again.
 */
#include "app/ThemedWindows.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scene.h"
#include "engine/ui/Text.h"
#include "view/theme/TextGUIListener.h"
#include "view/theme/ThemeImage.h"

namespace App {

namespace {

using Blocks::ThemeEnum;

void DressTexts(Blocks::ThemeSystem& themes, Engine::Node& node) {
    // Returning here skips the button's children as well, which is what leaves its caption out.
    if (dynamic_cast<Engine::Button*>(&node)) return;
    if (auto* text = dynamic_cast<Engine::Text*>(&node)) text->AddComponent<Blocks::TextGUIListener>(themes, ThemeEnum::Game_Score);
    if (node.Name() == "Card")
        if (auto* card = dynamic_cast<Engine::Image*>(&node))
            card->AddComponent<Blocks::ThemeImage>(themes, ThemeEnum::Lose_Background);
    for (int i = 0; i < node.ChildCount(); ++i) DressTexts(themes, node.ChildAt(i));
}

}  // namespace

void ThemedWindows::Dress(Blocks::ThemeSystem& themes, Engine::Node& root) {
    if (auto* panel = dynamic_cast<Engine::Image*>(&root)) {
        // Width alone decides: a panel at least as wide as the design counts as a full screen, a
        // narrower one as a dialog.
        const bool fullScreen = panel->Size().x >= Engine::Scene::DESIGN_WIDTH;
        panel->AddComponent<Blocks::ThemeImage>(themes, fullScreen ? ThemeEnum::BackGround : ThemeEnum::Lose_Background);
    }
    for (int i = 0; i < root.ChildCount(); ++i) DressTexts(themes, root.ChildAt(i));
}

}  // namespace App
