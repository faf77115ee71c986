// The autoplayers of the framework's sample minigames (tools/sampleminigames).
#include "minigames/framework/quiz/QuizSystem.h"
#include "tools/minigamerun/AutoPlayer.h"
#include "tools/sampleminigames/SampleQuizMiniGame.h"
#include "world/players/Player.h"

#include <random>

namespace
{
// The sample action game takes no input between READY UP and FINAL WIDESHOT: its player only waits.
class SampleActionAutoPlayer final : public AutoPlayer
{
public:
    void Play(const AutoPlayerView& /*view*/, SideInput& /*input*/) override {}
};

// Buzzes 0.5 to 4 s into each question unless someone else answers, then gives the right answer seven
// times in ten, else a wrong one.
class SampleQuizAutoPlayer final : public AutoPlayer
{
public:
    // Waiting time is counted in calls of Play, each taken as a sixtieth of a second, so a delay
    // of 0.5 s is about 30 calls.
    static constexpr float FRAME = 1.0f / 60.0f;
    static constexpr float RIGHT_CHANCE = 0.7f;

    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        auto* game = dynamic_cast<SampleQuizMiniGame*>(&view.game);
        if (game == nullptr)
            return;
        // A changed count marks a new question: the delay is drawn once here and the answer flag
        // cleared, so neither carries over from the question before.
        if (game->GetAskedCount() != m_question)
        {
            m_question = game->GetAskedCount();
            m_waited = 0.0f;
            m_buzzAfter = std::uniform_real_distribution<float>(0.5f, 4.0f)(view.random);
            m_answered = false;
        }
        if (IsInState(*game, SampleQuizMiniGame::QUESTION_STATE) && game->GetAnsweringPlayer() < 0)
        {
            m_waited += FRAME;
            // Once the delay is over, the press repeats on each call until the state changes or a
            // player is answering.
            if (m_waited >= m_buzzAfter)
                input.Press(Player::ACTION_BUTTON);
        }
        else if (IsInState(*game, SampleQuizMiniGame::ANSWER_STATE) && game->GetAnsweringPlayer() == view.side &&
                 !m_answered)
        {
            const bool right = std::uniform_real_distribution<float>(0.0f, 1.0f)(view.random) < RIGHT_CHANCE;
            for (std::int32_t i = 0; i < 4; ++i)
            {
                // Takes the first answer in index order whose correctness matches the draw: for a
                // wrong one that is answer 0, or answer 1 when 0 is the correct one. Without a
                // match m_answered stays false and the next call draws again.
                if (game->GetQuizSystem().GetAnswer(i).correct == right)
                {
                    input.Press(SampleQuizMiniGame::ANSWER_ACTIONS[i]);
                    m_answered = true;
                    break;
                }
            }
        }
    }

private:
    // At -1, a count of 0 or more differs on the first call, so a delay is drawn before it is
    // compared.
    std::int32_t m_question = -1;
    float m_waited = 0.0f;
    float m_buzzAfter = 0.0f;
    bool m_answered = false;
};

template <typename Kind>
std::unique_ptr<AutoPlayer> Make()
{
    return std::make_unique<Kind>();
}

// The number is used as spelled, never as a value: 08 keeps its zero and gives
// "SampleAction08MiniGame", though it would be invalid as an octal literal. The last declaration
// takes its semicolon from the line that uses the macro.
#define SAMPLE_AUTOPLAYERS(Number)                                                                               \
    const AutoPlayerRegistration sampleAction##Number##AutoPlayer("SampleAction" #Number "MiniGame",              \
                                                                  &Make<SampleActionAutoPlayer>);               \
    const AutoPlayerRegistration sampleQuiz##Number##AutoPlayer("SampleQuiz" #Number "MiniGame", &Make<SampleQuizAutoPlayer>)

SAMPLE_AUTOPLAYERS(01);
SAMPLE_AUTOPLAYERS(02);
SAMPLE_AUTOPLAYERS(03);
SAMPLE_AUTOPLAYERS(04);
SAMPLE_AUTOPLAYERS(05);
SAMPLE_AUTOPLAYERS(06);
SAMPLE_AUTOPLAYERS(07);
SAMPLE_AUTOPLAYERS(08);
} // namespace
