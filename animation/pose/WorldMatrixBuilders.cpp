/*
 * Turns a bone's local transform and its parent's world matrix into the bone's world matrix,
 * choosing the cheapest builder that the transform's flags allow. The two builders that need a
 * matrix product are called through a shared table of atomic function pointers; the position-only
 * and identity builders work directly on the parent's floats. The table starts out holding
 * self-filling entries, so no setup call is needed: the first call through either one installs
 * both chosen routines and then repeats itself through the table. Parents must be built before
 * their children, since the parent's matrix is an input here.
 */
#include "animation/pose/WorldMatrixBuilders.h"

#include "animation/math/Matrix3Math.h"
#include "animation/math/QuaternionMath.h"
#include "animation/pose/WorldMatrixBuilderParts.h"
#include "modelfile/types/TransformRecord.h"
#include "platform/cpu/ProcessorFeatures.h"

#include <atomic>
#include <cstring>

namespace anim
{
namespace
{
constexpr int MatrixFloats = 16;

// world = local * parent for a local matrix of the transposed linear part and the position: rows 0 to 2
// mix the parent's first three rows, row 3 adds the parent's translation; column 3 is (0, 0, 0, 1).
void AffineWorldRows(const float* linear, const float* position, const float* parent, float* world)
{
    // Each row is written while the parent is still being read for later rows, so an overlapping
    // world and parent would corrupt the result.
    for (int row = 0; row < 3; ++row)
    {
        // Gathering with a step of three performs the transpose: row 1 takes linear[1], linear[4]
        // and linear[7].
        const float local[3] = {linear[row], linear[3 + row], linear[6 + row]};
        for (int column = 0; column < 3; ++column)
            world[row * 4 + column] =
                local[0] * parent[column] + local[1] * parent[4 + column] + local[2] * parent[8 + column];
        world[row * 4 + 3] = 0;
    }
    // With an unrotated, unscaled parent at (10, 0, 0), position (1, 2, 3) gives (11, 2, 3).
    for (int column = 0; column < 3; ++column)
        world[12 + column] = position[0] * parent[column] + position[1] * parent[4 + column] +
                             position[2] * parent[8 + column] + parent[12 + column];
    world[15] = 1;
}

// Declared ahead because the table's initial values name them, while their bodies go through that
// table.
void FillAndRunFull(const float* position, const float* orientation, const float* scaleShear, const float* parent,
                    float* world);
void FillAndRunPositionOrientation(const float* position, const float* orientation, const float* parent,
                                   float* world);

// Until the first build fills it, each entry fills the table and then runs the chosen routine.
struct WorldMatrixBuildersTable
{
    std::atomic<FullWorldMatrixBuilder> full{&FillAndRunFull};
    std::atomic<PositionOrientationWorldMatrixBuilder> positionOrientation{&FillAndRunPositionOrientation};
};

// Constant initialization puts the self-filling entries in place before any dynamic initializer
// runs, so a build from another file's static constructor already finds a callable entry.
constinit WorldMatrixBuildersTable g_worldMatrixBuildersTable;

// The two stores are separate, so another thread may see one entry replaced and the other not;
// that is harmless, as the old entry still fills the table and runs.
void Install(const WorldMatrixBuilderRoutines& routines)
{
    g_worldMatrixBuildersTable.full.store(routines.full, std::memory_order_release);
    g_worldMatrixBuildersTable.positionOrientation.store(routines.positionOrientation, std::memory_order_release);
}

WorldMatrixBuilderRoutines WorldMatrixBuildersChoose()
{
    const WorldMatrixBuilderRoutines* sse = SseWorldMatrixBuilders();
    return sse != nullptr && ProcessorHasSse() ? *sse : ScalarWorldMatrixBuilders();
}

void WorldMatrixBuildersFill()
{
    // No lock: every filling stores the same routines, and the entries are atomic, so threads that fill
    // at once neither race nor disagree.
    Install(WorldMatrixBuildersChoose());
}

void FillAndRunFull(const float* position, const float* orientation, const float* scaleShear, const float* parent,
                    float* world)
{
    // Filling must come first: the call below loads the entry again, and would land back here
    // endlessly if it were still this function.
    WorldMatrixBuildersFill();
    BuildFullWorldMatrix(position, orientation, scaleShear, parent, world);
}

void FillAndRunPositionOrientation(const float* position, const float* orientation, const float* parent, float* world)
{
    WorldMatrixBuildersFill();
    BuildPositionOrientationWorldMatrix(position, orientation, parent, world);
}
} // namespace

void LocalLinearPart(const float* orientation, const float* scaleShear, float* linear)
{
    QuatToRotationMatrix(linear, orientation);
    if (scaleShear != nullptr)
        Mat3Product(linear, linear, scaleShear);
}

void BuildWorldMatrix(const gr2_transform& transform, const float* parent, float* world)
{
    // The richest flag decides alone, so the full builder reads orientation and position even when
    // their own flags are clear; those fields must then hold neutral values.
    if ((transform.Flags & HasScaleShear) != 0)
        BuildFullWorldMatrix(transform.Position, transform.Orientation, transform.ScaleShear, parent, world);
    else if ((transform.Flags & HasOrientation) != 0)
        BuildPositionOrientationWorldMatrix(transform.Position, transform.Orientation, parent, world);
    else if ((transform.Flags & HasPosition) != 0)
        BuildPositionWorldMatrix(transform.Position, parent, world);
    else
        BuildIdentityWorldMatrix(parent, world);
}

void BuildFullWorldMatrix(const float* position, const float* orientation, const float* scaleShear,
                          const float* parent, float* world)
{
    g_worldMatrixBuildersTable.full.load(std::memory_order_acquire)(position, orientation, scaleShear, parent, world);
}

void BuildPositionOrientationWorldMatrix(const float* position, const float* orientation, const float* parent,
                                         float* world)
{
    g_worldMatrixBuildersTable.positionOrientation.load(std::memory_order_acquire)(position, orientation, parent, world);
}

void BuildPositionWorldMatrix(const float* position, const float* parent, float* world)
{
    // Without rotation or scale the upper three rows equal the parent's, so 12 floats are copied,
    // column 3 included, and only the translation is computed.
    std::memcpy(world, parent, sizeof(float) * 12);
    for (int column = 0; column < 3; ++column)
        world[12 + column] = position[0] * parent[column] + position[1] * parent[4 + column] +
                             position[2] * parent[8 + column] + parent[12 + column];
    world[15] = parent[15];
}

void BuildIdentityWorldMatrix(const float* parent, float* world)
{
    std::memcpy(world, parent, sizeof(float) * MatrixFloats);
}

const WorldMatrixBuilderRoutines& ScalarWorldMatrixBuilders()
{
    static constexpr WorldMatrixBuilderRoutines routines = BuildersOver<&AffineWorldRows>();
    return routines;
}

WorldMatrixBuilderRoutines CurrentWorldMatrixBuilders()
{
    // Loading without filling first could hand out the self-filling entries instead of the chosen
    // routines.
    WorldMatrixBuildersFill();
    return {g_worldMatrixBuildersTable.full.load(std::memory_order_acquire), g_worldMatrixBuildersTable.positionOrientation.load(std::memory_order_acquire)};
}
} // namespace anim
