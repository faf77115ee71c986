// The map quiz's autoplayer: at the start of its turn it draws a point as the computer draws its pin
// (the difficulty's band around the target, up to 25 tries for the target's region) with its own
// generator, then walks the pin there with the direction actions, one pixel per frame (up or down
// first, then left or right), and locks it in through the map movie.
#include "minigames/quiz/woliegtwas/WoLiegtWasMiniGame.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasPins.h"
#include "tools/minigamerun/AutoPlayer.h"
#include "tools/minigamerun/AutoPlayerRandom.h"
#include "ui/hud/HudWoLiegtWas.h"

#include <optional>
#include <random>

namespace
{
class WoLiegtWasAutoPlayer final : public AutoPlayer
{
public:
    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        auto* game = dynamic_cast<WoLiegtWasMiniGame*>(&view.game);
        if (game == nullptr || game->GetMapHud() == nullptr || !game->IsAwaitingPin() || game->GetActivePlayer() != &view.player)
        {
            m_goal.reset();
            return;
        }
        if (!m_goal)
        {
            AutoPlayerRandom random(view.random);
            const WoLiegtWasRegionMap& map = game->GetRegionMap();
            const bool germany = map.GetCode(game->GetTarget()) == WoLiegtWasRegionMap::GERMANY;
            m_goal = ChooseWoLiegtWasAiPin(map, game->GetTarget(), game->GetTunables().GetBand(game->GetDifficulty(), germany),
                                           game->GetTunables().kmPerPixel, random);
        }
        const HudWoLiegtWas& hud = *game->GetMapHud();
        const Vector2i pin = view.side == 0 ? hud.GetPin1() : hud.GetPin2();
        const auto [up, down, left, right] = kWoLiegtWasPinActions;
        if (pin.y != m_goal->y)
            input.Press(pin.y > m_goal->y ? up : down);
        else if (pin.x != m_goal->x)
            input.Press(pin.x > m_goal->x ? left : right);
        else
            input.FireCallback("HudWoLiegtWas.swf", "OnAnswerLockedIn");
    }

private:
    std::optional<Vector2i> m_goal;
};

const AutoPlayerRegistration woLiegtWasAutoPlayer("WoLiegtWasMiniGame",
                                                  [] { return std::unique_ptr<AutoPlayer>(new WoLiegtWasAutoPlayer()); });
} // namespace
