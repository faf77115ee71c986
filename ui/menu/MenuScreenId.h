#pragma once

#include <cstdint>

// The eight screens of the main menu, in the order the menu creates them. The tree they form: the
// profiles lead to the main screen, which leads to the teams, the statistics and the options; the
// teams lead on to the names, the characters and the minigames.
enum class MenuScreenId : std::int32_t
{
    Profile,
    Main,
    Team,
    Name,
    Character,
    Minigame,
    Statistics,
    Options,
};

constexpr std::int32_t MENU_SCREEN_COUNT = 8;
