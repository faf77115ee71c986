/*
 * Defines the scale and offset pairs as hexadecimal float literals, which fix each value's exact
 * bits without decimal rounding.
 */
#include "animation/curves/QuaternionScaleOffsetTable.h"

namespace anim
{
namespace
{
constexpr float R = 0x1.6a09e6p+0f;           // r
// Since 1/r equals r/2, these divisions by powers of two change only the exponent.
constexpr float OneOverR = 0x1.6a09e6p-1f;    // 1/r
constexpr float OneOver2R = 0x1.6a09e6p-2f;   // 1/(2r)
constexpr float ThreeOver4R = 0x1.0f876cp-1f; // 3/(4r)
constexpr float OneOver4R = 0x1.6a09e6p-3f;   // 1/(4r)
constexpr float OneOver8R = 0x1.6a09e6p-4f;   // 1/(8r)
} // namespace

// Row 2 spans about -0.530 to -0.177; its negation, row 10, runs from 0.530 down to 0.177.
const QuaternionScaleOffset QuaternionScaleOffsetTable[QuaternionScaleOffsetRows] = {
    {R, -OneOverR},           {OneOverR, -OneOver2R},  {OneOver2R, -ThreeOver4R}, {OneOver2R, -OneOver4R},
    {OneOver2R, OneOver4R},   {OneOver4R, -OneOver4R}, {OneOver4R, -OneOver8R},   {OneOver4R, 0.0f},
    {-R, OneOverR},           {-OneOverR, OneOver2R},  {-OneOver2R, ThreeOver4R}, {-OneOver2R, OneOver4R},
    {-OneOver2R, -OneOver4R}, {-OneOver4R, OneOver4R}, {-OneOver4R, OneOver8R},   {-OneOver4R, -0.0f},
};
} // namespace anim
