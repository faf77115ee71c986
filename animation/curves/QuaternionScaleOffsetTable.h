#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

// The 16 (scale, offset) rows the D4n curve formats quantise quaternion components with. With r = sqrt(2),
// rows 0 to 7 cover intervals from offset to offset + scale inside [-1/r, 1/r], the largest first; rows 8
// to 15 are rows 0 to 7 with both values negated (row 15's offset is -0.0). Each value is the single-
// precision number nearest to its formula; the table is part of the file format.
//
//   const float scale = QuaternionScaleOffsetTable[row].scale;

namespace anim
{
struct QuaternionScaleOffset
{
    float scale;
    float offset;
};

inline constexpr std::int32_t QuaternionScaleOffsetRows = 16;
// Flipping this bit of a row number negates its scale and offset.
inline constexpr std::int32_t QuaternionRowNegationBit = 8;

extern const QuaternionScaleOffset QuaternionScaleOffsetTable[QuaternionScaleOffsetRows];
} // namespace anim
