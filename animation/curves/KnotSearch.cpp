/*
 * Searches float, 16-bit and 8-bit knots with one shared halving search. The plain forms present
 * key and knots to it as unsigned 32-bit numbers; the forms with a trailing start index drop it
 * and call the plain ones.
 */
#include "animation/curves/KnotSearch.h"

#include <cstring>

namespace
{
constexpr std::uint32_t SignBit = 0x80000000u;

// Binary search with halving steps for the first knot whose value is greater than the key; the last
// index when there is none, -1 for no knots.
template <typename ValueAt>
std::int32_t UpperBoundKnot(std::int32_t knotCount, std::uint32_t key, ValueAt valueAt)
{
    if (knotCount <= 0)
        return -1;
    std::int32_t first = 0;
    std::int32_t remaining = knotCount;
    // Knots before first are at or below the key; those from first + remaining on are above it.
    // For knots 0, 10, 20, 30 and key 10, 20 is above, leaving 2; then 10 is not, so first becomes
    // 2 and the answer is knot 2.
    while (remaining > 0)
    {
        const std::int32_t step = remaining / 2;
        if (valueAt(first + step) <= key)
        {
            first += step + 1;
            remaining -= step + 1;
        }
        else
        {
            remaining = step;
        }
    }
    return first == knotCount ? knotCount - 1 : first;
}

std::uint32_t FloatBits(const float* value)
{
    std::uint32_t bits;
    std::memcpy(&bits, value, sizeof(bits));
    return bits;
}
} // namespace

std::int32_t FindKnotFloat32(std::int32_t knotCount, const float* knots, float time)
{
    // Without clearing the sign, a time of -0.0 would have the pattern 0x80000000, above every
    // non-negative knot, and find the last one.
    return UpperBoundKnot(knotCount, FloatBits(&time) & ~SignBit, [knots](std::int32_t i) { return FloatBits(knots + i); });
}

std::int32_t FindKnotFloat32(std::int32_t knotCount, const float* knots, float time, std::int32_t)
{
    return FindKnotFloat32(knotCount, knots, time);
}

std::int32_t FindKnotU16(std::int32_t knotCount, const std::uint16_t* knots, std::int32_t key)
{
    return UpperBoundKnot(knotCount, static_cast<std::uint16_t>(key), [knots](std::int32_t i) { return std::uint32_t{knots[i]}; });
}

std::int32_t FindKnotU16(std::int32_t knotCount, const std::uint16_t* knots, std::int32_t key, std::int32_t)
{
    return FindKnotU16(knotCount, knots, key);
}

std::int32_t FindKnotU8(std::int32_t knotCount, const std::uint8_t* knots, std::int32_t key)
{
    return UpperBoundKnot(knotCount, static_cast<std::uint8_t>(key), [knots](std::int32_t i) { return std::uint32_t{knots[i]}; });
}

std::int32_t FindKnotU8(std::int32_t knotCount, const std::uint8_t* knots, std::int32_t key, std::int32_t)
{
    return FindKnotU8(knotCount, knots, key);
}
