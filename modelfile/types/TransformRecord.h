#pragma once

#include <cstdint>

// The bone transform as files store it (member kind TransformMember) and as the animation runtime keeps
// it for every bone of every pose: 68 bytes of a flags word and 16 floats. A point v maps to
// R(Orientation) * ScaleShear * v + Position. The flags say which parts differ from the identity; the
// operations over transforms live in the animation runtime.
//
//   gr2_transform transform;
//   MakeIdentityTransform(transform);

namespace modelfile
{
// Flags bits.
constexpr std::uint32_t HasPosition = 1u << 0;
constexpr std::uint32_t HasOrientation = 1u << 1;
constexpr std::uint32_t HasScaleShear = 1u << 2;
constexpr std::uint32_t HasAllTransformParts = HasPosition | HasOrientation | HasScaleShear;

struct gr2_transform
{
    std::uint32_t Flags;
    float Position[3];
    // Quaternion x, y, z, w.
    float Orientation[4];
    // 3x3 matrix, row-major, multiplied with column vectors.
    float ScaleShear[9];
};

static_assert(sizeof(gr2_transform) == 68, "the transform record is stored in files");

// Flags 0, position zero, orientation (0, 0, 0, 1), scale-shear the unit matrix.
inline constexpr gr2_transform IdentityTransform = {0, {0, 0, 0}, {0, 0, 0, 1}, {1, 0, 0, 0, 1, 0, 0, 0, 1}};

void MakeIdentityTransform(gr2_transform& transform);
} // namespace modelfile
