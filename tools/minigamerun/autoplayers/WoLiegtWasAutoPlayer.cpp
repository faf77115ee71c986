// The map quiz's autoplayer: at the start of its turn it draws a point as the computer draws its pin
// (the difficulty's band around the target, up to 25 tries for the target's region) with its own
// generator, then walks the pin there with the direction actions, one pixel per frame (up or down
// first, then left or right), and locks it in through the map movie.
#include "foundation/core/RandomGenerator.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasMiniGame.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasPins.h"
#include "tools/minigamerun/AutoPlayer.h"
#include "ui/hud/HudWoLiegtWas.h"

#include <optional>
#include <random>

namespace
{
// The autoplayer's own generator behind the engine's interface, so the computer's rule can draw from it.
class WoLiegtWasAutoRandom final : public RandomGenerator
{
public:
    explicit WoLiegtWasAutoRandom(std::mt19937& random) : m_random(random) {}

    void SetSeed(std::uint32_t seed) override { m_random.seed(seed); }
    float GetFloat() override { return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_random); }
    float GetFloatSigned() override { return std::uniform_real_distribution<float>(-1.0f, 1.0f)(m_random); }
    std::int32_t GetInt(std::int32_t min, std::int32_t max) override
    {
        return max <= min ? min : std::uniform_int_distribution<std::int32_t>(min, max - 1)(m_random);
    }
    std::int32_t GetIndex(std::int32_t n) override { return GetInt(0, n); }

private:
    std::mt19937& m_random;
};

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
            WoLiegtWasAutoRandom random(view.random);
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
