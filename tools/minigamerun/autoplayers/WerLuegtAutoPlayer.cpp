// The statement quiz's autoplayer: at each round it plans by the host's rules (no buzz, a correct or a
// wrong answer by the difficulty's percentages, drawn from the board's candidates) with its own
// generator, draws a reaction delay for every new answer between the minimum and maximum reaction times,
// and presses the buzzer once its answer is on screen and the delay has run out.
#include "foundation/core/RandomGenerator.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/werluegt/WerLuegtMiniGame.h"
#include "minigames/quiz/werluegt/WerLuegtRound.h"
#include "tools/minigamerun/AutoPlayer.h"
#include "world/players/Player.h"

#include <random>

namespace
{
// The autoplayer's own generator behind the engine's interface, so the host's rules can draw from it.
class WerLuegtAutoRandom final : public RandomGenerator
{
public:
    explicit WerLuegtAutoRandom(std::mt19937& random) : m_random(random) {}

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

class WerLuegtAutoPlayer final : public AutoPlayer
{
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        auto* game = dynamic_cast<WerLuegtMiniGame*>(&view.game);
        if (game == nullptr || !game->AreBuzzersOpen())
            return;
        WerLuegtAutoRandom random(view.random);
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
