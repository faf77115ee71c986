// The spaghetti duel's autoplayer: decides each round as the computer opponent does at the game's
// difficulty, a foul with the computer's foul chance (a press before the signal) or a press the
// computer's reaction time after the signal, also
// when the other side pressed first.
#include "foundation/core/Timer.h"
#include "minigames/action/spaghetti/SpaghettiMiniGame.h"
#include "minigames/action/spaghetti/SpaghettiMiniGameInfo.h"
#include "tools/minigamerun/AutoPlayer.h"
#include "tools/minigamerun/MiniGameRun.h"

#include <algorithm>
#include <random>

namespace
{
// Entering a round's wait it draws U: a foul when the foul chance exceeds U x 100, pressing at a uniform
// time before 0.1 s ahead of the signal; else min + (max - min) x uniform seconds after the signal. It
// holds the button for one frame, then lets go until the next round.
class SpaghettiAutoPlayer final : public AutoPlayer
{
public:
    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        auto* game = dynamic_cast<SpaghettiMiniGame*>(&view.game);
        // The plan holds while the round waits and after the other side pressed first.
        const bool waiting = game != nullptr && IsInState(*game, "WAIT FOR BUTTON PRESS");
        if (game == nullptr || (!waiting && !IsInState(*game, "FIRST BUTTON PRESSED")))
        {
            m_decided = false;
            return;
        }
        if (!waiting && !m_decided)
            return;
        if (!m_decided)
            Decide(*game, view.random);
        m_waited += MiniGameRun::FRAME_SECONDS;
        if (!m_pressed && m_waited >= m_wait)
        {
            input.Press(SpaghettiMiniGame::ACTION_GRAB);
            m_pressed = true;
        }
    }

private:
    void Decide(const SpaghettiMiniGame& game, std::mt19937& random)
    {
        const SpaghettiMiniGameInfo& settings = *game.GetSettings();
        const std::int32_t difficulty = game.GetDifficulty();
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        const float signal = game.GetSignalTimer()->GetDuration();
        m_decided = true;
        m_pressed = false;
        m_waited = 0.0f;
        if (static_cast<float>(settings.GetAiChanceOfFoul(difficulty)) > unit(random) * 100.0f)
        {
            m_wait = unit(random) * std::max(0.0f, signal - 0.1f);
            return;
        }
        const float fastest = settings.GetAiMinReactionTime(difficulty);
        m_wait = signal + fastest + (settings.GetAiMaxReactionTime(difficulty) - fastest) * unit(random);
    }

    bool m_decided = false;
    bool m_pressed = false;
    float m_waited = 0.0f;
    float m_wait = 0.0f;
};

std::unique_ptr<AutoPlayer> MakeSpaghettiAutoPlayer()
{
    return std::make_unique<SpaghettiAutoPlayer>();
}

const AutoPlayerRegistration spaghettiAutoPlayer(SpaghettiMiniGame::NAME, &MakeSpaghettiAutoPlayer);
} // namespace
