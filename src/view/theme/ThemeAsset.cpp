/*
 * Builds the built-in themes in two steps: Day and Night each fill a Palette, and Build spreads
 * its colours over the element ids. Several ids draw on one palette colour, so changing `icon`,
 * for instance, recolours the whole group of buttons. Defaults wraps both results as shared,
 * read-only assets.
 */
#include "view/theme/ThemeAsset.h"

#include <cstdint>
#include <utility>

namespace Blocks {

namespace {

// Splits red, green and blue out of one number: 0xF6EFE2 gives 246, 239 and 226. Bits above the
// lowest 24 are ignored, since alpha comes separately as a fraction.
Engine::Color Hex(std::uint32_t rgb, float alpha = 1) {
    auto color = Engine::Color::FromBytes((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    color.a = alpha;
    return color;
}

// Colours per element, shared by both themes so neither can miss one.
struct Palette {
    // Day and Night name these fields in their initialisers, and C++ requires the same order there
    // as here.
    Engine::Color background, icon, play, trophy, text;
    Engine::Color loseBackground, losePreview, loseHide;
    Engine::Color cell;
    Engine::Color blocks[9];
};

ThemeAsset Build(std::string name, const Palette& p) {
    ThemeAsset asset;
    asset.name = std::move(name);
    auto add = [&asset](ThemeEnum id, Engine::Color color) { asset.items.push_back({id, color}); };
    add(ThemeEnum::BackGround, p.background);
    for (auto id : {ThemeEnum::Btn_Audio, ThemeEnum::Menu_Home, ThemeEnum::Menu_Reset, ThemeEnum::Menu_NightShit,
                    ThemeEnum::Menu_Resume, ThemeEnum::Home_Rate_Me, ThemeEnum::Home_NightShit, ThemeEnum::Game_Menu})
        add(id, p.icon);
    add(ThemeEnum::Home_Btn_Play, p.play);
    for (auto id : {ThemeEnum::Trophy, ThemeEnum::Game_Troply, ThemeEnum::Lose_Troply}) add(id, p.trophy);
    for (auto id : {ThemeEnum::Home_HightScore, ThemeEnum::Game_Score, ThemeEnum::Game_HightScore}) add(id, p.text);
    add(ThemeEnum::Lose_Background, p.loseBackground);
    add(ThemeEnum::Lose_Preview_Board, p.losePreview);
    add(ThemeEnum::Lose_Hide_Canvas, p.loseHide);
    add(ThemeEnum::Block_BackGround, p.cell);
    // Relies on the nine block ids having consecutive values from Block_01, so i = 8 lands on
    // Block_01 + 8. A gap or a reordering in the enum would give colours to the wrong elements.
    for (int i = 0; i < 9; ++i) add(static_cast<ThemeEnum>(static_cast<int>(ThemeEnum::Block_01) + i), p.blocks[i]);
    return asset;
}

}  // namespace

// The pointer leads into `items`, so it holds only while this asset lives and its list is
// unchanged.
const ThemeItem* ThemeAsset::GetItem(ThemeEnum themeEnum) const {
    for (const auto& item : items)
        if (item.id == themeEnum) return &item;
    return nullptr;
}

// Warm cream with dark brown ink. Block colours follow the Okabe-Ito set,
// which stays apart for the common colour-vision deficiencies.
ThemeAsset ThemeAsset::Day() {
    return Build(DAY, Palette{
                          .background = Hex(0xF6EFE2),
                          .icon = Hex(0x5A4A3C),
                          .play = Hex(0x0072B2),
                          .trophy = Hex(0xB87400),
                          .text = Hex(0x2F2721),
                          .loseBackground = Hex(0xFFF9EE),
                          .losePreview = Hex(0xE8DDCB),
                          .loseHide = Hex(0x2F2721, 0.55f),
                          .cell = Hex(0xE4D9C6),
                          .blocks = {Hex(0xE69F00), Hex(0x56B4E9), Hex(0x009E73), Hex(0xF0E442), Hex(0x0072B2),
                                     Hex(0xD55E00), Hex(0xCC79A7), Hex(0x6B7A8F), Hex(0x8C5A3C)},
                      });
}

// Deep blue-grey with pale ink; the darker blocks are lifted to stay
// visible on the dark cells.
ThemeAsset ThemeAsset::Night() {
    return Build(NIGHT, Palette{
                            .background = Hex(0x1F2833),
                            .icon = Hex(0xB9C6D3),
                            .play = Hex(0x56B4E9),
                            .trophy = Hex(0xE69F00),
                            .text = Hex(0xECEFF4),
                            .loseBackground = Hex(0x28323F),
                            .losePreview = Hex(0x323D4C),
                            .loseHide = Hex(0x0B0F14, 0.7f),
                            .cell = Hex(0x2B3542),
                            .blocks = {Hex(0xE69F00), Hex(0x56B4E9), Hex(0x1DB38A), Hex(0xF0E442), Hex(0x3D8FD1),
                                       Hex(0xE8742A), Hex(0xD98CB7), Hex(0x9AA8BA), Hex(0xB07E5A)},
                        });
}

// A player's saved choice is a position in this list when it is handed to ThemeSystem: 0 is Day, 1
// is Night. Reordering would change what existing saves mean. Each call creates new objects, and
// ThemeSystem finds the current theme by pointer, so a default asset must come from the same list
// to be recognised.
std::vector<std::shared_ptr<const ThemeAsset>> ThemeAsset::Defaults() {
    return {std::make_shared<const ThemeAsset>(Day()), std::make_shared<const ThemeAsset>(Night())};
}

}  // namespace Blocks
