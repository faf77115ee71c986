#pragma once

#include "foundation/text/String.h"

#include <cstdint>

class QuizSystem;

// One row of the arithmetic quiz's task table, read from the question system's current question
// (answers in row order): the task (column 0), the solution's recording (1), the spread of the
// computer's wrong results in percent of the result (3; 0 or less means 20) and the result (4).
struct KopfrechnenTask
{
    String task;
    String solutionVoiceOver;
    std::int32_t spreadPercent = 0;
    String resultText;
    std::int32_t result = 0;
};

KopfrechnenTask ReadKopfrechnenTask(const QuizSystem& questions);

// The numbers the computer answers from: result - radius to result + radius. The radius is the result
// times the spread, truncated towards zero, taken without its sign and at least 1; it is kept below
// KOPFRECHNEN_MAX_RADIUS and so that both ends stay inside the 32-bit range with room for one more.
inline constexpr std::int64_t KOPFRECHNEN_MAX_RADIUS = 100000;

struct KopfrechnenAnswerRange
{
    std::int32_t lowest = 0;
    std::int32_t highest = 0;
};

KopfrechnenAnswerRange KopfrechnenRange(std::int32_t result, std::int32_t spreadPercent);
