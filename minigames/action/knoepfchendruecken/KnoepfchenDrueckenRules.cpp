/*
 * Turns counts and elapsed seconds into the numbers and texts of the mashing minute. The free
 * functions keep no state: the host's final count comes from two random numbers and is then scaled
 * by time to a running count. ProgressMarks remembers when a player passed its two thresholds and
 * turns those times into movement.
 */
#include "minigames/action/knoepfchendruecken/KnoepfchenDrueckenRules.h"

#include <algorithm>
#include <cmath>

namespace KnoepfchenDrueckenRules
{
namespace
{
constexpr float kKnoepfchenTwoPi = 6.2831855f;
constexpr std::int32_t kKnoepfchenBigMark = 50;
constexpr std::int32_t kKnoepfchenSmallMark = 10;

float KnoepfchenMarkTerm(float mark, float elapsed)
{
    if (mark < 0.0f)
        return 0.0f;
    // From one second after the mark the term stays at 0.5 sin 1, about 0.42.
    return 0.5f * std::sin(std::clamp(elapsed - mark, 0.0f, 1.0f));
}
} // namespace

std::int32_t HostCountOf(float u1, float u2, float mean, float maxDeviation)
{
    const float z = std::sqrt(-2.0f * std::log(u1)) * std::cos(kKnoepfchenTwoPi * u2);
    // With mean 250 and maximum deviation 75, a z of 1 gives 25 + 250 + 0.5, so 275 after
    // truncation.
    const float count = z * (maxDeviation / 3.0f) + mean + 0.5f;
    // Settings far outside the game's range must not leave the integer range (nor go below no presses).
    if (!(count > 0.0f))
        return 0;
    return static_cast<std::int32_t>(std::min(count, static_cast<float>(MAX_HOST_COUNT)));
}

std::int32_t HostCountAt(std::int32_t target, float elapsed)
{
    return static_cast<std::int32_t>(static_cast<float>(target) * elapsed / MASHING_SECONDS + 0.5f);
}

String CountText(std::int32_t count)
{
    return String::Format("%03d", count);
}

PressMark MarkOf(std::int32_t count)
{
    // Fifty goes first because its multiples are multiples of ten too.
    if (count % kKnoepfchenBigMark == 0)
        return PressMark::Fifty;
    if (count % kKnoepfchenSmallMark == 0)
        return PressMark::Ten;
    return PressMark::None;
}

String ClockText(float elapsed)
{
    const auto left = static_cast<std::int32_t>(std::max(std::ceil(MASHING_SECONDS - elapsed), 0.0f));
    return String::Format("%d:%s%d", left / 60, left % 60 < 10 ? "0" : "", left % 60);
}

void ProgressMarks::Update(std::int32_t count, float mean, float elapsed)
{
    // A mean of 0 would divide by zero: the marks then stay unset.
    if (!(mean > 0.0f))
        return;
    const float ratio = static_cast<float>(count) / mean;
    // A mark once set is not moved. At a mean of 250 the first falls at 78 presses, the second at
    // 160.
    if (first < 0.0f && ratio > FIRST_MARK_RATIO)
        first = elapsed;
    if (second < 0.0f && ratio > SECOND_MARK_RATIO)
        second = elapsed;
}

float ProgressMarks::Movement(float elapsed) const
{
    return KnoepfchenMarkTerm(first, elapsed) + KnoepfchenMarkTerm(second, elapsed);
}
} // namespace KnoepfchenDrueckenRules
