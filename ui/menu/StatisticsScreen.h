#pragma once

#include "ui/menu/MainMenuScreen.h"

// Screen 6 of the main menu: the profile's statistics.
class StatisticsScreen : public MainMenuScreen
{
public:
    static constexpr const char* MOVIE = "[CP]/Gui/menu/Statistics.swf";

    StatisticsScreen(MainMenu& owner, std::int32_t id) : MainMenuScreen(MOVIE, owner, id) {}

protected:
    bool HandleScreenCallback(const String&) override { return false; }
};
