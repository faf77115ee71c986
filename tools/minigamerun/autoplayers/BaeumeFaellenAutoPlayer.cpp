// The tree-felling game's autoplayer: swings the mouse in bursts timed like the computer opponent's
// strokes, and misses and pushes with the computer's chances at the game's difficulty.
#include "minigames/action/baeumefaellen/BaeumeFaellenMiniGame.h"
#include "minigames/action/baeumefaellen/BaeumeFaellenMiniGameInfo.h"
#include "tools/minigamerun/AutoPlayer.h"

#include <random>

namespace
{
// Each time the stroke window opens on its side's tree it decides as the computer does: a push when the
// tree has the strokes for it and a draw below "AI push tree probability" x strokes (not right after a
// failed push), else a miss with "AI Chance of Miss" (a swing at once, in the window's too-early part),
// else a hit 0.05 to 0.15 s after the window opens cleanly. A fresh tree's window opens cleanly: the
// first stroke of the turn comes 0.1 s (Hard) or 0.7 s in, the first on each later tree at once. A swing
// is one frame of mouse motion well above the start threshold.
class BaeumeFaellenAutoPlayer final : public AutoPlayer
{
public:
    static constexpr float FRAME = 1.0f / 60.0f;
    static constexpr float SWING_MOTION = 40.0f;

    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        auto* game = dynamic_cast<BaeumeFaellenMiniGame*>(&view.game);
        if (game == nullptr || game->GetCurrentPlayer() != view.side || !IsInState(*game, "CUT TREE"))
        {
            if (game == nullptr || !IsInState(*game, "MOVE CHARACTER"))
                m_turnStarted = false;
            m_decided = false;
            return;
        }
        if (!game->IsStrokeArmed())
        {
            m_decided = false;
            return;
        }
        if (!m_decided)
            Decide(*game, view.random);
        m_waited += FRAME;
        if (m_waited < m_wait)
            return;
        if (m_push)
        {
            input.Press(BaeumeFaellenMiniGame::ACTION_PUSH);
            m_pushedLast = true;
        }
        else
        {
            input.SetMotion(SWING_MOTION, 0.0f);
            m_pushedLast = false;
        }
        // One action per window: the game disarms the stroke when it takes it.
        m_wait = 1.0e9f;
    }

private:
    void Decide(const BaeumeFaellenMiniGame& game, std::mt19937& random)
    {
        const BaeumeFaellenMiniGameInfo& settings = *game.GetSettings();
        const auto difficulty = static_cast<std::size_t>(game.GetDifficulty());
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        std::uniform_int_distribution<std::int32_t> percent(0, 99);
        m_decided = true;
        m_waited = 0.0f;
        m_push = false;
        if (!game.IsTooEarly())
        {
            m_wait = m_turnStarted ? 0.0f : (difficulty == 2 ? 0.1f : 0.7f);
            m_turnStarted = true;
            return;
        }
        const std::int32_t strokes = game.GetStrokes();
        if (!m_pushedLast && strokes >= settings.aiMinTreeStatePushing[difficulty] &&
            percent(random) < settings.aiPushTreeProbability[difficulty] * strokes)
        {
            m_push = true;
            m_wait = BaeumeFaellenRules::EARLY_WINDOW + FRAME;
            return;
        }
        if (static_cast<std::uint32_t>(percent(random)) < settings.aiChanceOfMiss[difficulty])
        {
            m_wait = 0.0f;
            return;
        }
        m_wait = BaeumeFaellenRules::EARLY_WINDOW + 0.05f + 0.1f * unit(random);
    }

    bool m_decided = false;
    bool m_push = false;
    bool m_pushedLast = false;
    bool m_turnStarted = false;
    float m_waited = 0.0f;
    float m_wait = 0.0f;
};

std::unique_ptr<AutoPlayer> MakeBaeumeFaellenAutoPlayer()
{
    return std::make_unique<BaeumeFaellenAutoPlayer>();
}

const AutoPlayerRegistration baeumeFaellenAutoPlayer(BaeumeFaellenMiniGame::NAME, &MakeBaeumeFaellenAutoPlayer);
} // namespace
