/*
 * Keeps one process-wide atomic switch, off at start, that decides whether a hint reaches the
 * serializer.
 */
#include "data/serialization/HintPassing.h"

#include "data/serialization/Serializer.h"

#include <atomic>

namespace
{
// Objects describe themselves on loader threads too.
std::atomic<bool> g_hintPassing{false};
} // namespace

bool IsHintPassingOn()
{
    return g_hintPassing.load();
}

bool SetHintPassing(bool on)
{
    // Swaps in one atomic step, so the caller can restore the returned setting.
    return g_hintPassing.exchange(on);
}

void PassHint(Serializer& serializer, SerializerHint& hint, std::uint8_t index)
{
    if (IsHintPassingOn())
        serializer.Hint(hint, index);
}
