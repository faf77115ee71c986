#pragma once

#include "foundation/text/String.h"

#include <cstdint>

// The button-mashing game's numbers, free of the game's state: the host's drawn final count, its count
// during the minute, the texts shown and the players' progress marks.
namespace KnoepfchenDrueckenRules
{
constexpr float MASHING_SECONDS = 60.0f;
constexpr float FIRST_MARK_RATIO = 0.31111667f;
constexpr float SECOND_MARK_RATIO = 0.6388999987393618f;
constexpr float UNSET_MARK = -1.0f;
// The host's drawn count stays within 0 and this, whatever the settings.
constexpr std::int32_t MAX_HOST_COUNT = 1 << 24;

// The sound a press plays besides its click, by the count after it.
enum class PressMark
{
    None,
    Ten,
    Fifty,
};

// Box-Muller over two uniform numbers: z = sqrt(-2 ln u1) cos(2 pi u2), count = z x deviation / 3 + mean
// + 0.5, truncated; kept within 0 and MAX_HOST_COUNT (also for a u1 of 0, which the game never hands in).
// The game draws u1 and u2 (KnoepfchenDrueckenMiniGame::DrawHostCount).
std::int32_t HostCountOf(float u1, float u2, float mean, float maxDeviation);
// target x elapsed / 60 + 0.5, truncated: the host's count after elapsed seconds of mashing.
std::int32_t HostCountAt(std::int32_t target, float elapsed);
// The count with three digits, zero-padded ("007").
String CountText(std::int32_t count);
PressMark MarkOf(std::int32_t count);
// The time left of the minute in whole seconds, rounded up, never below 0, as "m:ss".
String ClockText(float elapsed);

// The elapsed times at which a player's count first passed about a third and two thirds of the mean.
struct ProgressMarks
{
    float first = UNSET_MARK;
    float second = UNSET_MARK;

    // Sets the marks the count passes now; a mean of 0 or less sets none.
    void Update(std::int32_t count, float mean, float elapsed);
    // 0.5 sin(clamp(elapsed - first, 0, 1)) + 0.5 sin(clamp(elapsed - second, 0, 1)), a term 0 while its
    // mark is unset: how hard the player's body and hand move.
    float Movement(float elapsed) const;
};
} // namespace KnoepfchenDrueckenRules
