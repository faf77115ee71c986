#pragma once

#include <cstdint>

// IEEE half-precision values (member kind Real16Member) to and from float. Conversion to half rounds to
// nearest even, keeps signed zeros, infinities and NaNs, and turns values below the smallest half into
// half subnormals or zero.
//
//   const std::uint16_t half = FloatToHalf(0.5f);   // 0x3800

namespace modelfile
{
float HalfToFloat(std::uint16_t half);
std::uint16_t FloatToHalf(float value);
} // namespace modelfile
