// The autoplayer of the answer-picking quiz: on its side's turn it thinks for a time drawn between the
// settings' minimum and maximum think time, as the computer does, then clicks an answer on the board: an
// open right one at the computer's hit chance for the answers still open, else a wrong one.
#include "minigames/quiz/werweissmehr/WerWeissMehrMiniGame.h"
#include "minigames/quiz/werweissmehr/WerWeissMehrMiniGameInfo.h"
#include "tools/minigamerun/AutoPlayer.h"

#include <random>
#include <string>
#include <vector>

namespace
{
class WerWeissMehrAutoPlayer final : public AutoPlayer
{
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        auto* game = dynamic_cast<WerWeissMehrMiniGame*>(&view.game);
        if (game == nullptr)
            return;
        const bool myTurn = IsInState(*game, "SHOW ANSWERS") && game->GetCurrentPlayer() == &view.player;
        if (!myTurn)
        {
            m_thinking = false;
            return;
        }
        const WerWeissMehrMiniGameInfo& settings = game->GetSettings();
        if (!m_thinking)
        {
            m_thinking = true;
            m_waited = 0.0f;
            m_thinkFor = std::uniform_real_distribution<float>(settings.minThinkTime, settings.maxThinkTime)(view.random);
        }
        m_waited += FRAME;
        if (m_waited < m_thinkFor)
            return;
        const std::vector<std::int32_t>& right = game->GetOpenRightAnswers();
        const std::vector<std::int32_t>& wrong = game->GetWrongAnswers();
        const std::int32_t answered = WerWeissMehrMiniGame::RIGHT_ANSWERS - static_cast<std::int32_t>(right.size());
        const bool hit = std::uniform_int_distribution<std::int32_t>(0, 99)(view.random) <
                         settings.GetHitRate(game->GetDifficulty(), answered);
        const std::vector<std::int32_t>& pool = hit || wrong.empty() ? right : wrong;
        if (pool.empty())
            return;
        const std::int32_t answer = pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(view.random)];
        input.FireCallback("HudCheckAnswers.swf", "triggerAnswer:" + std::to_string(answer));
        m_thinking = false;
    }

private:
    bool m_thinking = false;
    float m_waited = 0.0f;
    float m_thinkFor = 0.0f;
};

std::unique_ptr<AutoPlayer> MakeWerWeissMehrAutoPlayer()
{
    return std::make_unique<WerWeissMehrAutoPlayer>();
}

const AutoPlayerRegistration werWeissMehrAutoPlayer("WerWeissMehrMiniGame", &MakeWerWeissMehrAutoPlayer);
} // namespace
