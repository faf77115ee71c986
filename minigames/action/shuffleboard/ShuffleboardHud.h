#pragma once

#include <cstdint>

class HudNumber;
class HudPercent;
class HudStatistics;
class HudToolCount;
class MiniGame;

// The shuffleboard's widgets beside the players' panels: the score number of a shot, the statistics with
// a column per inning, the disc counter (four discs), the power bar, and the side-change message between
// the second and third innings (the small number movie carrying the text; it shows when it fades in). The
// game makes them once with its content (the panels get their side text "0"); the minigame's HUD owns
// them, the game drives them through these.
//
//   hud.Create(game); hud.GetPowerBar()->SetPercent(power);
//
// Main thread only.
class ShuffleboardHud
{
public:
    // The side-change message's text.
    static constexpr std::int32_t TEXT_SIDE_CHANGE = 26453;

    void Create(MiniGame& game);

    HudStatistics* GetStatisticsPanel() const { return m_statistics; }
    HudNumber* GetScoreNumber() const { return m_scoreNumber; }
    HudNumber* GetSideChangeMessage() const { return m_sideChange; }
    HudPercent* GetPowerBar() const { return m_powerBar; }
    HudToolCount* GetDiscCounter() const { return m_discCounter; }

private:
    HudPercent* m_powerBar = nullptr;
    HudNumber* m_scoreNumber = nullptr;
    HudStatistics* m_statistics = nullptr;
    HudToolCount* m_discCounter = nullptr;
    HudNumber* m_sideChange = nullptr;
};
