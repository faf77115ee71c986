#pragma once

#include <cstdint>

class HudNumber;
class HudPercent;
class HudStatistics;
class HudToolCount;
class MiniGame;

// The slingshot game's widgets beside the players' panels (which it hides): the statistics with a column
// per round, the band counter, the score and the message number of a landed band, and the pull bar with
// its markers at 0.4 and 0.6. The game makes them once with its content; the minigame's HUD owns them,
// the game drives them through these.
//
//   hud.Create(game, rounds); hud.GetPullBar()->SetPercent(pull);
//
// Main thread only.
class FlitschenHud
{
public:
    void Create(MiniGame& game, std::int32_t rounds);

    HudStatistics* GetStatisticsPanel() const { return m_statistics; }
    HudToolCount* GetBandCounter() const { return m_bandCounter; }
    HudNumber* GetScoreNumber() const { return m_scoreNumber; }
    HudNumber* GetMessageNumber() const { return m_messageNumber; }
    HudPercent* GetPullBar() const { return m_pullBar; }

private:
    HudStatistics* m_statistics = nullptr;
    HudToolCount* m_bandCounter = nullptr;
    HudNumber* m_scoreNumber = nullptr;
    HudNumber* m_messageNumber = nullptr;
    HudPercent* m_pullBar = nullptr;
};
