/*
 * Builds the shuffleboard's HUD elements, gives each its starting state and registers it with the
 * game. The member pointers are kept so the elements can be updated later. The score number,
 * statistics, disc counter and power bar start hidden, while the side-change text starts visible.
 */
#include "minigames/action/shuffleboard/ShuffleboardHud.h"

#include "data/xml/TextManager.h"
#include "minigames/action/common/shooting/TurnShooting.h"
#include "minigames/action/shuffleboard/ShuffleboardShot.h"
#include "minigames/framework/minigame/MiniGame.h"
#include "ui/hud/HudNumber.h"
#include "ui/hud/HudPercent.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudStatistics.h"
#include "ui/hud/HudToolCount.h"
#include "world/players/Player.h"

namespace
{
constexpr std::int32_t kShufflePowerSkin = 2;
constexpr std::int32_t kShuffleStatisticsSlots = 4;
constexpr std::int32_t kShuffleTextColumn = 1;
} // namespace

void ShuffleboardHud::Create(MiniGame& game)
{
    m_scoreNumber = new HudNumber(0);
    m_scoreNumber->SetVisible(false);
    game.AddHudElement(m_scoreNumber);
    // CreateStatistics already registers the panel and blanks its texts, so the "0" results must
    // be set after it.
    m_statistics = TurnShooting::CreateStatistics(game, kShuffleStatisticsSlots, HudStatistics::SHOOTING, "");
    m_statistics->SetFirstResult(Text("0"));
    m_statistics->SetSecondResult(Text("0"));
    m_discCounter = new HudToolCount();
    m_discCounter->SetMaxToolCount(ShuffleboardShot::DISCS_PER_PLAYER);
    // The counter starts full, with the player's whole set of discs.
    m_discCounter->SetToolCount(ShuffleboardShot::DISCS_PER_PLAYER);
    m_discCounter->SetToolType(0);
    m_discCounter->SetVisible(false);
    game.AddHudElement(m_discCounter);
    m_powerBar = new HudPercent(kShufflePowerSkin);
    m_powerBar->SetFirstMarkerVisible(false);
    m_powerBar->SetSecondMarkerVisible(false);
    m_powerBar->SetPercent(0.0f);
    m_powerBar->SetVisible(false);
    game.AddHudElement(m_powerBar);
    m_sideChange = new HudNumber(1);
    // The text is fetched once here, so the text manager must exist before Create is called.
    m_sideChange->SetNumber(TextManager::GetInstance()->GetText(TEXT_SIDE_CHANGE, kShuffleTextColumn));
    m_sideChange->SetVisible(true);
    game.AddHudElement(m_sideChange);
    // The panels' own points are hidden and the side text carries the score instead, starting at
    // "0". An absent player or panel is skipped.
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (Player* player = game.GetPlayer(index))
            player->SetCursorType(0);
        if (HudPlayer* panel = game.GetHudPlayer(index))
        {
            panel->SetPointsVisible(false);
            panel->SetSideText(Text("0"));
        }
    }
}
