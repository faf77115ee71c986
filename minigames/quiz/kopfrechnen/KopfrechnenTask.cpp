#include "minigames/quiz/kopfrechnen/KopfrechnenTask.h"

#include "minigames/framework/quiz/QuizSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
String KopfrechnenCell(const char* text)
{
    return String(text != nullptr ? text : "");
}
} // namespace

KopfrechnenTask ReadKopfrechnenTask(const QuizSystem& questions)
{
    const QuizQuestion& question = questions.GetCurrentQuestion();
    KopfrechnenTask row;
    row.task = KopfrechnenCell(question.text);
    row.solutionVoiceOver = KopfrechnenCell(question.text1);
    row.spreadPercent = question.value;
    row.resultText = KopfrechnenCell(questions.GetAnswer(0).text);
    row.result = row.resultText.ToInt();
    return row;
}

KopfrechnenAnswerRange KopfrechnenRange(std::int32_t result, std::int32_t spreadPercent)
{
    // Spread and product in single precision: 300 at 21 % gives a radius of 62 (62.99...), not 63.
    const float spread = spreadPercent > 0 ? static_cast<float>(spreadPercent) / 100.0f : 0.2f;
    const float scaled = std::trunc(static_cast<float>(result) * spread);
    // The radius is the size of the product (a negative result would leave no wrong result), at least 1 and
    // capped, so that a huge result from a table still gives a range the opponent can draw from.
    const std::int64_t radius = std::clamp<std::int64_t>(
        static_cast<std::int64_t>(std::min(std::fabs(scaled), static_cast<float>(KOPFRECHNEN_MAX_RADIUS))), 1,
        KOPFRECHNEN_MAX_RADIUS);
    // Both ends one short of the 32-bit limits, so counting through the range always ends.
    constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min() + 1;
    constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max() - 1;
    KopfrechnenAnswerRange range;
    range.lowest = static_cast<std::int32_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(result) - radius, kLow, kHigh));
    range.highest = static_cast<std::int32_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(result) + radius, kLow, kHigh));
    return range;
}
