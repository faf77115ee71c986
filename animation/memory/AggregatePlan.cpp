/*
 * Keeps a running end offset and moves it only after a part passes every check, so a refused part
 * leaves the size unchanged.
 */
#include "animation/memory/AggregatePlan.h"

namespace anim
{
namespace
{
bool IsPowerOfTwo(std::size_t value)
{
    return value != 0 && (value & (value - 1)) == 0;
}
} // namespace

std::size_t AggregatePlan::Add(std::int64_t count, std::size_t elementSize, std::size_t alignment)
{
    if (m_failed || count < 0 || !IsPowerOfTwo(alignment) || elementSize > MaximumSize)
    {
        m_failed = true;
        return 0;
    }
    // Rounds up to the alignment: size 20 with alignment 16 gives 35 & ~15 = 32.
    const std::size_t offset = (m_size + alignment - 1) & ~(alignment - 1);
    const std::size_t remaining = offset <= MaximumSize ? MaximumSize - offset : 0;
    // Dividing the remaining room keeps count * elementSize from wrapping past the check.
    if (offset > MaximumSize || (elementSize != 0 && static_cast<std::size_t>(count) > remaining / elementSize))
    {
        m_failed = true;
        return 0;
    }
    m_size = offset + static_cast<std::size_t>(count) * elementSize;
    if (alignment > m_alignment)
        m_alignment = alignment;
    return offset;
}
} // namespace anim
