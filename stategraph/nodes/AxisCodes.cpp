/*
 * Picks a unit axis from a constant table, so the returned pointer stays valid throughout and is
 * not the caller's to free.
 */
#include "stategraph/nodes/AxisCodes.h"

namespace stategraph
{
namespace
{
constexpr std::int32_t AxisCodeCount = 6;
constexpr std::int32_t OtherCodeAxis = 2;
constexpr float Axes[AxisCodeCount][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
} // namespace

const float* AxisOfCode(std::int32_t code)
{
    return Axes[code >= 0 && code < AxisCodeCount ? code : OtherCodeAxis];
}
} // namespace stategraph
