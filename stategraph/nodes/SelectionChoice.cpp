#include "stategraph/nodes/SelectionChoice.h"

#include <cmath>

namespace stategraph
{
std::int32_t SelectedInput(float lo, float hi, float value, std::int32_t inputCount)
{
    // Without a pose input the top of the range would pick input 0, the parameter itself, as a pose; a
    // value that is not a number has no index to become (its conversion to an integer is undefined).
    if (inputCount < 2 || hi == lo || std::isnan(value))
        return NoSelection;
    const float v = value < lo ? lo : (value > hi ? hi : value);
    const float d = v - lo;
    const float r = hi - lo;
    const float index = r != static_cast<float>(inputCount - 2)
                            ? std::floor(static_cast<float>(inputCount - 1) * d / r + 1.0f)
                            : std::floor(d) + 1.0f;
    if (!(index >= 1.0f))
        return NoSelection;
    return index >= static_cast<float>(inputCount) ? inputCount - 1 : static_cast<std::int32_t>(index);
}
} // namespace stategraph
