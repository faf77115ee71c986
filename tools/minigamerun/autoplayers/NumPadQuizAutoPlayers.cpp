// The autoplayers of the numpad quizzes. In the estimation quiz a side, when the pad opens for it, thinks
// 1 to 3 seconds and types an estimate drawn as the computer draws its own: the right number at the
// easy computer's exact hit rate whatever the difficulty (equal estimates score nobody, so two sides at
// the medium rate of 90 % would tie question after question), else a share of the plausible range between the difficulty's two
// percentages, rounded to two digits. In the arithmetic quiz a side buzzes after a reaction time drawn
// as the computer's (between the difficulty's minimum and maximum) and, once the pad is open for it,
// types after 1 to 4 seconds the result at the computer's hit rate, else a wrong number of the
// computer's range. Both type through the numpad movie's callbacks and close it.
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/quiz/kopfrechnen/KopfrechnenMiniGame.h"
#include "minigames/quiz/schaetzen/SchaetzenMiniGame.h"
#include "minigames/quiz/schaetzen/SchaetzenMiniGameInfo.h"
#include "tools/minigamerun/AutoPlayer.h"
#include "ui/hud/HudNumPad.h"
#include "world/players/Player.h"

#include <algorithm>
#include <random>
#include <string>

namespace
{
constexpr float kNumPadAutoFrame = 1.0f / 60.0f;
constexpr const char* kNumPadAutoMovie = "HudNumPad.swf";

// Types the number and closes the pad; false when the movie did not take it.
bool NumPadAutoType(SideInput& input, std::int32_t number)
{
    return input.FireCallback(kNumPadAutoMovie, "numPadValueChanged:" + std::to_string(number)) &&
           input.FireCallback(kNumPadAutoMovie, "closeNumPad");
}

bool NumPadAutoHit(std::int32_t hitChance, std::mt19937& random)
{
    return std::uniform_int_distribution<std::int32_t>(0, 99)(random) < hitChance;
}

class SchaetzenAutoPlayer final : public AutoPlayer
{
public:
    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        auto* game = dynamic_cast<SchaetzenMiniGame*>(&view.game);
        if (game == nullptr)
            return;
        const bool myTurn = IsInState(*game, "SHOW_INPUT") && game->GetInputPlayer() == &view.player &&
                            game->GetEstimate(view.side) == SCHAETZEN_NOT_GIVEN;
        if (!myTurn)
        {
            m_waiting = false;
            return;
        }
        if (!m_waiting)
        {
            m_waiting = true;
            m_waited = 0.0f;
            m_typeAfter = std::uniform_real_distribution<float>(1.0f, 3.0f)(view.random);
        }
        m_waited += kNumPadAutoFrame;
        if (m_waited >= m_typeAfter && NumPadAutoType(input, Estimate(*game, view.random)))
            m_waiting = false;
    }

private:
    static std::int32_t Estimate(const SchaetzenMiniGame& game, std::mt19937& random)
    {
        const SchaetzenRound& round = game.GetRound();
        if (NumPadAutoHit(game.GetAi().GetDifficultySettings(QuizAi::DIFFICULTY_EASY).hitChance, random))
            return round.answer;
        const SchaetzenMiniGameInfo fallback;
        const auto* info = dynamic_cast<const SchaetzenMiniGameInfo*>(game.GetInfo());
        const SchaetzenMiniGameInfo& settings = info != nullptr ? *info : fallback;
        const auto d = static_cast<std::size_t>(std::clamp(game.GetDifficulty(), 0, SchaetzenMiniGameInfo::DIFFICULTY_COUNT - 1));
        const double percent = std::uniform_real_distribution<double>(settings.estimationPercentMin[d],
                                                                      std::max(settings.estimationPercentMin[d], settings.estimationPercentMax[d]))(random);
        const SchaetzenMiss miss = SchaetzenMissCandidates(round.answer, round.lowest, round.highest, percent);
        const bool up = miss.forced != 0 ? miss.forced > 0 : std::uniform_int_distribution<int>(0, 1)(random) == 1;
        return SchaetzenRoundEstimate(up ? miss.up : miss.down, round.lowest, round.highest);
    }

    bool m_waiting = false;
    float m_waited = 0.0f;
    float m_typeAfter = 0.0f;
};

class KopfrechnenAutoPlayer final : public AutoPlayer
{
public:
    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        auto* game = dynamic_cast<KopfrechnenMiniGame*>(&view.game);
        if (game == nullptr)
            return;
        if (game->GetTaskCount() != m_task)
        {
            m_task = game->GetTaskCount();
            const QuizAiSettings& settings = game->GetAi().GetCurrentSettings();
            const float low = static_cast<float>(settings.minBuzzTime);
            const float high = static_cast<float>(settings.maxBuzzTime);
            m_buzzAfter = low + std::uniform_real_distribution<float>(0.0f, 1.0f)(view.random) * (high - low);
            m_waited = 0.0f;
            m_typeAfter = std::uniform_real_distribution<float>(1.0f, 4.0f)(view.random);
            m_typed = false;
        }
        if (IsInState(*game, "SHOW QUESTION") && game->GetBuzzingPlayer() == nullptr)
        {
            m_waited += kNumPadAutoFrame;
            if (m_waited >= m_buzzAfter)
                input.Press(Player::ACTION_BUTTON);
            m_answerWaited = 0.0f;
            return;
        }
        const bool asked = IsInState(*game, "SHOW_INPUT") || IsInState(*game, "COUNTDOWN");
        if (!asked || game->GetBuzzingPlayer() != &view.player || m_typed)
            return;
        m_answerWaited += kNumPadAutoFrame;
        if (m_answerWaited >= m_typeAfter)
            m_typed = NumPadAutoType(input, Answer(*game, view.random));
    }

private:
    static std::int32_t Answer(const KopfrechnenMiniGame& game, std::mt19937& random)
    {
        const KopfrechnenTask& task = game.GetTask();
        if (NumPadAutoHit(game.GetAi().GetCurrentSettings().hitChance, random))
            return task.result;
        const KopfrechnenAnswerRange range = KopfrechnenRange(task.result, task.spreadPercent);
        // A number of the range other than the result: draw among the others.
        const std::int64_t others = static_cast<std::int64_t>(range.highest) - range.lowest;
        const std::int64_t pick = std::uniform_int_distribution<std::int64_t>(0, std::max<std::int64_t>(others - 1, 0))(random);
        const std::int64_t number = range.lowest + pick;
        return static_cast<std::int32_t>(number >= task.result ? number + 1 : number);
    }

    std::int32_t m_task = -1;
    float m_waited = 0.0f;
    float m_buzzAfter = 0.0f;
    float m_answerWaited = 0.0f;
    float m_typeAfter = 0.0f;
    bool m_typed = false;
};

const AutoPlayerRegistration schaetzenAutoPlayer("SchaetzenMiniGame",
                                                 [] { return std::unique_ptr<AutoPlayer>(new SchaetzenAutoPlayer()); });
const AutoPlayerRegistration kopfrechnenAutoPlayer("KopfrechnenMiniGame",
                                                   [] { return std::unique_ptr<AutoPlayer>(new KopfrechnenAutoPlayer()); });
} // namespace
