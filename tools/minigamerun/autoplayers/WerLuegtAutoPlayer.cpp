// The statement quiz's autoplayer: at each round it plans by the host's rules (no buzz, a correct or a
// wrong answer by the difficulty's percentages, drawn from the board's candidates) with its own
// generator, draws a reaction delay for every new answer between the minimum and maximum reaction times,
// and presses the buzzer once its answer is on screen and the delay has run out.
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/werluegt/WerLuegtMiniGame.h"
#include "minigames/quiz/werluegt/WerLuegtRound.h"
#include "tools/minigamerun/AutoPlayer.h"
#include "tools/minigamerun/AutoPlayerRandom.h"
#include "world/players/Player.h"

#include <random>

namespace
{
class WerLuegtAutoPlayer final : public AutoPlayer
{
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        auto* game = dynamic_cast<WerLuegtMiniGame*>(&view.game);
        if (game == nullptr || !game->AreBuzzersOpen())
            return;
        AutoPlayerRandom random(view.random);
        const QuizSystem& questions = game->GetQuizSystem();
        if (game->GetRound() != m_round)
        {
            m_round = game->GetRound();
            m_answerIndex = -1;
            m_planned = PlanWerLuegtRound(ReadWerLuegtAnswers(questions), game->GetTunables(), game->GetDifficulty(), random)
                            .plannedNumber;
        }
        if (game->GetAnswerIndex() != m_answerIndex)
        {
            m_answerIndex = game->GetAnswerIndex();
            const WerLuegtReactionRange range = GetWerLuegtReactionRange(game->GetTunables());
            m_delay = range.minimum + random.GetFloat() * (range.maximum - range.minimum);
        }
        m_delay -= FRAME;
        if (m_planned != -1 && questions.GetAnswer(m_answerIndex).number == m_planned && m_delay <= 0.0f)
            input.Press(Player::ACTION_BUTTON);
    }

private:
    std::int32_t m_round = -1;
    std::int32_t m_answerIndex = -1;
    std::int32_t m_planned = -1;
    float m_delay = 0.0f;
};

std::unique_ptr<AutoPlayer> MakeWerLuegtAutoPlayer()
{
    return std::make_unique<WerLuegtAutoPlayer>();
}

const AutoPlayerRegistration werLuegtAutoPlayer("WerLuegtMiniGame", &MakeWerLuegtAutoPlayer);
} // namespace
