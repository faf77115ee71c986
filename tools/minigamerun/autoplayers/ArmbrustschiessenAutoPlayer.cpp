// The crossbow game's autoplayer: aims like the computer opponent and shoots at its rhythm.
#include "minigames/action/armbrustschiessen/ArmbrustschiessenMiniGame.h"
#include "minigames/action/armbrustschiessen/ArmbrustschiessenMiniGameInfo.h"
#include "tools/minigamerun/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace
{
// In each of its side's innings: for every bolt, draws an aim point from the computer's square at the
// game's difficulty, holds the pointer where the cursor response puts the aim there (sway and kickback
// still move it), waits as the computer would (3 s before the inning's first bolt, "Fastest AI Shot" to
// "Slowest AI Shot" before the others) and fires.
class ArmbrustschiessenAutoPlayer final : public AutoPlayer
{
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        auto* game = dynamic_cast<ArmbrustschiessenMiniGame*>(&view.game);
        if (game == nullptr || game->GetCurrentPlayer() != view.side)
            return;
        if (!IsInState(*game, "NEW BOLT"))
        {
            m_aiming = false;
            input.SetPointer(m_pointerX, m_pointerY);
            return;
        }
        const ArmbrustschiessenMiniGameInfo& settings = *game->GetSettings();
        if (!m_aiming)
        {
            m_aiming = true;
            m_waited = 0.0f;
            std::uniform_real_distribution<float> unit(0.0f, 1.0f);
            std::uniform_real_distribution<float> offset(-1.0f, 1.0f);
            m_wait = game->GetBoltsInInning() == 0
                         ? ArmbrustschiessenMiniGame::FIRST_COMPUTER_SHOT_DELAY
                         : settings.fastestAiShot + (settings.slowestAiShot - settings.fastestAiShot) * unit(view.random);
            const float radius = ArmbrustschiessenShooting::ComputerAimRadius(settings, game->GetDifficulty());
            const float up = radius * offset(view.random);
            const float across = radius * offset(view.random);
            m_pointerX = PointerForResponse(-across / settings.cursorSwayFactor.x, settings.sensitivity,
                                    ArmbrustschiessenShooting::CURSOR_RANGE_X);
            m_pointerY = PointerForResponse(-up / settings.cursorSwayFactor.y, settings.sensitivity,
                                    ArmbrustschiessenShooting::CURSOR_RANGE_Y);
        }
        input.SetPointer(m_pointerX, m_pointerY);
        m_waited += FRAME;
        if (m_waited >= m_wait)
            input.Press(ArmbrustschiessenMiniGame::ACTION_FIRE);
    }

private:
    bool m_aiming = false;
    float m_waited = 0.0f;
    float m_wait = 0.0f;
    float m_pointerX = ArmbrustschiessenShooting::CURSOR_RANGE_X / 2.0f;
    float m_pointerY = ArmbrustschiessenShooting::CURSOR_RANGE_Y / 2.0f;
};

std::unique_ptr<AutoPlayer> MakeArmbrustschiessenAutoPlayer()
{
    return std::make_unique<ArmbrustschiessenAutoPlayer>();
}

const AutoPlayerRegistration armbrustschiessenAutoPlayer(ArmbrustschiessenMiniGame::NAME, &MakeArmbrustschiessenAutoPlayer);
} // namespace
