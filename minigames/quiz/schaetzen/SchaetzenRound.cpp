/*
 * Works out the numbers of an estimation round: the table row it is played with, a wrong but
 * plausible estimate, and who scores. A miss takes two steps: SchaetzenMissCandidates yields both
 * directions unrounded, and SchaetzenRoundEstimate turns the one taken into a whole number inside
 * the range. DecideSchaetzen compares two finished estimates, with SCHAETZEN_GAVE_UP standing for
 * an empty input. The functions share no state.
 */
#include "minigames/quiz/schaetzen/SchaetzenRound.h"

#include "minigames/framework/quiz/QuizSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace
{
constexpr std::int32_t kSchaetzenSolutionVoiceAnswer = 3;

String SchaetzenCell(const char* text)
{
    return String(text != nullptr ? text : "");
}
} // namespace

// Relies on the answers standing in row order: shuffled ones would swap the right number with its
// limits.
SchaetzenRound ReadSchaetzenRound(const QuizSystem& questions)
{
    const QuizQuestion& question = questions.GetCurrentQuestion();
    SchaetzenRound row;
    row.question = SchaetzenCell(question.text);
    row.voiceOver = SchaetzenCell(question.text1);
    row.answerText = SchaetzenCell(questions.GetAnswer(0).text);
    row.answer = row.answerText.ToInt();
    row.lowest = SchaetzenCell(questions.GetAnswer(1).text).ToInt();
    row.highest = SchaetzenCell(questions.GetAnswer(2).text).ToInt();
    row.solutionVoiceOver = SchaetzenCell(questions.GetAnswer(kSchaetzenSolutionVoiceAnswer).text);
    return row;
}

std::int32_t SchaetzenEstimateOf(const String& typed)
{
    return typed.IsEmpty() ? SCHAETZEN_GAVE_UP : typed.ToInt();
}

SchaetzenMiss SchaetzenMissCandidates(std::int32_t answer, std::int32_t lowest, std::int32_t highest, float percent)
{
    const auto a = static_cast<float>(answer);
    // The farther end sets the scale, so a number close to one end can still be missed widely: 100
    // between 90 and 300 at 50 % has span 200 and delta 100, and as 0 lies below 90, only up (200)
    // stays open.
    const float span = std::max(a - static_cast<float>(lowest), static_cast<float>(highest) - a);
    const float delta = percent * span * 0.01f;
    SchaetzenMiss miss;
    miss.up = a + delta;
    miss.down = a - delta;
    if (static_cast<float>(highest) < miss.up)
        miss.forced = -1;
    else if (static_cast<float>(lowest) > miss.down)
        miss.forced = 1;
    return miss;
}

std::int32_t SchaetzenRoundEstimate(float value, std::int32_t lowest, std::int32_t highest)
{
    // Bounded before it becomes an integer: numbers from a table may be anything.
    constexpr double kLimit = std::numeric_limits<std::int32_t>::max();
    std::int64_t estimate = static_cast<std::int64_t>(std::clamp(static_cast<double>(std::trunc(value + 0.5f)), -kLimit, kLimit));
    const std::size_t digits = std::to_string(estimate).size();
    if (digits > 2)
    {
        std::int64_t p = 1;
        // One power of ten for each digit past the second: 12345 gives p = 1000, and 12.345 + 0.5
        // truncates to 12, so 12000.
        for (std::size_t digit = 2; digit < digits; ++digit)
            p *= 10;
        estimate = p * static_cast<std::int64_t>(std::trunc(static_cast<float>(estimate) / static_cast<float>(p) + 0.5f));
        estimate = std::clamp<std::int64_t>(estimate, -static_cast<std::int64_t>(kLimit), static_cast<std::int64_t>(kLimit));
    }
    // Two separate steps because std::clamp requires lowest <= highest, which a table row need not
    // keep.
    estimate = std::max<std::int64_t>(estimate, lowest);
    estimate = std::min<std::int64_t>(estimate, highest);
    return static_cast<std::int32_t>(estimate);
}

SchaetzenOutcome DecideSchaetzen(std::int32_t first, std::int32_t second, std::int32_t answer)
{
    // A side that gave up stands in the comparison as its code, -2.
    SchaetzenOutcome outcome;
    const std::array<std::int32_t, 2> estimate{first, second};
    for (std::size_t side = 0; side < 2; ++side)
    {
        outcome.shown[side] = estimate[side] != SCHAETZEN_GAVE_UP;
        // Subtracted in 64 bits, since the difference of two 32-bit numbers can overflow 32.
        outcome.distance[side] = std::llabs(static_cast<std::int64_t>(answer) - estimate[side]);
    }
    if (first == second || outcome.distance[0] == outcome.distance[1])
    {
        outcome.verdict = outcome.shown[0] ? SchaetzenVerdict::Tie : SchaetzenVerdict::TieFirstGaveUp;
        if (outcome.shown[0])
            outcome.colour = {0, 0};
        return outcome;
    }
    bool firstWins = outcome.distance[0] < outcome.distance[1];
    // Giving a number beats giving up, however far off: for the answer 1, the code -2 is only 3
    // away, yet it loses to an estimate of 50. Both giving up has already returned as a tie.
    if (!outcome.shown[0] || !outcome.shown[1])
        firstWins = outcome.shown[0];
    outcome.verdict = firstWins ? SchaetzenVerdict::FirstWins : SchaetzenVerdict::SecondWins;
    outcome.colour = firstWins ? std::array<std::int32_t, 2>{0, 1} : std::array<std::int32_t, 2>{1, 0};
    const std::size_t winner = firstWins ? 0 : 1;
    // Stays false when the other side gave up, even if the winner hit the number.
    outcome.exact = outcome.shown[0] && outcome.shown[1] && outcome.distance[winner] == 0;
    return outcome;
}
