#include "app/ThemedWindows.h"

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scene.h"
#include "engine/ui/Text.h"
#include "view/theme/ColorThemeListener.h"
#include "view/theme/TextGUIListener.h"
#include "view/theme/ThemeImage.h"

namespace App {

namespace {

using Blocks::ThemeEnum;

// Rank rows have their own dressing: their medals keep dark numbers.
constexpr const char* RANK_ROW = "RankItem";

void DressTexts(Blocks::ThemeSystem& themes, Engine::Node& node) {
    if (dynamic_cast<Engine::Button*>(&node) || dynamic_cast<Engine::Dropdown*>(&node)) return;
    if (node.Name() == RANK_ROW) return;
    if (auto* text = dynamic_cast<Engine::Text*>(&node))
        text->AddComponent<Blocks::TextGUIListener>(themes, ThemeEnum::Game_Score);
    if (node.Name() == "Card")
        if (auto* card = dynamic_cast<Engine::Image*>(&node))
            card->AddComponent<Blocks::ThemeImage>(themes, ThemeEnum::Lose_Background);
    for (int i = 0; i < node.ChildCount(); ++i) DressTexts(themes, node.ChildAt(i));
}

// A track row: a card a shade off the panel, its name and state in the
// theme's ink, "downloads when online" muted. The selection dot keeps its
// blue, which reads on both.
void DressTrackRow(Blocks::ThemeSystem& themes, Engine::Node& row) {
    if (auto* card = dynamic_cast<Engine::Image*>(&row))
        card->AddComponent<Blocks::ThemeImage>(themes, ThemeEnum::Lose_Preview_Board);
    for (const char* name : {"Name", "Downloading"})
        if (auto* text = row.FindAs<Engine::Text>(name))
            text->AddComponent<Blocks::TextGUIListener>(themes, ThemeEnum::Game_Score);
    if (auto* failed = row.FindAs<Engine::Text>("DownloadFailed"))
        failed->AddComponent<Blocks::ColorThemeListener>(themes, Engine::Color::FromBytes(0x4A, 0x50, 0x62),
                                                         Engine::Color::FromBytes(0xA9, 0xB4, 0xC2));
}

// A rank row: even rows a shade off the panel, odd ones the panel's own,
// the player's row a blue that suits the theme; name and score in the
// theme's ink, the rank number and "Loading..." muted. Medals and their
// numbers keep their colours, which read on both themes.
void DressRankRow(Blocks::ThemeSystem& themes, Engine::Node& row) {
    if (auto* even = row.FindAs<Engine::Image>("Even"))
        even->AddComponent<Blocks::ThemeImage>(themes, ThemeEnum::Lose_Preview_Board);
    if (auto* odd = row.FindAs<Engine::Image>("Odd"))
        odd->AddComponent<Blocks::ThemeImage>(themes, ThemeEnum::Lose_Background);
    if (auto* mine = row.FindAs<Engine::Image>("UserRank"))
        mine->AddComponent<Blocks::ColorThemeListener>(themes, Engine::Color::FromBytes(0xD6, 0xE4, 0xFF),
                                                       Engine::Color::FromBytes(0x2E, 0x48, 0x6E));
    for (const char* name : {"Rank/TxtUserName", "Rank/TxtScore"})
        if (auto* text = row.FindAs<Engine::Text>(name))
            text->AddComponent<Blocks::TextGUIListener>(themes, ThemeEnum::Game_Score);
    for (const char* name : {"Rank/TxtRank", "Loading"})
        if (auto* text = row.FindAs<Engine::Text>(name))
            text->AddComponent<Blocks::ColorThemeListener>(themes, Engine::Color::FromBytes(0x4A, 0x50, 0x62),
                                                           Engine::Color::FromBytes(0xA9, 0xB4, 0xC2));
}

// A selector: a white card with dark ink by day, a card a shade off the
// dark panel with pale ink at night; its open list takes the same colours.
void DressSelector(Blocks::ThemeSystem& themes, Engine::Dropdown& selector) {
    selector.AddComponent<Blocks::ColorThemeListener>(themes, Engine::Color{1, 1, 1, 1},
                                                      Engine::Color::FromBytes(0x36, 0x42, 0x53));
    selector.Caption().AddComponent<Blocks::ColorThemeListener>(themes, Engine::Color::FromBytes(0x22, 0x27, 0x36),
                                                                Engine::Color::FromBytes(0xEC, 0xEF, 0xF4));
    selector.Chevron().AddComponent<Blocks::ColorThemeListener>(themes, Engine::Color::FromBytes(0x4A, 0x50, 0x62),
                                                                Engine::Color::FromBytes(0xA9, 0xB4, 0xC2));
}

}  // namespace

void ThemedWindows::DressRows(Engine::ScrollList& list, std::function<void(Engine::Node& row)> dressRow) {
    list.SetRowFactory(
        [make = list.GetRowFactory(), dressRow = std::move(dressRow)]() -> std::unique_ptr<Engine::Node> {
            std::unique_ptr<Engine::Node> row = make ? make() : nullptr;
            if (row) dressRow(*row);
            return row;
        });
}

void ThemedWindows::DressSoundSettings(Blocks::ThemeSystem& themes, Engine::Node& root) {
    Dress(themes, root);
    if (auto* list = root.FindAs<Engine::ScrollList>("Tracks"))
        DressRows(*list, [&themes](Engine::Node& row) { DressTrackRow(themes, row); });
}

void ThemedWindows::DressLeaderBoard(Blocks::ThemeSystem& themes, Engine::Node& root) {
    Dress(themes, root);
    for (const char* name : {"DrMode", "DrLifeTime"})
        if (auto* selector = root.FindAs<Engine::Dropdown>(name)) DressSelector(themes, *selector);
    const auto dressRow = [&themes](Engine::Node& row) { DressRankRow(themes, row); };
    for (int i = 0; i < root.ChildCount(); ++i)
        if (root.ChildAt(i).Name() == RANK_ROW) dressRow(root.ChildAt(i));
    if (auto* list = root.FindAs<Engine::ScrollList>("ScrollView")) {
        list->AddComponent<Blocks::ThemeImage>(themes, ThemeEnum::Lose_Background);
        for (int i = 0; i < list->Content().ChildCount(); ++i) dressRow(list->Content().ChildAt(i));
        DressRows(*list, dressRow);
    }
}

void ThemedWindows::Dress(Blocks::ThemeSystem& themes, Engine::Node& root) {
    if (auto* panel = dynamic_cast<Engine::Image*>(&root)) {
        const bool fullScreen = panel->Size().x >= Engine::Scene::DESIGN_WIDTH;
        panel->AddComponent<Blocks::ThemeImage>(themes,
                                                fullScreen ? ThemeEnum::BackGround : ThemeEnum::Lose_Background);
    }
    for (int i = 0; i < root.ChildCount(); ++i) DressTexts(themes, root.ChildAt(i));
}

}  // namespace App
