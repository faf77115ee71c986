// The tire-rolling game's autoplayer: each tire it decides, with the computer's hit chance of the
// difficulty, whether to throw well. It stops the direction indicator inside the cone (or, for a bad
// throw, well outside it), swings the mouse hard for a moment once the power bar starts, and releases
// while the power bar rises: between the markers for a good throw, below the first for a light one or at
// the curve's top (above the second marker when the swing reached it) for a strong one.
#include "minigames/action/autoreifen/AutoreifenMiniGame.h"
#include "minigames/action/autoreifen/AutoreifenMiniGameInfo.h"
#include "tools/minigamerun/AutoPlayer.h"

#include <random>

namespace
{
class AutoreifenAutoPlayer final : public AutoPlayer
{
public:
    static constexpr float SWING_MOTION = 300.0f;
    static constexpr int SWING_FRAMES = 8;
    // How far outside the cone a bad aim stops.
    static constexpr float MISS_MARGIN = 0.05f;

    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        auto* game = dynamic_cast<AutoreifenMiniGame*>(&view.game);
        if (game == nullptr || game->GetRollingPlayer() != &view.player)
            return;
        if (game->GetTireCount() != m_tire)
            NewTire(*game, view.random);
        if (IsInState(*game, "PLAYER AIMING"))
            Aim(*game, input);
        else if (IsInState(*game, "LOADING POWERBAR"))
            Throw(*game, input);
    }

private:
    void NewTire(const AutoreifenMiniGame& game, std::mt19937& random)
    {
        m_tire = game.GetTireCount();
        const AutoreifenMiniGameInfo& settings = game.GetSettings();
        const std::int32_t difficulty = game.GetDifficulty();
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        m_good = unit(random) * 100.0f < settings.aiChanceToHit[difficulty];
        m_lowSide = unit(random) < 0.5f;
        const float first = settings.firstMarkerPosition[difficulty];
        const float second = settings.secondMarkerPosition[difficulty];
        if (m_good)
            m_wanted = first + (second - first) * (0.2f + 0.6f * unit(random));
        else
            m_wanted = unit(random) < 0.3f ? first * (0.3f + 0.5f * unit(random)) : 2.0f;
        m_coneLow = settings.GetConeMinimum(difficulty);
        m_coneHigh = settings.GetConeMaximum(difficulty);
        m_stopped = false;
        m_swingFrames = 0;
        m_lastPower = 0.0f;
    }

    void Aim(const AutoreifenMiniGame& game, SideInput& input)
    {
        if (m_stopped || !game.IsAiming())
            return;
        const float aim = game.GetAimValue();
        const bool inside = aim > m_coneLow + MISS_MARGIN && aim < m_coneHigh - MISS_MARGIN;
        const bool outside = m_lowSide ? aim < m_coneLow - MISS_MARGIN : aim > m_coneHigh + MISS_MARGIN;
        if (m_good ? inside : outside)
        {
            input.Press(AutoreifenMiniGame::ACTION_DIRECTION);
            m_stopped = true;
        }
    }

    void Throw(const AutoreifenMiniGame& game, SideInput& input)
    {
        const float power = game.GetPower();
        if (m_swingFrames == 0 && power <= 0.0f)
        {
            input.Press(AutoreifenMiniGame::ACTION_POWER_START);
            m_swingFrames = SWING_FRAMES;
            m_lastPower = 0.0f;
            return;
        }
        if (m_swingFrames > 0)
        {
            input.SetMotion(0.0f, SWING_MOTION);
            --m_swingFrames;
            return;
        }
        // Released on the way up at the wanted power, or at the top when the swing fell short of it.
        const bool falling = power < m_lastPower;
        if (power > 0.0f && (power >= m_wanted || falling))
            input.Press(AutoreifenMiniGame::ACTION_RELEASE);
        m_lastPower = power;
    }

    std::uint32_t m_tire = 0xFFFFFFFFu;
    bool m_good = false;
    bool m_lowSide = false;
    bool m_stopped = false;
    float m_wanted = 0.0f;
    float m_coneLow = 0.0f;
    float m_coneHigh = 1.0f;
    int m_swingFrames = 0;
    float m_lastPower = 0.0f;
};

const AutoPlayerRegistration autoreifenAutoPlayer("AutoreifenMiniGame", [] {
    return std::unique_ptr<AutoPlayer>(new AutoreifenAutoPlayer());
});
} // namespace
