#include "foundation/math/Quaternion.h"
#include "foundation/math/Scalar.h"
#include "tests/foundation/math/MathExpectations.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <sstream>

namespace
{
const Quaternion Identity(1.0f, 0.0f, 0.0f, 0.0f);
const Quaternion Zero(0.0f, 0.0f, 0.0f, 0.0f);

// The quarter turn about z, (cos pi/4, 0, 0, sin pi/4).
const Quaternion QuarterTurnZ(Sqrt1_2, 0.0f, 0.0f, Sqrt1_2);

Vector3 UnitAxis(float x, float y, float z)
{
    Vector3 axis(x, y, z);
    axis.Normalize();
    return axis;
}

// The interpolations write into their object; these give the result as a value.
Quaternion Slerp(float t, const Quaternion& p, const Quaternion& q)
{
    Quaternion result;
    result.Slerp(t, p, q);
    return result;
}

Quaternion SlerpNoFlip(float t, const Quaternion& p, const Quaternion& q)
{
    Quaternion result;
    result.SlerpNoFlip(t, p, q);
    return result;
}

Quaternion SlerpSpins(float t, const Quaternion& p, const Quaternion& q, int spins)
{
    Quaternion result;
    result.SlerpSpins(t, p, q, spins);
    return result;
}
}

TEST(Quaternion, StoresWFirstAndDefaultsToIdentity)
{
    Quaternion q(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(StoredFloats(q), (std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f}));
    EXPECT_EQ(q[0], 1.0f);
    EXPECT_EQ(q[3], 4.0f);
    q[1] = 7.0f;
    EXPECT_EQ(q.x, 7.0f);
    EXPECT_EQ(Quaternion(), Identity);
}

TEST(Quaternion, ToMatrix3DoesNotNormalise)
{
    EXPECT_EQ(Identity.ToMatrix3(), Matrix3());
    EXPECT_EQ(Zero.ToMatrix3(), Matrix3());
    // A quaternion of length 2 is taken as it is, not as the half turn about x that it points at.
    EXPECT_EQ(Quaternion(0.0f, 2.0f, 0.0f, 0.0f).ToMatrix3(),
              Matrix3(1.0f, 0.0f, 0.0f, 0.0f, -7.0f, 0.0f, 0.0f, 0.0f, -7.0f));
}

TEST(Quaternion, RotationsAreRightHanded)
{
    EXPECT_TRUE(Near(QuarterTurnZ.Rotate(Vector3::UnitX), Vector3::UnitY));
    EXPECT_TRUE(Near(QuarterTurnZ.Rotate(Vector3::UnitY), -Vector3::UnitX));
    EXPECT_TRUE(Near(QuarterTurnZ.AxisX(), Vector3::UnitY));
    EXPECT_TRUE(Near(QuarterTurnZ.AxisY(), -Vector3::UnitX));
    EXPECT_TRUE(Near(QuarterTurnZ.AxisZ(), Vector3::UnitZ));
    EXPECT_TRUE(Near(Quaternion(Vector3::UnitZ, HalfPi), QuarterTurnZ));
    EXPECT_TRUE(Near(Quaternion(Vector3::UnitX, HalfPi).Rotate(Vector3::UnitY), Vector3::UnitZ));
    EXPECT_TRUE(Near(Quaternion(Vector3::UnitY, HalfPi).Rotate(Vector3::UnitZ), Vector3::UnitX));
}

TEST(Quaternion, HamiltonProductComposesLikeMatrices)
{
    const Quaternion i(0.0f, 1.0f, 0.0f, 0.0f);
    const Quaternion j(0.0f, 0.0f, 1.0f, 0.0f);
    const Quaternion k(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(i * j, k);
    EXPECT_EQ(j * k, i);
    EXPECT_EQ(k * i, j);
    EXPECT_EQ(j * i, Quaternion(0.0f, 0.0f, 0.0f, -1.0f));
    EXPECT_EQ(i * i, Quaternion(-1.0f, 0.0f, 0.0f, 0.0f));

    const Quaternion p(UnitAxis(1.0f, 2.0f, 3.0f), 0.8f);
    const Quaternion q(UnitAxis(-2.0f, 0.5f, 1.0f), 2.1f);
    EXPECT_TRUE(Near((p * q).ToMatrix3(), p.ToMatrix3() * q.ToMatrix3(), 1e-6f));
    EXPECT_NE(p * q, q * p);
    EXPECT_EQ(p.Multiply(q), p * q);
    Quaternion left = p;
    left *= q;
    EXPECT_EQ(left, p * q);
}

TEST(Quaternion, ComponentWiseArithmetic)
{
    const Quaternion a(1.0f, 2.0f, 3.0f, 4.0f);
    const Quaternion b(0.5f, -1.0f, 2.0f, 0.0f);
    EXPECT_EQ(a + b, Quaternion(1.5f, 1.0f, 5.0f, 4.0f));
    EXPECT_EQ(a - b, Quaternion(0.5f, 3.0f, 1.0f, 4.0f));
    EXPECT_EQ(a * 2.0f, Quaternion(2.0f, 4.0f, 6.0f, 8.0f));
    EXPECT_EQ(2.0f * a, a * 2.0f);
    EXPECT_EQ(a.Dot(b), 4.5f);
    EXPECT_EQ(a.LengthSquared(), 30.0f);
    EXPECT_EQ(a.Conjugate(), Quaternion(1.0f, -2.0f, -3.0f, -4.0f));
    Quaternion c = a;
    c += b;
    c -= a;
    c *= 4.0f;
    EXPECT_EQ(c, Quaternion(2.0f, -4.0f, 8.0f, 0.0f));

    const Quaternion largest(FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX);
    EXPECT_EQ(a / 0.0f, largest);
    c /= -0.0f;
    EXPECT_EQ(c, largest);
    EXPECT_EQ((a / 3.0f).w, 1.0f * (1.0f / 3.0f));
}

TEST(Quaternion, ComparisonIsByteWise)
{
    EXPECT_NE(Quaternion(0.0f, 0.0f, 0.0f, 0.0f), Quaternion(0.0f, -0.0f, 0.0f, 0.0f));
    EXPECT_LT(Quaternion(2.0f, 0.0f, 0.0f, 0.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_GT(Quaternion(1.0f, 0.0f, 0.0f, 0.0f), Quaternion(2.0f, 0.0f, 0.0f, 0.0f));
}

TEST(Quaternion, NormalizeAndInverse)
{
    Quaternion q(1.0f, 2.0f, 2.0f, 4.0f);
    EXPECT_EQ(q.Normalize(), 5.0f);
    EXPECT_TRUE(Near(q, Quaternion(0.2f, 0.4f, 0.4f, 0.8f)));

    // A length at or below FLT_EPSILON leaves the zero quaternion, not the identity.
    for (const Quaternion& tiny : {Zero, Quaternion(1e-8f, 0.0f, 0.0f, 0.0f)})
    {
        Quaternion t = tiny;
        EXPECT_EQ(t.Normalize(), 0.0f);
        EXPECT_EQ(t, Zero);
    }

    EXPECT_EQ(Zero.Inverse(), Zero);
    const Quaternion p(2.0f, 0.0f, 0.0f, 2.0f);
    EXPECT_EQ(p.Inverse(), Quaternion(0.25f, -0.0f, -0.0f, -0.25f));
    EXPECT_TRUE(Near(p * p.Inverse(), Identity));
}

TEST(Quaternion, AxisAngleRoundTrip)
{
    Vector3 axis;
    float angle = -1.0f;
    Identity.ToAxisAngle(axis, angle);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3::UnitX);
    // The squared length of the vector part is compared with FLT_EPSILON: 1e-4 squared is below it.
    Quaternion(1.0f, 1e-4f, 0.0f, 0.0f).ToAxisAngle(axis, angle);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3::UnitX);
    Quaternion(std::nanf(""), std::nanf(""), 0.0f, 0.0f).ToAxisAngle(axis, angle);
    EXPECT_EQ(angle, 0.0f);

    const Vector3 expectedAxis = UnitAxis(1.0f, -2.0f, 0.5f);
    for (const float expectedAngle : {0.3f, 2.0f, 3.0f})
    {
        Quaternion q;
        q.SetAxisAngle(expectedAxis, expectedAngle);
        q.ToAxisAngle(axis, angle);
        EXPECT_NEAR(angle, expectedAngle, 1e-5f);
        EXPECT_TRUE(Near(axis, expectedAxis, 1e-5f));
    }
}

TEST(Quaternion, FromMatrixTakesEachBranch)
{
    // A general rotation (positive trace), then half turns whose largest diagonal element is x, y and z,
    // and one whose diagonal ties between x and y.
    const Quaternion rotations[] = {
        Quaternion(UnitAxis(1.0f, 2.0f, 3.0f), 0.9f),   Quaternion(0.0f, 1.0f, 0.0f, 0.0f),
        Quaternion(0.0f, 0.0f, 1.0f, 0.0f),             Quaternion(0.0f, 0.0f, 0.0f, 1.0f),
        Quaternion(UnitAxis(1.0f, 1.0f, 0.2f), 3.0f),   Quaternion(UnitAxis(-0.3f, 0.2f, 1.0f), 2.9f),
        Quaternion(0.0f, Sqrt1_2, Sqrt1_2, 0.0f),
    };
    for (const Quaternion& q : rotations)
    {
        SCOPED_TRACE(::testing::Message() << q);
        const Quaternion fromMatrix(q.ToMatrix3());
        // q and -q are the same rotation; the matrix gives back one of them.
        EXPECT_TRUE(Near(fromMatrix, q, 1e-6f) || Near(fromMatrix, -q, 1e-6f));
        EXPECT_TRUE(Near(fromMatrix.ToMatrix3(), q.ToMatrix3(), 1e-6f));
    }
}

TEST(Quaternion, ExpAndLog)
{
    EXPECT_EQ(Identity.Log(), Zero);
    EXPECT_EQ(Zero.Exp(), Identity);
    // Exp ignores w.
    EXPECT_EQ(Quaternion(5.0f, 0.0f, 0.0f, 0.0f).Exp(), Identity);

    const Quaternion q(UnitAxis(0.5f, -1.0f, 2.0f), 1.2f);
    const Quaternion log = q.Log();
    EXPECT_EQ(log.w, 0.0f);
    EXPECT_NEAR(Vector3(log.x, log.y, log.z).Length(), 0.6f, 1e-6f);
    EXPECT_TRUE(Near(log.Exp(), q, 1e-6f));
    // |w| >= 1 keeps the vector part as it is.
    EXPECT_EQ(Quaternion(-2.0f, 1.0f, 2.0f, 3.0f).Log(), Quaternion(0.0f, 1.0f, 2.0f, 3.0f));
    // A sine that is no number is not scaled by: the finite components stay as they are.
    const Quaternion damaged = Quaternion(0.0f, std::nanf(""), 1.0f, 2.0f).Exp();
    EXPECT_EQ(damaged.y, 1.0f);
    EXPECT_EQ(damaged.z, 2.0f);
}

TEST(Quaternion, SlerpTakesTheShorterArc)
{
    EXPECT_TRUE(Near(Slerp(0.5f, Identity, Quaternion(0.0f, 0.0f, 0.0f, 1.0f)),
                     Quaternion(0.7071068f, 0.0f, 0.0f, 0.7071068f)));

    // Between q and -q the flip leaves no angle: the result is q, copied unchanged, for every t.
    const Quaternion q(UnitAxis(1.0f, 1.0f, -1.0f), 1.0f);
    for (const float t : {0.0f, 0.25f, 1.0f})
        EXPECT_EQ(Slerp(t, q, -q), q);

    const Quaternion p(Vector3::UnitY, 0.4f);
    const Quaternion r(UnitAxis(1.0f, 0.0f, 1.0f), 1.4f);
    EXPECT_TRUE(Near(Slerp(0.0f, p, r), p));
    EXPECT_TRUE(Near(Slerp(1.0f, p, r), r));
    const Quaternion middle = Slerp(0.5f, p, r);
    EXPECT_NEAR(middle.Length(), 1.0f, 1e-6f);
    EXPECT_NEAR(middle.AngleTo(p), middle.AngleTo(r), 1e-5f);

    // Ends more than a half turn apart: Slerp turns the short way to -r, SlerpNoFlip the long way to r.
    EXPECT_TRUE(Near(Slerp(1.0f, p, -r), r));
    EXPECT_TRUE(Near(SlerpNoFlip(1.0f, p, -r), -r));
    EXPECT_GT(SlerpNoFlip(0.5f, p, -r).AngleTo(middle), 3.0f);

    // Either end may be the quaternion that takes the result.
    Quaternion intoStart = p;
    intoStart.Slerp(0.5f, intoStart, r);
    EXPECT_EQ(intoStart, middle);
    Quaternion intoEnd = r;
    intoEnd.Slerp(0.5f, p, intoEnd);
    EXPECT_EQ(intoEnd, middle);
}

TEST(Quaternion, SlerpSpinsAddsWholeTurns)
{
    const Quaternion p(Vector3::UnitZ, 0.2f);
    const Quaternion q(Vector3::UnitZ, 1.0f);
    for (const float t : {0.0f, 0.3f, 0.7f, 1.0f})
        EXPECT_EQ(SlerpSpins(t, p, q, 0), SlerpNoFlip(t, p, q));
    // One spin ends on -q, the same rotation after a whole extra turn, and is a half turn past the
    // plain midpoint halfway.
    EXPECT_TRUE(Near(SlerpSpins(1.0f, p, q, 1), -q, 1e-6f));
    EXPECT_TRUE(Near(SlerpSpins(0.5f, p, q, 1), Quaternion(Vector3::UnitZ, 0.6f + Pi), 1e-6f));
}

TEST(Quaternion, SquadPassesThroughItsEnds)
{
    // Even steps about one axis: the control point of the middle rotation is the rotation itself, and
    // squad follows the plain slerp.
    const Quaternion q0(Vector3::UnitZ, 0.0f);
    const Quaternion q1(Vector3::UnitZ, 0.4f);
    const Quaternion q2(Vector3::UnitZ, 0.8f);
    const Quaternion q3(Vector3::UnitZ, 1.2f);
    const Quaternion a1 = Quaternion::SquadControlPoint(q0, q1, q2);
    const Quaternion a2 = Quaternion::SquadControlPoint(q1, q2, q3);
    EXPECT_TRUE(Near(a1, q1, 1e-6f));
    EXPECT_TRUE(Near(Quaternion::Squad(0.0f, q1, a1, a2, q2), q1, 1e-6f));
    EXPECT_TRUE(Near(Quaternion::Squad(1.0f, q1, a1, a2, q2), q2, 1e-6f));
    EXPECT_TRUE(Near(Quaternion::Squad(0.25f, q1, a1, a2, q2), Quaternion(Vector3::UnitZ, 0.5f), 1e-6f));

    // A bend at q1 moves its control point off q1.
    const Quaternion bent(Vector3::UnitX, 0.8f);
    EXPECT_FALSE(Near(Quaternion::SquadControlPoint(q0, q1, bent), q1, 1e-3f));
}

TEST(Quaternion, FromTwoVectorsGivesTheShortestArc)
{
    struct Case
    {
        Vector3 from;
        Vector3 to;
        Quaternion expected;
    };
    const Case cases[] = {
        {Vector3::UnitX, Vector3::UnitY, QuarterTurnZ},
        {Vector3::UnitX, Vector3::UnitX, Identity},
        // Opposite vectors: a half turn about an axis perpendicular to from.
        {Vector3::UnitX, -Vector3::UnitX, Quaternion(0.0f, 0.0f, 0.0f, 1.0f)},
        {Vector3::UnitZ, -Vector3::UnitZ, Quaternion(0.0f, -1.0f, 0.0f, 0.0f)},
        {Vector3::UnitY, -Vector3::UnitY, Quaternion(0.0f, 0.0f, 0.0f, -1.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.from << "to " << c.to);
        const Quaternion q = Quaternion::FromTwoVectors(c.from, c.to);
        EXPECT_TRUE(Near(q, c.expected));
        EXPECT_TRUE(Near(q.Rotate(c.from), c.to));
    }

    const Vector3 from = UnitAxis(1.0f, 2.0f, -1.0f);
    const Vector3 to = UnitAxis(-0.5f, 0.3f, 2.0f);
    const Quaternion q = Quaternion::FromTwoVectors(from, to);
    EXPECT_NEAR(q.Length(), 1.0f, 1e-6f);
    EXPECT_TRUE(Near(q.Rotate(from), to, 1e-6f));
    // The shortest arc turns about from x to.
    Vector3 axis;
    float angle = 0.0f;
    q.ToAxisAngle(axis, angle);
    Vector3 expectedAxis = from.Cross(to);
    expectedAxis.Normalize();
    EXPECT_TRUE(Near(axis, expectedAxis, 1e-6f));
}

TEST(Quaternion, TwistAndSwingRecomposeTheRotation)
{
    const Quaternion q = Quaternion::FromEulerAnglesXYZ(0.4f, -0.7f, 1.1f);
    const Vector3 axis = Vector3::UnitY;

    Quaternion twist;
    Quaternion swing;
    q.DecomposeSwingTwist(axis, swing, twist);
    EXPECT_TRUE(Near(swing * twist, q, 1e-6f));
    // The twist turns about the axis, so it leaves the axis where it is.
    EXPECT_TRUE(Near(twist.Rotate(axis), axis, 1e-6f));
    EXPECT_TRUE(Near(swing.Rotate(axis), q.Rotate(axis), 1e-6f));

    q.DecomposeTwistSwing(axis, twist, swing);
    EXPECT_TRUE(Near(twist * swing, q, 1e-6f));
    EXPECT_TRUE(Near(swing.Rotate(axis), q.Rotate(axis), 1e-6f));
}

TEST(Quaternion, AngleToIgnoresTheSign)
{
    const Quaternion q(UnitAxis(1.0f, 0.0f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(Identity.AngleTo(QuarterTurnZ), HalfPi);
    EXPECT_EQ(q.AngleTo(-q), 0.0f);
    EXPECT_NEAR(q.AngleTo(q * Quaternion(Vector3::UnitY, 2.5f)), 2.5f, 1e-5f);
}

TEST(Quaternion, EulerAnglesMatchTheMatrixForms)
{
    using QuaternionBuilder = Quaternion (*)(float, float, float);
    using MatrixBuilder = Matrix3 (*)(float, float, float);
    struct Order
    {
        const char* name;
        QuaternionBuilder quaternion;
        MatrixBuilder matrix;
        Quaternion expected;
    };
    const Quaternion x(Vector3::UnitX, 0.3f);
    const Quaternion y(Vector3::UnitY, -1.1f);
    const Quaternion z(Vector3::UnitZ, 2.0f);
    const Order orders[] = {
        {"XYZ", Quaternion::FromEulerAnglesXYZ, Matrix3::FromEulerAnglesXYZ, x * y * z},
        {"XZY", Quaternion::FromEulerAnglesXZY, Matrix3::FromEulerAnglesXZY, x * z * y},
        {"YXZ", Quaternion::FromEulerAnglesYXZ, Matrix3::FromEulerAnglesYXZ, y * x * z},
        {"YZX", Quaternion::FromEulerAnglesYZX, Matrix3::FromEulerAnglesYZX, y * z * x},
        {"ZXY", Quaternion::FromEulerAnglesZXY, Matrix3::FromEulerAnglesZXY, z * x * y},
        {"ZYX", Quaternion::FromEulerAnglesZYX, Matrix3::FromEulerAnglesZYX, z * y * x},
    };
    for (const Order& order : orders)
    {
        SCOPED_TRACE(order.name);
        // The first angle goes with the first axis of the name.
        const float first = order.name[0] == 'X' ? 0.3f : order.name[0] == 'Y' ? -1.1f : 2.0f;
        const float second = order.name[1] == 'X' ? 0.3f : order.name[1] == 'Y' ? -1.1f : 2.0f;
        const float third = order.name[2] == 'X' ? 0.3f : order.name[2] == 'Y' ? -1.1f : 2.0f;
        const Quaternion q = order.quaternion(first, second, third);
        EXPECT_EQ(q, order.expected);
        EXPECT_TRUE(Near(q.ToMatrix3(), order.matrix(first, second, third), 1e-6f));
    }
}

TEST(Quaternion, TextOutputLabelsEachComponentWithWLast)
{
    std::ostringstream text;
    text << Quaternion(4.0f, 1.0f, 2.5f, -3.0f);
    EXPECT_EQ(text.str(), "x=1 y=2.5 z=-3 w=4 ");
}
