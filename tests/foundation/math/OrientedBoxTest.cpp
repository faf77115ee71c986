/*
 * Checks how an oriented box is built from a centre, three axes and three half-lengths, and in
 * what order it lists its corners. The matrix and the separate-axis constructors must store the
 * same floats.
 */
#include "foundation/math/Matrix3.h"
#include "foundation/math/OrientedBox.h"
#include "tests/foundation/math/MathExpectations.h"

#include <gtest/gtest.h>

TEST(OrientedBoxTest, ConstructorsAgreeOnAxesAndExtents)
{
    // A default box is a single point at the origin, with the coordinate axes and zero extents.
    const OrientedBox empty;
    EXPECT_EQ(empty.center, Vector3::Zero);
    EXPECT_EQ(empty.axes[0], Vector3::UnitX);
    EXPECT_EQ(empty.axes[2], Vector3::UnitZ);
    EXPECT_EQ(empty.extents[1], 0.0f);

    // The orientation's rows are the axes.
    const Matrix3 rows(0.0f, 1.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    const OrientedBox fromMatrix({1.0f, 2.0f, 3.0f}, rows, 1.0f, 2.0f, 3.0f);
    const OrientedBox fromAxes({1.0f, 2.0f, 3.0f}, Vector3::UnitY, -Vector3::UnitX, Vector3::UnitZ, 1.0f, 2.0f, 3.0f);
    EXPECT_EQ(StoredFloats(fromMatrix), StoredFloats(fromAxes));
}

TEST(OrientedBoxTest, CornersStartAllMinusAndCountInBinary)
{
    const OrientedBox box({10.0f, 20.0f, 30.0f}, Vector3::UnitX, Vector3::UnitY, Vector3::UnitZ, 1.0f, 2.0f, 3.0f);
    Vector3 corners[OrientedBox::CORNER_COUNT];
    box.GetCorners(corners);
    // Bit n of the corner index selects plus on axis n. Corner 5 is binary 101: plus on x, minus
    // on y, plus on z, so (10 + 1, 20 - 2, 30 + 3) = (11, 18, 33).
    const Vector3 expected[OrientedBox::CORNER_COUNT] = {
        {9.0f, 18.0f, 27.0f}, {11.0f, 18.0f, 27.0f}, {9.0f, 22.0f, 27.0f}, {11.0f, 22.0f, 27.0f},
        {9.0f, 18.0f, 33.0f}, {11.0f, 18.0f, 33.0f}, {9.0f, 22.0f, 33.0f}, {11.0f, 22.0f, 33.0f}};
    for (int i = 0; i < OrientedBox::CORNER_COUNT; ++i)
        EXPECT_EQ(corners[i], expected[i]) << "corner " << i;
}
