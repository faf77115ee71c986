#pragma once

#include "ui/menu/MainMenuScreen.h"

class NamesTable;
class Text;

// Screen 6 of the main menu: sixteen statistics of the active profile, on pages the movie lays out.
// Each statistic shows its name, its value, a level (0 to 4, chosen by thresholds) and a comment drawn
// from the texts of its level by the menu's generator; a value outside every range of its statistic
// (a new profile's 0 among them) shows level 0 and the comment " ". The favourite player name and the
// favourite minigame come from the profile's usage counts, with a random level. The screen only reads
// the statistics, which the game writes elsewhere.
class StatisticsScreen : public MainMenuScreen
{
public:
    static constexpr const char* MOVIE = "[CP]/Gui/menu/Statistics.swf";
    static constexpr std::int32_t STATISTIC_COUNT = 16;

    StatisticsScreen(MenuHost& owner, MenuScreenId id);

    std::int32_t GetPage() const { return m_currentPage; }
    using MainMenuScreen::Update;
    void Update(float dt) override;
    void OnBack() override;

protected:
    void Activate() override;
    bool HandleScreenCallback(const String& name) override;

private:
    // The number, then a space and the unit's text when it has one.
    static Text CountText(std::int32_t value, std::int32_t unit);
    // The number of the largest unit that fits, cut to whole units, with its singular or plural text.
    static Text TimeText(float seconds);
    void FillSlot(std::int32_t slot);
    // A counted or timed statistic: its value's text, and its level with a comment of the level, or
    // level 0 and " " outside its ranges.
    void WriteMeasured(std::int32_t slot, const Text& value, double measure);
    // A favourite: its value and comment, or " " for both without one; the level is drawn.
    void WriteFavourite(std::int32_t slot, const Text* value, const Text* comment);
    void WriteBlankDescription(std::int32_t slot);

    // The menu's names table, which the menu owns and keeps for as long as its screens live.
    const NamesTable* m_names;
    std::int32_t m_currentPage = 0;
    std::int32_t m_lastPage = 0;
    bool m_hotspotResetNextFrame = false;
};
