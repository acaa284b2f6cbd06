/*
 * Numbers the screen elements, as the key by which a listener finds its colour among a theme's
 * items.
 */
#pragma once
#include <cstdint>

namespace Blocks {

// The screen elements a theme colours. Values are stored in theme data.
enum class ThemeEnum : std::int32_t {
    // Used by listeners that need no theme colour; the built-in themes hold no item for it.
    None = 0,
    BackGround = 1,
    Btn_Audio = 2,
    Trophy = 3,
    Menu_Home = 4,
    Menu_Reset = 5,
    Menu_NightShit = 6,
    Home_Rate_Me = 7,
    Home_Btn_Play = 8,
    Home_NightShit = 9,
    Home_HightScore = 10,
    Game_Score = 11,
    Game_HightScore = 12,
    Game_Troply = 13,
    Game_Menu = 14,
    Menu_Resume = 15,
    Lose_Background = 16,
    Lose_Troply = 17,
    Lose_Preview_Board = 18,
    Lose_Hide_Canvas = 19,
    Block_BackGround = 1000,
    // Keep the nine block ids consecutive: the theme builder counts up from this one.
    Block_01 = 1001,
    Block_02 = 1002,
    Block_03 = 1003,
    Block_04 = 1004,
    Block_05 = 1005,
    Block_06 = 1006,
    Block_07 = 1007,
    Block_08 = 1008,
    Block_09 = 1009,
};

}  // namespace Blocks
