#include "stategraph/blend/BlendWeights.h"

namespace stategraph
{
namespace
{
constexpr int VectorSize = 3;

void Store(const float* source, float* destination)
{
    for (int i = 0; i < VectorSize; ++i)
        destination[i] = source[i];
}
} // namespace

// A parameter that is no number becomes 0 rather than a weight that samples neither input: the blend keeps
// the weight of its last sample for its phase lock, and a NaN kept there would turn the phase offset of a
// locked blend into NaN for good, and every later sample of its inputs would be taken at a time that is no
// number: one bad value from the game would spoil the blend for the rest of its life.
float ClampedUnitWeight(float value)
{
    if (value >= 1.0f)
        return 1.0f;
    return value > 0.0f ? value : 0.0f;
}

bool MixRootMotion(const root_motion& first, bool firstAnswered, const root_motion& second, bool secondAnswered,
                   float weight, float* translation, float* rotation)
{
    if (firstAnswered && secondAnswered)
    {
        for (int i = 0; i < VectorSize; ++i)
        {
            translation[i] = weight * second.Translation[i] + (1.0f - weight) * first.Translation[i];
            rotation[i] = weight * second.Rotation[i] + (1.0f - weight) * first.Rotation[i];
        }
        return true;
    }
    if (!firstAnswered && !secondAnswered)
        return false;
    const root_motion& answered = firstAnswered ? first : second;
    Store(answered.Translation, translation);
    Store(answered.Rotation, rotation);
    return true;
}
} // namespace stategraph
