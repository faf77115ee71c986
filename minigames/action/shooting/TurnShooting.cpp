/*
 * Computes a target plane from three points and keeps the score display of a two-player game: the
 * side panels and the statistics panel. The functions hold no state of their own; they look up
 * players and panels by index 0 and 1 on each call, and the caller passes the statistics pointer
 * back in. A missing player or panel is skipped. Points must be added to the player before
 * ShowShooterScore, which reads them from there.
 */
#include "minigames/action/shooting/TurnShooting.h"

#include "editor/components/DraggablePosition.h"
#include "minigames/framework/minigame/MiniGame.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudStatistics.h"
#include "world/players/Player.h"

namespace TurnShooting
{
void DerivePlane(const Vector3& center, const Vector3& point1, const Vector3& point2, Vector3& normal, float& distance)
{
    // Swapping two points that span a plane flips the normal and the sign of the distance. Centre
    // (0, 0, 5) with points (1, 0, 5) and (0, 1, 5) gives normal (0, 0, 1) and distance 5.
    normal = (point1 - center).Cross(point2 - center);
    // A zero vector has no direction to normalise, so the fallback must be in place first.
    if (normal.Length() == 0.0f)
        normal = Vector3(0.0f, 1.0f, 0.0f);
    normal.Normalize();
    distance = normal.Dot(center);
}

bool TakeDrags(DraggablePosition& first, DraggablePosition& second, DraggablePosition& third)
{
    // All three are asked before the results are combined; calling them inside the || would stop
    // at the first true and leave the other drags pending for a later call.
    const bool firstMoved = first.TakeChanged();
    const bool secondMoved = second.TakeChanged();
    const bool thirdMoved = third.TakeChanged();
    return firstMoved || secondMoved || thirdMoved;
}

void HidePlayerPanels(MiniGame& game)
{
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (Player* player = game.GetPlayer(index))
            player->SetCursorType(0);
        if (HudPlayer* panel = game.GetHudPlayer(index))
        {
            panel->SetPointsVisible(false);
            panel->SetVisible(false);
        }
    }
}

namespace
{
void ClearStatistics(HudStatistics* statistics, std::int32_t slots)
{
    if (statistics == nullptr)
        return;
    statistics->SetFirstResult(" ");
    statistics->SetSecondResult(" ");
    // The count must not be negative: the cast would turn it into a huge unsigned bound.
    for (std::uint32_t slot = 0; slot < static_cast<std::uint32_t>(slots); ++slot)
    {
        statistics->SetFirstValues(slot, " ");
        statistics->SetSecondValues(slot, " ");
    }
}
} // namespace

HudStatistics* CreateStatistics(MiniGame& game, std::int32_t slots)
{
    auto* statistics = new HudStatistics(0);
    statistics->SetSlotCount(slots);
    if (const Player* first = game.GetPlayer(0))
        statistics->SetFirstName(first->GetName());
    if (const Player* second = game.GetPlayer(1))
        statistics->SetSecondName(second->GetName());
    ClearStatistics(statistics, slots);
    statistics->SetVisible(false);
    game.AddHudElement(statistics);
    // The pointer is for later updates only; ownership went to the game's HUD.
    return statistics;
}

void ResetScores(MiniGame& game, HudStatistics* statistics, std::int32_t slots)
{
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (Player* player = game.GetPlayer(index))
            player->SetPoints(0);
        if (HudPlayer* panel = game.GetHudPlayer(index))
        {
            panel->SetSideText("0");
            panel->SetSideTextVisible(true);
        }
    }
    ClearStatistics(statistics, slots);
}

void ShowShooterScore(MiniGame& game, HudStatistics* statistics, std::int32_t shooter, std::int32_t slot,
                      std::int32_t inningTotal)
{
    const Player* player = game.GetPlayer(shooter);
    if (player == nullptr)
        return;
    const Text score(player->GetPoints());
    if (statistics != nullptr)
    {
        // With inning total 15 in slot 2 and 40 points overall, slot 2 shows 15 while the result
        // and the side text show 40.
        const auto at = static_cast<std::uint32_t>(slot);
        if (shooter == 0)
        {
            statistics->SetFirstValues(at, Text(inningTotal));
            statistics->SetFirstResult(score);
        }
        else
        {
            statistics->SetSecondValues(at, Text(inningTotal));
            statistics->SetSecondResult(score);
        }
    }
    if (HudPlayer* panel = game.GetHudPlayer(shooter))
        panel->SetSideText(score);
}
} // namespace TurnShooting
