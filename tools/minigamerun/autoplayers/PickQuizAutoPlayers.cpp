// The autoplayers of the answer-picking quiz and the true-or-false quiz.
//
// The answer-picking quiz: on its side's turn it thinks for a time drawn between the
// settings' minimum and maximum think time, as the computer does, then clicks an answer on the board: an
// open right one at the easy computer's hit chance for the answers still open, else a wrong one. (A side
// scores only by a wrong pick of the other; two sides as sure as the hard computer tie question after
// question.)
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/stimmts/StimmtsMiniGame.h"
#include "minigames/quiz/stimmts/StimmtsStatement.h"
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
                         settings.GetHitRate(QuizAi::DIFFICULTY_EASY, answered);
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

// The autoplayer of the true-or-false quiz: from the start of each statement it waits a reaction time
// drawn between the minimum and maximum of the computer's difficulty, then, once the answers are open,
// answers as the computer does, but at the easy computer's hit rate whatever the difficulty: the
// statement's truth at that rate, otherwise one of the other two answers of 0 to 2; any answer but 0 is
// yes. Only a wrong answer scores, so two sides at the medium rate (90 %) would tie statement after
// statement; at the easy rate a game against anyone ends within a few dozen statements.
namespace
{
class StimmtsAutoPlayer final : public AutoPlayer
{
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        auto* game = dynamic_cast<StimmtsMiniGame*>(&view.game);
        if (game == nullptr)
            return;
        const QuizAiSettings& settings = game->GetAi().GetCurrentSettings();
        if (game->GetStatementCount() != m_statement)
        {
            m_statement = game->GetStatementCount();
            m_waited = 0.0f;
            m_answered = false;
            const float low = static_cast<float>(settings.minBuzzTime);
            const float high = static_cast<float>(settings.maxBuzzTime);
            m_reactAfter = low + std::uniform_real_distribution<float>(0.0f, 1.0f)(view.random) * (high - low);
        }
        m_waited += FRAME;
        if (m_answered || m_waited < m_reactAfter || !IsInState(*game, "SHOW ANSWERS") ||
            game->GetChoice(view.side) != StimmtsMiniGame::CHOICE_NONE)
            return;
        const std::int32_t truth = ReadStimmtsStatement(game->GetQuizSystem()).truthValue;
        std::int32_t answer = truth;
        const std::int32_t hitChance = game->GetAi().GetDifficultySettings(QuizAi::DIFFICULTY_EASY).hitChance;
        if (std::uniform_int_distribution<std::int32_t>(0, 99)(view.random) >= hitChance)
        {
            std::vector<std::int32_t> others;
            for (std::int32_t candidate = 0; candidate <= 2; ++candidate)
                if (candidate != truth)
                    others.push_back(candidate);
            answer = others[std::uniform_int_distribution<std::size_t>(0, others.size() - 1)(view.random)];
        }
        input.Press(answer != 0 ? StimmtsMiniGame::ACTION_YES : StimmtsMiniGame::ACTION_NO);
        m_answered = true;
    }

private:
    std::int32_t m_statement = -1;
    float m_waited = 0.0f;
    float m_reactAfter = 0.0f;
    bool m_answered = false;
};

std::unique_ptr<AutoPlayer> MakeStimmtsAutoPlayer()
{
    return std::make_unique<StimmtsAutoPlayer>();
}

const AutoPlayerRegistration stimmtsAutoPlayer("StimmtsMiniGame", &MakeStimmtsAutoPlayer);
} // namespace
