/*
 * Builds the slingshot game's widgets in one pass and keeps plain pointers to them, through which
 * the game drives them later. The four widgets made here directly are handed to the game's HUD;
 * the band counter and the pull bar start hidden. Until Create has run, the getters return null.
 */
#include "minigames/action/flitschen/FlitschenHud.h"

#include "minigames/action/common/shooting/TurnShooting.h"
#include "minigames/framework/minigame/MiniGame.h"
#include "ui/hud/HudNumber.h"
#include "ui/hud/HudPercent.h"
#include "ui/hud/HudToolCount.h"

namespace
{
constexpr std::int32_t kFlitschenStatisticsKind = 0;
constexpr std::int32_t kFlitschenPullBarSkin = 4;
constexpr std::int32_t kFlitschenScoreNumberSize = 0;
constexpr std::int32_t kFlitschenMessageNumberSize = 1;
constexpr std::int32_t kFlitschenBandCounterTool = 3;
constexpr std::int32_t kFlitschenBandCounterMaximum = 5;
constexpr float kFlitschenPullMarkerLow = 0.4f;
constexpr float kFlitschenPullMarkerHigh = 0.6f;
} // namespace

// A second call would add a second set of widgets and leave the pointers on the new one.
void FlitschenHud::Create(MiniGame& game, std::int32_t rounds)
{
    TurnShooting::HidePlayerPanels(game);
    m_statistics = TurnShooting::CreateStatistics(game, rounds, kFlitschenStatisticsKind, " ");
    m_bandCounter = new HudToolCount();
    m_bandCounter->SetToolType(kFlitschenBandCounterTool);
    m_bandCounter->SetMaxToolCount(kFlitschenBandCounterMaximum);
    m_bandCounter->SetVisible(false);
    game.AddHudElement(m_bandCounter);
    m_scoreNumber = new HudNumber(kFlitschenScoreNumberSize);
    game.AddHudElement(m_scoreNumber);
    m_messageNumber = new HudNumber(kFlitschenMessageNumberSize);
    game.AddHudElement(m_messageNumber);
    m_pullBar = new HudPercent(kFlitschenPullBarSkin);
    m_pullBar->SetVisible(false);
    m_pullBar->SetFirstMarkerVisible(true);
    // The markers bracket 0.5, the pull that lands on the aim point, by 0.1 on either side.
    m_pullBar->SetFirstMarker(kFlitschenPullMarkerLow);
    m_pullBar->SetSecondMarkerVisible(true);
    m_pullBar->SetSecondMarker(kFlitschenPullMarkerHigh);
    game.AddHudElement(m_pullBar);
}
