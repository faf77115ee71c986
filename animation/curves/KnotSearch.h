#pragma once

#include <cstdint>

// Knot searches of the curve formats: the index of the first knot strictly greater than the key, or the
// last knot's index when none is (so the answer names a knot, never one past the end); -1 for an empty
// list. The forms with a start index answer the same; the index is only a hint that this search does not
// need. Knots are sorted ascending.
//
//   const std::int32_t segment = FindKnotU8(knotCount, knots, quantisedTime);

// Float knots are compared as unsigned bit patterns against the time's bit pattern with the sign bit
// cleared, which orders non-negative floats correctly.
std::int32_t FindKnotFloat32(std::int32_t knotCount, const float* knots, float time);
std::int32_t FindKnotFloat32(std::int32_t knotCount, const float* knots, float time, std::int32_t startIndex);

// Quantised knots are compared with the low 16 (8) bits of the key.
std::int32_t FindKnotU16(std::int32_t knotCount, const std::uint16_t* knots, std::int32_t key);
std::int32_t FindKnotU16(std::int32_t knotCount, const std::uint16_t* knots, std::int32_t key, std::int32_t startIndex);
std::int32_t FindKnotU8(std::int32_t knotCount, const std::uint8_t* knots, std::int32_t key);
std::int32_t FindKnotU8(std::int32_t knotCount, const std::uint8_t* knots, std::int32_t key, std::int32_t startIndex);
