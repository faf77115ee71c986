/*
 * Checks that two vectors built around a given w form a right-handed orthonormal frame with it,
 * for both choices of construction branch.
 */
#include "foundation/math/OrthonormalBasis.h"
#include "foundation/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(OrthonormalBasis, AlongZ)
{
    Vector3 u;
    Vector3 v;
    Vector3 w(0.0f, 0.0f, 1.0f);
    MakeOrthonormalBasis(u, v, w, true);
    // Here x and y tie at zero, which selects the branch with no y in u. That gives u = (-1, 0,
    // 0), and v = w x u = (0, -1, 0).
    EXPECT_TRUE(u.Equals(Vector3(-1.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(v.Equals(Vector3(0.0f, -1.0f, 0.0f)));
}

TEST(OrthonormalBasis, IsRightHandedAndNormalisesW)
{
    // The first direction takes the branch with no y in u, the second the branch with no x.
    for (const Vector3& direction : {Vector3(4.0f, 1.0f, -2.0f), Vector3(0.5f, -3.0f, 2.0f)})
    {
        SCOPED_TRACE(::testing::Message() << direction);
        Vector3 u;
        Vector3 v;
        // A copy is passed because w is normalised in place, while the branch check below needs
        // the original direction.
        Vector3 w = direction;
        MakeOrthonormalBasis(u, v, w, false);
        EXPECT_NEAR(w.Length(), 1.0f, 1e-6f);
        EXPECT_NEAR(u.Length(), 1.0f, 1e-6f);
        EXPECT_NEAR(v.Length(), 1.0f, 1e-6f);
        EXPECT_NEAR(u.Dot(w), 0.0f, 1e-6f);
        EXPECT_TRUE(v.Equals(w.Cross(u)));
        EXPECT_TRUE(u.Cross(v).Equals(w));
        EXPECT_EQ(std::abs(direction.x) >= std::abs(direction.y) ? u.y : u.x, 0.0f);
    }
}
