/*
 * Composes rotations from three angles about the coordinate axes and recovers such angles, for the
 * six orders of three different axes. Each recovery classifies the one matrix element that is plus
 * or minus the sine of the middle angle, then either solves for the three angles or folds the
 * outer two into the first. The signs in the recoveries follow from the three axis rotations, so
 * both must change together.
 */
#include "foundation/math/Matrix3.h"

#include "foundation/math/Scalar.h"

#include <cmath>

namespace
{
Matrix3 RotationX(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {1.0f, 0.0f, 0.0f, 0.0f, c, -s, 0.0f, s, c};
}

// Here -s stands below the diagonal, unlike in the X and Z rotations, because a positive turn
// about y takes z towards x.
Matrix3 RotationY(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {c, 0.0f, s, 0.0f, 1.0f, 0.0f, -s, 0.0f, c};
}

Matrix3 RotationZ(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {c, -s, 0.0f, s, c, 0.0f, 0.0f, 0.0f, 1.0f};
}

// Which solution an order takes from its test element e: inside (-1, 1) the angles are unique; at
// e <= -1 or e >= 1 (NaN counts as the latter) the middle angle is a quarter turn, the third angle is
// 0 and the first carries the rest of the turn.
enum class EulerCase
{
    Unique,
    AtMinusOne,
    AtPlusOne,
};

EulerCase Classify(float e)
{
    // There is no tolerance: 0.99999 still counts as unique. The bounds apply to the element, not
    // to the angle, so where the element is minus the sine, AtMinusOne means a middle angle of
    // +pi/2.
    if (e > -1.0f && e < 1.0f)
        return EulerCase::Unique;
    return e <= -1.0f ? EulerCase::AtMinusOne : EulerCase::AtPlusOne;
}
}

Matrix3 Matrix3::FromEulerAnglesXYZ(float first, float second, float third)
{
    return RotationX(first) * (RotationY(second) * RotationZ(third));
}

Matrix3 Matrix3::FromEulerAnglesXZY(float first, float second, float third)
{
    return RotationX(first) * (RotationZ(second) * RotationY(third));
}

Matrix3 Matrix3::FromEulerAnglesYXZ(float first, float second, float third)
{
    return RotationY(first) * (RotationX(second) * RotationZ(third));
}

Matrix3 Matrix3::FromEulerAnglesYZX(float first, float second, float third)
{
    return RotationY(first) * (RotationZ(second) * RotationX(third));
}

Matrix3 Matrix3::FromEulerAnglesZXY(float first, float second, float third)
{
    return RotationZ(first) * (RotationX(second) * RotationY(third));
}

Matrix3 Matrix3::FromEulerAnglesZYX(float first, float second, float third)
{
    return RotationZ(first) * (RotationY(second) * RotationX(third));
}

bool Matrix3::ToEulerAnglesXYZ(float& first, float& second, float& third) const
{
    const Matrix3& m = *this;
    switch (Classify(m(0, 2)))
    {
    case EulerCase::Unique:
        // -m(1, 2) and m(2, 2) are the sine and cosine of first, both times cos(second). That
        // factor is positive in this case, so it cancels in atan2; third works the same way with
        // row 0.
        first = std::atan2(-m(1, 2), m(2, 2));
        second = SafeAsin(m(0, 2));
        third = std::atan2(-m(0, 1), m(0, 0));
        return true;
    case EulerCase::AtMinusOne:
        // m(1, 0) and m(1, 1) are the sine and cosine of third - first here, so the negated result
        // is first - third.
        first = -std::atan2(m(1, 0), m(1, 1));
        second = -HalfPi;
        break;
    case EulerCase::AtPlusOne:
        // The same elements now belong to first + third: angles (0.3, pi/2, 0.2) come back as
        // about (0.5, pi/2, 0).
        first = std::atan2(m(1, 0), m(1, 1));
        second = HalfPi;
        break;
    }
    third = 0.0f;
    return false;
}

bool Matrix3::ToEulerAnglesXZY(float& first, float& second, float& third) const
{
    const Matrix3& m = *this;
    switch (Classify(m(0, 1)))
    {
    case EulerCase::Unique:
        first = std::atan2(m(2, 1), m(1, 1));
        second = SafeAsin(-m(0, 1));
        third = std::atan2(m(0, 2), m(0, 0));
        return true;
    case EulerCase::AtMinusOne:
        // m(0, 1) is -sin(second), so -1 means +pi/2. Row 2 then holds the sine and cosine of
        // first - third: 0.5 and 0.2 come back as about 0.3 and 0.
        first = std::atan2(m(2, 0), m(2, 2));
        second = HalfPi;
        break;
    case EulerCase::AtPlusOne:
        first = std::atan2(-m(2, 0), m(2, 2));
        second = -HalfPi;
        break;
    }
    third = 0.0f;
    return false;
}

bool Matrix3::ToEulerAnglesYXZ(float& first, float& second, float& third) const
{
    const Matrix3& m = *this;
    switch (Classify(m(1, 2)))
    {
    case EulerCase::Unique:
        first = std::atan2(m(0, 2), m(2, 2));
        second = SafeAsin(-m(1, 2));
        third = std::atan2(m(1, 0), m(1, 1));
        return true;
    case EulerCase::AtMinusOne:
        first = std::atan2(m(0, 1), m(0, 0));
        second = HalfPi;
        break;
    case EulerCase::AtPlusOne:
        // With second at -pi/2, m(0, 1) is -sin(first + third), hence the sign change; at the
        // other end it is sin(first - third).
        first = std::atan2(-m(0, 1), m(0, 0));
        second = -HalfPi;
        break;
    }
    third = 0.0f;
    return false;
}

bool Matrix3::ToEulerAnglesYZX(float& first, float& second, float& third) const
{
    const Matrix3& m = *this;
    switch (Classify(m(1, 0)))
    {
    case EulerCase::Unique:
        first = std::atan2(-m(2, 0), m(0, 0));
        second = SafeAsin(m(1, 0));
        third = std::atan2(-m(1, 2), m(1, 1));
        return true;
    case EulerCase::AtMinusOne:
        // m(2, 1) is sin(third - first) at this end, so the negation yields first - third.
        first = -std::atan2(m(2, 1), m(2, 2));
        second = -HalfPi;
        break;
    case EulerCase::AtPlusOne:
        first = std::atan2(m(2, 1), m(2, 2));
        second = HalfPi;
        break;
    }
    third = 0.0f;
    return false;
}

bool Matrix3::ToEulerAnglesZXY(float& first, float& second, float& third) const
{
    const Matrix3& m = *this;
    switch (Classify(m(2, 1)))
    {
    case EulerCase::Unique:
        first = std::atan2(-m(0, 1), m(1, 1));
        second = SafeAsin(m(2, 1));
        third = std::atan2(-m(2, 0), m(2, 2));
        return true;
    case EulerCase::AtMinusOne:
        first = -std::atan2(m(0, 2), m(0, 0));
        second = -HalfPi;
        break;
    case EulerCase::AtPlusOne:
        // Row 0 is (cos(first + third), 0, sin(first + third)) here, so column 2 supplies the sine
        // and column 0 the cosine.
        first = std::atan2(m(0, 2), m(0, 0));
        second = HalfPi;
        break;
    }
    third = 0.0f;
    return false;
}

bool Matrix3::ToEulerAnglesZYX(float& first, float& second, float& third) const
{
    const Matrix3& m = *this;
    switch (Classify(m(2, 0)))
    {
    case EulerCase::Unique:
        first = std::atan2(m(1, 0), m(0, 0));
        second = SafeAsin(-m(2, 0));
        third = std::atan2(m(2, 1), m(2, 2));
        return true;
    case EulerCase::AtMinusOne:
        first = -std::atan2(m(0, 1), m(0, 2));
        second = HalfPi;
        break;
    case EulerCase::AtPlusOne:
        // m(0, 1) and m(0, 2) are -sin(first + third) and -cos(first + third). Both signs must be
        // turned, since atan2 picks the quadrant from the two together.
        first = std::atan2(-m(0, 1), -m(0, 2));
        second = -HalfPi;
        break;
    }
    third = 0.0f;
    return false;
}
