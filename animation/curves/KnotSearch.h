#pragma once

#include "animation/AnimNamespace.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Knot searches of the curve formats: the index of the first knot strictly greater than the key, or the
// last knot's index when none is (so the answer names a knot, never one past the end); -1 for an empty
// list. The forms with a start index answer the same; the index is only a hint that this search does not
// need. Knots are sorted ascending. The searches are inline: every curve format's search calls one.
//
//   const std::int32_t segment = FindKnotU8(knotCount, knots, quantisedTime);

namespace anim
{
namespace knot_search_detail
{
// The index of the knot found, or the last knot's when the search ran past the end.
inline std::int32_t KnotIndex(std::int32_t knotCount, std::ptrdiff_t found)
{
    return found == knotCount ? knotCount - 1 : static_cast<std::int32_t>(found);
}

inline std::uint32_t FloatBits(const float& value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// The index of the first of knotCount values above the key, or the last index, by halving the count:
// values(i) is knot i as an unsigned number comparable with the key.
template <typename Value, typename Knot, typename ValueOf>
inline std::int32_t UpperBoundKnot(std::int32_t knotCount, const Knot* knots, Value key, ValueOf valueOf)
{
    if (knotCount <= 0)
        return -1;
    const Knot* found = std::upper_bound(knots, knots + knotCount, key,
                                         [valueOf](Value value, const Knot& knot) { return value < valueOf(knot); });
    return KnotIndex(knotCount, found - knots);
}

// The key is compared whole, as an unsigned 32-bit number, never cut to a knot's width: a time past the
// range of the quantised knots would otherwise wrap round to an early knot (a key of 256 over bytes would
// search as 0) and the curve would jump back to its start.
template <typename Word>
inline std::int32_t FindWordKnot(std::int32_t knotCount, const Word* knots, std::int32_t key)
{
    return UpperBoundKnot(knotCount, knots, static_cast<std::uint32_t>(key),
                          [](Word knot) { return std::uint32_t{knot}; });
}
} // namespace knot_search_detail

// Float knots are compared as unsigned bit patterns against the time's bit pattern with the sign bit
// cleared, which orders non-negative floats correctly. Each width has the plain call and the one with an
// ignored trailing argument; x86-64 passes arguments in registers under one convention, so there is no
// separate register-argument form to give.
inline std::int32_t FindKnotFloat32(std::int32_t knotCount, const float* knots, float time)
{
    using namespace knot_search_detail;
    constexpr std::uint32_t SignBit = 0x80000000u;
    return UpperBoundKnot(knotCount, knots, FloatBits(time) & ~SignBit,
                          [](const float& knot) { return FloatBits(knot); });
}

inline std::int32_t FindKnotFloat32(std::int32_t knotCount, const float* knots, float time, std::int32_t)
{
    return FindKnotFloat32(knotCount, knots, time);
}

// Quantised knots of 16 (8) bits; a key above their range answers the last knot.
inline std::int32_t FindKnotU16(std::int32_t knotCount, const std::uint16_t* knots, std::int32_t key)
{
    return knot_search_detail::FindWordKnot(knotCount, knots, key);
}

inline std::int32_t FindKnotU16(std::int32_t knotCount, const std::uint16_t* knots, std::int32_t key, std::int32_t)
{
    return FindKnotU16(knotCount, knots, key);
}

inline std::int32_t FindKnotU8(std::int32_t knotCount, const std::uint8_t* knots, std::int32_t key)
{
    return knot_search_detail::FindWordKnot(knotCount, knots, key);
}

inline std::int32_t FindKnotU8(std::int32_t knotCount, const std::uint8_t* knots, std::int32_t key, std::int32_t)
{
    return FindKnotU8(knotCount, knots, key);
}
} // namespace anim
