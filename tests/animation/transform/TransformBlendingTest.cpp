/*
 * Blends pairs of transforms, with and without a reference orientation, and checks the numbers and
 * flags that come out. The first test looks at orientations and their signs, the second at how the
 * flags of the two inputs decide which parts are blended and which are written as identity.
 */
#include "animation/transform/TransformBlending.h"
#include "modelfile/types/TransformRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace anim;
using namespace modelfile;

namespace
{
gr2_transform WithOrientation(float x, float y, float z, float w)
{
    // Starting from the identity leaves the other parts neutral, and the single flag lets a test
    // expect exactly HasOrientation in the result.
    gr2_transform t = IdentityTransform;
    t.Flags = HasOrientation;
    const float q[4] = {x, y, z, w};
    std::memcpy(t.Orientation, q, sizeof(q));
    return t;
}

// Signs count here: q and minus q turn a point the same way but fail against each other, which
// lets the tests pin down the hemisphere.
void ExpectOrientation(const gr2_transform& t, float x, float y, float z, float w)
{
    EXPECT_NEAR(t.Orientation[0], x, 1e-6f);
    EXPECT_NEAR(t.Orientation[1], y, 1e-6f);
    EXPECT_NEAR(t.Orientation[2], z, 1e-6f);
    EXPECT_NEAR(t.Orientation[3], w, 1e-6f);
}
} // namespace

TEST(TransformBlending, OrientationsAreBlendedInOneHemisphereAndNormalised)
{
    const float root = std::sqrt(0.5f);
    const gr2_transform q = WithOrientation(0, root, 0, root);
    const gr2_transform minusQ = WithOrientation(0, -root, 0, -root);
    const gr2_transform identity = WithOrientation(0, 0, 0, 1);
    gr2_transform out;

    // The inputs differ in sign alone, so a plain average would be zero. Bringing the second into
    // the first one's hemisphere makes both q.
    LinearBlendTransform(out, q, 0.5f, minusQ);
    ExpectOrientation(out, 0, root, 0, root);
    EXPECT_EQ(out.Flags, HasOrientation);

    // Halfway between no turn and a quarter turn about y is an eighth turn.
    LinearBlendTransform(out, identity, 0.5f, q);
    ExpectOrientation(out, 0, std::sin(std::acos(-1.0f) / 8), 0, std::cos(std::acos(-1.0f) / 8));

    // Around a reference, both inputs are brought into the reference's hemisphere first.
    LinearBlendTransformAroundReference(out, minusQ, 0.3f, minusQ, q);
    ExpectOrientation(out, 0, root, 0, root);
    // Without a reference, two equal inputs keep their own sign.
    LinearBlendTransform(out, minusQ, 0.3f, minusQ);
    ExpectOrientation(out, 0, -root, 0, -root);

    // Opposite orientations that sum to nothing give the identity, not NaN.
    const gr2_transform across = WithOrientation(root, 0, 0, 0);
    // The reference is perpendicular to both inputs (dot product 0), so neither is flipped and the
    // half weights cancel to zero.
    LinearBlendTransformAroundReference(out, q, 0.5f, minusQ, across);
    ExpectOrientation(out, 0, 0, 0, 1);
}

TEST(TransformBlending, PartsWithoutFlagsAreWrittenAsIdentity)
{
    gr2_transform a = IdentityTransform;
    a.Position[0] = 2; // stored, but the clear flag says nothing about it
    gr2_transform b = WithOrientation(0, 0, 1, 0);
    b.Flags = HasPosition;
    b.Position[0] = 4;
    b.Position[2] = -8;
    b.ScaleShear[0] = 3;

    gr2_transform out;
    // The filler makes a part that the blend leaves unwritten show up in the comparisons below.
    std::memset(&out, 0x7F, sizeof(out));
    LinearBlendTransform(out, a, 0.25f, b);
    EXPECT_EQ(out.Flags, HasPosition);
    // One flag is enough to blend the part from both stored values: 0.75 * 2 + 0.25 * 4 = 2.5.
    EXPECT_FLOAT_EQ(out.Position[0], 0.75f * 2 + 0.25f * 4);
    EXPECT_FLOAT_EQ(out.Position[2], -2.0f);
    EXPECT_EQ(std::memcmp(out.Orientation, IdentityTransform.Orientation, sizeof(out.Orientation)), 0);
    EXPECT_EQ(std::memcmp(out.ScaleShear, IdentityTransform.ScaleShear, sizeof(out.ScaleShear)), 0);

    a.Flags = HasScaleShear;
    LinearBlendTransform(out, a, 0.5f, b);
    EXPECT_EQ(out.Flags, HasPosition | HasScaleShear);
    // Now a has the flag, so the 3 stored in b counts as well: (1 + 3) / 2 = 2.
    EXPECT_FLOAT_EQ(out.ScaleShear[0], 2.0f);
    EXPECT_FLOAT_EQ(out.ScaleShear[4], 1.0f);

    // The output may be one of the inputs.
    LinearBlendTransform(b, a, 0.5f, b);
    EXPECT_FLOAT_EQ(b.Position[0], 3.0f);
}
