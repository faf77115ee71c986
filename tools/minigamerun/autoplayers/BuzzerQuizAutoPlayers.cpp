// The autoplayers of the buzzer quizzes (the buzzer quiz with its guest presenter, the licence-plate quiz
// and the photo quiz): a side buzzes after a reaction time drawn as the computer opponent draws its own (between the
// minimum and maximum of the game's difficulty), and when it must answer it waits 1 to 4 seconds, as the
// opponent does, then clicks an answer on the answers widget: a right one at the opponent's hit rate,
// else a wrong one it has not given yet.
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/quiz/common/buzzer/BuzzerQuizMiniGame.h"
#include "tools/minigamerun/AutoPlayer.h"
#include "ui/hud/HudAnswers.h"
#include "world/players/Player.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace
{
class BuzzerQuizAutoPlayer final : public AutoPlayer
{
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        auto* game = dynamic_cast<BuzzerQuizMiniGame*>(&view.game);
        if (game == nullptr)
            return;
        if (game->GetQuestionCount() != m_question)
            NewQuestion(*game, view.random);
        const bool asking = IsInState(*game, "SHOW QUESTION") || IsInState(*game, "BUZZ COUNTDOWN");
        if (asking && game->GetAnsweringPlayer() == nullptr)
        {
            m_waited += FRAME;
            if (m_waited >= m_buzzAfter)
                input.Press(Player::ACTION_BUTTON);
            return;
        }
        const bool answering = IsInState(*game, "SHOW ANSWERS") || IsInState(*game, "COUNT DOWN");
        if (!answering || game->GetAnsweringPlayer() != &view.player)
            return;
        const bool chance = game->IsSecondChance();
        if (chance != m_chance || !m_asked)
        {
            m_chance = chance;
            m_asked = true;
            m_answered = false;
            m_answerWaited = 0.0f;
            m_answerAfter = std::uniform_real_distribution<float>(1.0f, 4.0f)(view.random);
        }
        m_answerWaited += FRAME;
        if (m_answered || m_answerWaited < m_answerAfter)
            return;
        const std::int32_t answer = ChooseAnswer(*game, view.random);
        const std::string movie = MovieName(*game);
        m_answered = input.FireCallback(movie, "triggerAnswer" + std::to_string(answer + 1));
    }

private:
    void NewQuestion(BuzzerQuizMiniGame& game, std::mt19937& random)
    {
        m_question = game.GetQuestionCount();
        const QuizAiSettings& settings = game.GetAi().GetCurrentSettings();
        const float low = static_cast<float>(settings.minBuzzTime);
        const float high = static_cast<float>(settings.maxBuzzTime);
        m_buzzAfter = low + std::uniform_real_distribution<float>(0.0f, 1.0f)(random) * (high - low);
        m_waited = 0.0f;
        m_asked = false;
        m_given.clear();
    }

    // Right at the opponent's hit rate; otherwise a wrong answer not given yet (a right one when none is
    // left). The right answer is the one the game took when the question showed.
    std::int32_t ChooseAnswer(BuzzerQuizMiniGame& game, std::mt19937& random)
    {
        const bool hit = std::uniform_int_distribution<std::int32_t>(0, 99)(random) <
                         game.GetAi().GetCurrentSettings().hitChance;
        std::vector<std::int32_t> right;
        std::vector<std::int32_t> wrong;
        for (std::int32_t i = 0; i < BuzzerQuizMiniGame::ANSWER_COUNT; ++i)
        {
            const bool given = std::find(m_given.begin(), m_given.end(), i) != m_given.end();
            if (i == game.GetRightAnswer())
                right.push_back(i);
            else if (!given)
                wrong.push_back(i);
        }
        const std::vector<std::int32_t>& pool = hit || wrong.empty() ? right : wrong;
        const std::int32_t answer =
            pool.empty() ? 0 : pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)];
        m_given.push_back(answer);
        return answer;
    }

    // The answers widget's file name ("HudAnswers.swf").
    static std::string MovieName(const BuzzerQuizMiniGame& game)
    {
        const std::string path = game.GetAnswersHud()->GetFileName().GetCString();
        const std::size_t slash = path.find_last_of("/\\");
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }

    std::int32_t m_question = -1;
    float m_waited = 0.0f;
    float m_buzzAfter = 0.0f;
    bool m_asked = false;
    bool m_chance = false;
    bool m_answered = false;
    float m_answerWaited = 0.0f;
    float m_answerAfter = 0.0f;
    std::vector<std::int32_t> m_given;
};

std::unique_ptr<AutoPlayer> MakeBuzzerQuizAutoPlayer()
{
    return std::make_unique<BuzzerQuizAutoPlayer>();
}

const AutoPlayerRegistration toveskAutoPlayer("ToveskMiniGame", &MakeBuzzerQuizAutoPlayer);
const AutoPlayerRegistration autokennzeichenAutoPlayer("AutokennzeichenMiniGame", &MakeBuzzerQuizAutoPlayer);
const AutoPlayerRegistration wasIstDasAutoPlayer("WasIstDasMiniGame", &MakeBuzzerQuizAutoPlayer);
} // namespace
