/*
 * Builds the common transforms, either by changing parts of a default-constructed matrix, which is
 * the identity, or by listing all sixteen elements row by row. Inputs are used unchecked, so near
 * and far must differ, as must the opposite sides of an orthographic box.
 */
#include "foundation/math/Matrix4.h"

#include "foundation/math/Quaternion.h"

#include <cmath>

Matrix4 Matrix4::Translation(const Vector3& t)
{
    Matrix4 result;
    result.SetTranslation(t);
    return result;
}

Matrix4 Matrix4::Scaling(const Vector3& s)
{
    Matrix4 result;
    result(0, 0) = s.x;
    result(1, 1) = s.y;
    result(2, 2) = s.z;
    return result;
}

Matrix4 Matrix4::RotationAxis(const Vector3& axis, float angle)
{
    Matrix4 result;
    result.SetRotation(Matrix3::RotationAxis(axis, angle));
    return result;
}

Matrix4 Matrix4::Rotation(const Quaternion& q)
{
    Matrix4 result;
    result.SetRotation(q.ToMatrix3());
    return result;
}

Matrix4 Matrix4::Perspective(float verticalFieldOfView, float aspect, float near, float far)
{
    const float f = 1.0f / std::tan(verticalFieldOfView * 0.5f);
    const float depth = far - near;
    // With near = 1 and far = 5 the depth row is 1.25 * z - 1.25 and w is z: depth 1 gives 0 / 1 =
    // 0 and depth 5 gives 5 / 5 = 1.
    return {f / aspect, 0.0f, 0.0f, 0.0f,
            0.0f, f, 0.0f, 0.0f,
            0.0f, 0.0f, far / depth, -near * far / depth,
            0.0f, 0.0f, 1.0f, 0.0f};
}

Matrix4 Matrix4::Orthographic(float left, float right, float top, float bottom, float near, float far)
{
    const float width = right - left;
    const float height = top - bottom;
    const float depth = far - near;
    return {2.0f / width, 0.0f, 0.0f, -(right + left) / width,
            0.0f, 2.0f / height, 0.0f, -(top + bottom) / height,
            0.0f, 0.0f, 1.0f / depth, -near / depth,
            0.0f, 0.0f, 0.0f, 1.0f};
}

Matrix4 Matrix4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up)
{
    Vector3 forward = target - eye;
    forward.Normalize();
    // This operand order gives +x for up +y and forward +z. The product is zero when up is
    // parallel to the view direction, so callers must avoid that.
    Vector3 right = up.Cross(forward);
    right.Normalize();
    const Vector3 upward = forward.Cross(right);
    return {right.x, right.y, right.z, -right.Dot(eye),
            upward.x, upward.y, upward.z, -upward.Dot(eye),
            forward.x, forward.y, forward.z, -forward.Dot(eye),
            0.0f, 0.0f, 0.0f, 1.0f};
}

Matrix4 Matrix4::Reflection(const Vector3& normal, const Vector3& point)
{
    Matrix4 result;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            result(row, column) -= 2.0f * normal[row] * normal[column];
    // For the plane z = 3 with normal (0, 0, 1) the matrix maps z to 6 - z, so 5 goes to 1.
    result.SetTranslation(2.0f * normal.Dot(point) * normal);
    return result;
}

Matrix4 Matrix4::PlanarProjection(const Vector3& normal, const Vector3& point, const Vector3& eye)
{
    const float d = normal.Dot(eye - point);
    Matrix3 projection;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            projection(row, column) = (row == column ? d : 0.0f) - eye[row] * normal[column];

    Matrix4 result;
    result.SetMatrix3(projection);
    result.SetTranslation(-(projection * eye));
    // The bottom row makes w = normal . (eye - p). With the plane z = 0 and the eye at (0, 0, 10),
    // the point (1, 0, 5) gives (10, 0, 0) with w = 5, so its shadow is (2, 0, 0).
    result(3, 0) = -normal.x;
    result(3, 1) = -normal.y;
    result(3, 2) = -normal.z;
    result(3, 3) = normal.Dot(eye);
    return result;
}
