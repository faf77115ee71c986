/*
 * Stores the parts of a bone transform and derives its flags by comparing each part with the
 * identity transform. Deriving flags never alters the values, so a part slightly off the identity
 * keeps its numbers while its flag is clear.
 */
#include "animation/transform/TransformParts.h"

#include "animation/math/VectorMath.h"
#include "modelfile/types/TransformRecord.h"

#include <cstdint>
#include <cstring>

namespace anim
{
namespace
{
// Limits on the summed difference, not on each component: a position of (0.0004, 0.0004, 0.0004)
// sums to 0.0012 and so keeps its flag.
constexpr float PositionTolerance = 0.001f;
constexpr float OrientationTolerance = 0.0001f;
constexpr float ScaleShearTolerance = 0.001f;

std::uint32_t FlagUnlessIdentity(std::uint32_t flag, std::int32_t count, const float* part, const float* identity,
                                 float tolerance)
{
    return IsNearlyEqual(count, part, identity, tolerance) ? 0 : flag;
}

std::uint32_t TransformFlagsOf(const float* position, const float* orientation, const float* scaleShear)
{
    const gr2_transform& identity = IdentityTransform;
    return FlagUnlessIdentity(HasPosition, 3, position, identity.Position, PositionTolerance) |
           FlagUnlessIdentity(HasOrientation, 4, orientation, identity.Orientation, OrientationTolerance) |
           FlagUnlessIdentity(HasScaleShear, 9, scaleShear, identity.ScaleShear, ScaleShearTolerance);
}
} // namespace

void SetFullTransform(gr2_transform& out, const float* position, const float* orientation, const float* scaleShear)
{
    out.Flags = HasAllTransformParts;
    // The sizes come from the destination arrays, so the sources must hold 3, 4 and 9 floats and,
    // as memcpy requires, must not overlap them.
    std::memcpy(out.Position, position, sizeof(out.Position));
    std::memcpy(out.Orientation, orientation, sizeof(out.Orientation));
    std::memcpy(out.ScaleShear, scaleShear, sizeof(out.ScaleShear));
}

void SetTransform(gr2_transform& out, const float* position, const float* orientation, const float* scaleShear)
{
    SetFullTransform(out, position, orientation, scaleShear);
    // From the parts as passed rather than read back from out, which SetFullTransform has just stored.
    out.Flags = TransformFlagsOf(position, orientation, scaleShear);
}

void UpdateTransformFlags(gr2_transform& transform)
{
    // Replaces the whole flag word; no earlier bit survives.
    transform.Flags = TransformFlagsOf(transform.Position, transform.Orientation, transform.ScaleShear);
}
} // namespace anim
