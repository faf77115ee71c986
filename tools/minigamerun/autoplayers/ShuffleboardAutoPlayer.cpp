// The shuffleboard game's autoplayer: for each of its shots it takes the target and power the computer's
// choice would take (drawn from its own generator), spoils them by the computer's faults at the game's
// difficulty, points the cursor across the far dead line along that direction, starts the power bar and
// pushes when the bar has risen to that power. It watches the computer's shots in fast-forward.
#include "foundation/core/RandomGenerator.h"
#include "minigames/action/shuffleboard/ShuffleboardMiniGame.h"
#include "minigames/action/shuffleboard/ShuffleboardMiniGameInfo.h"
#include "tools/minigamerun/AutoPlayer.h"

#include <algorithm>
#include <random>

namespace
{
// The autoplayer's draws in the shape of the engine's generator, from the autoplayer's own sequence.
class ShuffleboardAutoRandom final : public RandomGenerator
{
public:
    explicit ShuffleboardAutoRandom(std::mt19937& random) : m_random(random) {}
    void SetSeed(std::uint32_t seed) override { m_random.seed(seed); }
    float GetFloat() override { return static_cast<float>(m_random() % 32768u) / 32768.0f; }
    float GetFloatSigned() override { return (static_cast<float>(m_random() % 32768u) - 16383.0f) / 16384.5f; }
    std::int32_t GetInt(std::int32_t min, std::int32_t max) override
    {
        return max > min ? min + static_cast<std::int32_t>(m_random() % static_cast<std::uint32_t>(max - min)) : min;
    }
    std::int32_t GetIndex(std::int32_t n) override { return n > 0 ? static_cast<std::int32_t>(GetFloat() * static_cast<float>(n)) : 0; }

private:
    std::mt19937& m_random;
};

class ShuffleboardAutoPlayer final : public AutoPlayer
{
public:
    // Frames of aiming before the power bar starts.
    static constexpr std::int64_t AIM_FRAMES = 20;

    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        auto* game = dynamic_cast<ShuffleboardMiniGame*>(&view.game);
        if (game == nullptr)
            return;
        // The computer's shots are watched in fast-forward.
        if (game->GetCurrentPlayer() != view.side)
        {
            if (game->IsFastForwardAvailable())
                input.Press(MiniGame::ACTION_SKIP);
            return;
        }
        const bool aiming = IsInState(*game, "AIMING");
        const bool powerBar = IsInState(*game, "POWERBAR");
        if (!aiming && !powerBar)
        {
            m_planned = false;
            return;
        }
        if (!m_planned)
            Plan(*game, view);
        input.SetPointer(m_cursor, 360.0f);
        if (aiming && ++m_aimFrames >= AIM_FRAMES)
            input.Press(ShuffleboardMiniGame::ACTION_POWERBAR);
        if (powerBar && game->GetPower() >= m_power)
            input.Press(ShuffleboardMiniGame::ACTION_PUSH);
    }

private:
    void Plan(const ShuffleboardMiniGame& game, const AutoPlayerView& view)
    {
        m_planned = true;
        m_aimFrames = 0;
        const ShuffleboardMiniGameInfo& settings = game.GetSettings();
        const Disc* disc = game.GetCurrentDisc();
        if (disc == nullptr)
            return;
        ShuffleboardAutoRandom random(view.random);
        const ShuffleboardShot::AiShot shot =
            ShuffleboardShot::ChooseAiShot(settings, game.GetBoard(), game.GetDiscs(), game.GetDiscIndex(view.side), view.side,
                                           game.GetShotCounter(), Disc::GetRadius(), Disc::GetMass(), random);
        Vector2 direction(shot.aimPoint.x - disc->position.x, shot.aimPoint.z - disc->position.y);
        direction = ShuffleboardShot::TurnAboutY(
            direction, random.GetFloatSigned() * ShuffleboardShot::GetAngleFault(settings, game.GetDifficulty()));
        m_power = std::clamp(shot.power + random.GetFloatSigned() * ShuffleboardShot::GetStrengthFault(settings, game.GetDifficulty()),
                             0.0f, 1.0f);
        // Where the direction crosses the far dead line, and the cursor that aims there.
        const float lineX = settings.boardCenter.x + settings.deadZoneLength / 2.0f;
        const float along = direction.x > 1e-4f ? (lineX - disc->position.x) / direction.x : 0.0f;
        const float z = disc->position.y + direction.y * along;
        m_cursor = (0.5f - (z - settings.boardCenter.z) / settings.totalBoardWidth) * ShuffleboardShot::SCREEN_WIDTH;
    }

    bool m_planned = false;
    std::int64_t m_aimFrames = 0;
    float m_cursor = 640.0f;
    float m_power = 0.0f;
};

const AutoPlayerRegistration shuffleboardAutoPlayer("ShuffleboardMiniGame", [] {
    return std::unique_ptr<AutoPlayer>(new ShuffleboardAutoPlayer());
});
} // namespace
