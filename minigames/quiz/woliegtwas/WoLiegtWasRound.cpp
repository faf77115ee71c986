#include "minigames/quiz/woliegtwas/WoLiegtWasRound.h"

#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasRegionMap.h"

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr std::int32_t kWoLiegtWasSolutionAnswer = 0;
constexpr std::int32_t kWoLiegtWasTargetXAnswer = 1;
constexpr std::int32_t kWoLiegtWasTargetYAnswer = 2;
constexpr std::int32_t kWoLiegtWasSolutionVoiceAnswer = 4;

const char* WoLiegtWasCell(const char* text)
{
    return text != nullptr ? text : "";
}

std::int32_t WoLiegtWasCoordinate(const char* text)
{
    const long value = std::strtol(WoLiegtWasCell(text), nullptr, 10);
    // Far outside the map either way; the map clamps the rest.
    return static_cast<std::int32_t>(std::clamp(value, -100000L, 100000L));
}
} // namespace

WoLiegtWasRound ReadWoLiegtWasRound(const QuizSystem& questions)
{
    const QuizQuestion& row = questions.GetCurrentQuestion();
    WoLiegtWasRound round;
    round.question = String(WoLiegtWasCell(row.text));
    round.questionVoiceOver = String(WoLiegtWasCell(row.text1));
    round.solution = String(WoLiegtWasCell(questions.GetAnswer(kWoLiegtWasSolutionAnswer).text));
    // Distances are measured with 32-bit squares: a target far outside the map would wrap them, so it is
    // kept on the map, where every distance fits.
    round.target = WoLiegtWasRegionMap::Clamp({WoLiegtWasCoordinate(questions.GetAnswer(kWoLiegtWasTargetXAnswer).text),
                                               WoLiegtWasCoordinate(questions.GetAnswer(kWoLiegtWasTargetYAnswer).text)});
    round.solutionVoiceOver = String(WoLiegtWasCell(questions.GetAnswer(kWoLiegtWasSolutionVoiceAnswer).text));
    return round;
}
