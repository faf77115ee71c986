/*
 * Exercises a transform that keeps position, rotation and scale together with a cached matrix. The
 * tests follow the dirty flag: changing a field makes the cache stale, GetMatrix rebuilds it and
 * clears the flag, while Reset and SetFromMatrix leave it fresh. Because GetMatrix alters that
 * state, the checks of IsDirty come before the calls that read the matrix. Equality looks at the
 * fields alone, and Near is used where a turn or a decomposition brings in rounding.
 */
#include "foundation/math/Transform.h"

#include "foundation/math/Scalar.h"
#include "tests/foundation/math/MathExpectations.h"

#include <gtest/gtest.h>

namespace
{
const Quaternion QuarterTurnAboutZ(Vector3::UnitZ, HalfPi);

// Position (1, 2, 3), a quarter turn about z, scale (2, 1, 1).
Transform Example()
{
    return Transform(Vector3(1.0f, 2.0f, 3.0f), QuarterTurnAboutZ, Vector3(2.0f, 1.0f, 1.0f));
}
}

TEST(Transform, DefaultIsFreshIdentity)
{
    const Transform transform;
    EXPECT_FALSE(transform.IsDirty());
    EXPECT_EQ(transform.GetMatrix(), Matrix4::Identity);
    EXPECT_EQ(transform.GetPosition(), Vector3::Zero);
    EXPECT_EQ(transform.GetRotation(), Quaternion());
    EXPECT_EQ(transform.GetScale(), Vector3::One);
}

TEST(Transform, MatrixScalesThenRotatesThenMoves)
{
    const Transform transform = Example();
    // Construction from fields does not build the matrix. The first GetMatrix does, and it clears
    // the flag even though the object is const.
    EXPECT_TRUE(transform.IsDirty());
    const Matrix4& matrix = transform.GetMatrix();
    EXPECT_FALSE(transform.IsDirty());
    // The rightmost factor acts on a point first, so the order of this product is the order scale,
    // rotate, move.
    EXPECT_EQ(matrix, Matrix4::Translation(Vector3(1.0f, 2.0f, 3.0f)) * Matrix4::Rotation(QuarterTurnAboutZ) *
                          Matrix4::Scaling(Vector3(2.0f, 1.0f, 1.0f)));
    // The point (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved to (1, 4, 3).
    EXPECT_TRUE(Near(matrix.TransformPoint(Vector3(1.0f, 0.0f, 0.0f)), Vector3(1.0f, 4.0f, 3.0f)));
    // The returned reference is the cache itself.
    EXPECT_EQ(&transform.GetMatrix(), &matrix);
}

TEST(Transform, EveryChangeMakesTheCacheStale)
{
    struct Case
    {
        const char* name;
        // A plain function pointer accepts only lambdas without captures, so the changes cannot
        // use the local halfTurnX and build that turn again themselves.
        void (*change)(Transform&);
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    const Quaternion halfTurnX(Vector3::UnitX, Pi);
    const Case cases[] = {
        {"SetPosition", [](Transform& t) { t.SetPosition(Vector3(1.0f, 2.0f, 3.0f)); }, Vector3(1.0f, 2.0f, 3.0f),
         Quaternion(), Vector3::One},
        {"SetRotation", [](Transform& t) { t.SetRotation(Quaternion(Vector3::UnitZ, HalfPi)); }, Vector3::Zero,
         QuarterTurnAboutZ, Vector3::One},
        {"SetScale", [](Transform& t) { t.SetScale(Vector3(2.0f, 3.0f, 4.0f)); }, Vector3::Zero, Quaternion(),
         Vector3(2.0f, 3.0f, 4.0f)},
        {"Translate twice",
         [](Transform& t) {
             t.Translate(Vector3(1.0f, 0.0f, 0.0f));
             // The moves must add up to (1, 2, 0); replacing the position would leave (0, 2, 0).
             t.Translate(Vector3(0.0f, 2.0f, 0.0f));
         },
         Vector3(1.0f, 2.0f, 0.0f), Quaternion(), Vector3::One},
        // The new turn acts first: the quarter turn about z, then the half turn about x.
        {"Rotate",
         [](Transform& t) {
             t.SetRotation(Quaternion(Vector3::UnitX, Pi));
             // This makes the cache fresh again, so the later check of IsDirty tests Rotate itself
             // and not the SetRotation before it.
             t.GetMatrix();
             t.Rotate(Quaternion(Vector3::UnitZ, HalfPi));
         },
         Vector3::Zero, halfTurnX * QuarterTurnAboutZ, Vector3::One},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Transform transform;
        c.change(transform);
        // This has to precede GetMatrix below, which would clear the flag.
        EXPECT_TRUE(transform.IsDirty());
        EXPECT_EQ(transform.GetPosition(), c.position);
        EXPECT_EQ(transform.GetRotation(), c.rotation);
        EXPECT_EQ(transform.GetScale(), c.scale);
        EXPECT_EQ(transform.GetMatrix(), Matrix4::Translation(c.position) * Matrix4::Rotation(c.rotation) *
                                             Matrix4::Scaling(c.scale));
    }
}

TEST(Transform, FactoriesReplaceOneFieldOfTheDefault)
{
    const Transform moved = Transform::FromPosition(Vector3(1.0f, 2.0f, 3.0f));
    const Transform turned = Transform::FromRotation(QuarterTurnAboutZ);
    const Transform scaled = Transform::FromScale(Vector3(2.0f, 2.0f, 2.0f));
    // Factory results start stale, unlike a default transform, which already has its identity
    // matrix.
    EXPECT_TRUE(moved.IsDirty() && turned.IsDirty() && scaled.IsDirty());
    EXPECT_EQ(moved, Transform(Vector3(1.0f, 2.0f, 3.0f), Quaternion(), Vector3::One));
    EXPECT_EQ(turned, Transform(Vector3::Zero, QuarterTurnAboutZ, Vector3::One));
    EXPECT_EQ(scaled, Transform(Vector3::Zero, Quaternion(), Vector3(2.0f, 2.0f, 2.0f)));
}

TEST(Transform, CopyKeepsTheStateAndAssignmentMakesItStale)
{
    Transform fresh = Example();
    // Called only for its side effect: the source must be fresh for the copy to have a fresh state
    // to keep.
    fresh.GetMatrix();

    const Transform copy(fresh);
    EXPECT_FALSE(copy.IsDirty());
    EXPECT_EQ(copy.GetMatrix(), fresh.GetMatrix());

    Transform assigned;
    assigned = fresh;
    // Assignment takes over the fields but leaves the matrix to be rebuilt, even when the source
    // was fresh.
    EXPECT_TRUE(assigned.IsDirty());
    EXPECT_EQ(assigned, fresh);
    EXPECT_EQ(assigned.GetMatrix(), fresh.GetMatrix());

    // Self-assignment changes nothing, the state included.
    Transform& self = fresh;
    // Ordinary assignment would mark the target stale, so this passes only if the object notices
    // that it is its own source.
    fresh = self;
    EXPECT_FALSE(fresh.IsDirty());
}

TEST(Transform, EqualityIgnoresTheCache)
{
    // One side has built its matrix and the other has not, so the two differ only in their cache
    // state.
    Transform rebuilt = Example();
    rebuilt.GetMatrix();
    const Transform stale = Example();
    EXPECT_EQ(rebuilt, stale);
    EXPECT_NE(rebuilt, Transform());
    // Byte-wise: -0 differs from +0.
    EXPECT_NE(Transform::FromPosition(Vector3(-0.0f, 0.0f, 0.0f)), Transform());
}

TEST(Transform, ResetReturnsToTheFreshDefault)
{
    // The start is stale and has no default field, so Reset must restore both the fields and the
    // cached identity.
    Transform transform = Example();
    transform.Reset();
    EXPECT_FALSE(transform.IsDirty());
    EXPECT_EQ(transform, Transform());
    EXPECT_EQ(transform.GetMatrix(), Matrix4::Identity);
}

TEST(Transform, SetFromMatrixRestoresTheFieldsAndCachesTheMatrix)
{
    // The matrix is copied by value on purpose: GetMatrix returns a reference into the temporary
    // transform, which is gone after this statement.
    const Matrix4 matrix = Example().GetMatrix();
    const Transform decomposed(matrix);
    EXPECT_FALSE(decomposed.IsDirty());
    EXPECT_EQ(decomposed.GetMatrix(), matrix);
    // The position can be compared exactly, while scale and rotation have to be computed back from
    // the matrix and may be off by rounding.
    EXPECT_EQ(decomposed.GetPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(Near(decomposed.GetScale(), Vector3(2.0f, 1.0f, 1.0f)));
    EXPECT_TRUE(Near(decomposed.GetRotation(), QuarterTurnAboutZ));

    // A stale transform becomes fresh with the given matrix, not a rebuilt one.
    Transform transform = Transform::FromPosition(Vector3(5.0f, 5.0f, 5.0f));
    // A shear cannot be expressed by position, rotation and scale, so a matrix rebuilt from the
    // fields would differ from it. Exact equality below therefore shows that the given matrix was
    // kept.
    const Matrix4 shear(1.0f, 0.5f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    transform.SetFromMatrix(shear);
    EXPECT_FALSE(transform.IsDirty());
    EXPECT_EQ(transform.GetMatrix(), shear);
}

TEST(Transform, SetFromMatrixWithZeroScalesKeepsAFiniteRotation)
{
    struct Case
    {
        const char* name;
        Vector3 scale;
        Quaternion expectedRotation;
    };
    // A zero scale shrinks an axis of the matrix to length zero, and dividing by that length to
    // recover its direction would give NaN.
    const Case cases[] = {
        // One flat axis: its direction follows from the other two.
        {"x flattened", Vector3(0.0f, 1.0f, 2.0f), QuarterTurnAboutZ},
        {"z flattened", Vector3(3.0f, 1.0f, 0.0f), QuarterTurnAboutZ},
        // Fewer than two axes left: no rotation can be recovered.
        {"two axes flattened", Vector3(0.0f, 0.0f, 2.0f), Quaternion()},
        {"all flattened", Vector3(0.0f, 0.0f, 0.0f), Quaternion()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Copied by value again, because the transform that owns the returned matrix is a
        // temporary.
        const Matrix4 matrix = Transform(Vector3(1.0f, 2.0f, 3.0f), QuarterTurnAboutZ, c.scale).GetMatrix();
        const Transform decomposed(matrix);
        EXPECT_TRUE(Near(decomposed.GetScale(), c.scale, 1e-6f));
        EXPECT_TRUE(Near(decomposed.GetRotation(), c.expectedRotation, 1e-6f));
        EXPECT_EQ(decomposed.GetMatrix(), matrix);
    }
}
