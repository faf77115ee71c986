#pragma once

#include "foundation/math/Matrix4.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Vector3.h"

// Places a thing in the world: a position, a rotation and a non-uniform scale, with the matrix
// Translation(position) * Rotation(rotation) * Scaling(scale) kept as a cache. Setters only mark the
// cache stale; GetMatrix rebuilds it on the first request. A transform is not safe to use from two
// threads at once, because GetMatrix writes the cache.
class Transform
{
public:
    // Position 0, no rotation, scale 1; the cached matrix is the identity and fresh.
    Transform() = default;
    // The three fields as passed; the cache is stale.
    Transform(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    // Decomposed from the matrix (see SetFromMatrix).
    explicit Transform(const Matrix4& matrix);
    // Copies the fields, the cached matrix and its state.
    Transform(const Transform& other) = default;
    // Copies position, rotation and scale; the cache keeps its old contents and becomes stale.
    Transform& operator=(const Transform& other);

    static Transform FromPosition(const Vector3& position);
    static Transform FromRotation(const Quaternion& rotation);
    static Transform FromScale(const Vector3& scale);

    const Vector3& GetPosition() const { return m_position; }
    const Quaternion& GetRotation() const { return m_rotation; }
    const Vector3& GetScale() const { return m_scale; }

    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetScale(const Vector3& scale);
    // Moves the position by offset.
    void Translate(const Vector3& offset);
    // rotation = rotation * turn: the turn acts first, in the local frame.
    void Rotate(const Quaternion& turn);
    // Back to the default state, cache fresh.
    void Reset();

    // The cached matrix, rebuilt first when stale.
    const Matrix4& GetMatrix() const;
    // True when the cached matrix may not match the fields.
    bool IsDirty() const { return m_dirty; }

    // Splits a product of translation, rotation and positive scale into the three fields and caches
    // the matrix itself (not a rebuilt product). Mirroring is lost: the scales come out positive.
    // A zero-length column has no direction of its own; it is completed as the cross product of the
    // other two, and with fewer than two usable columns the rotation is the identity.
    void SetFromMatrix(const Matrix4& matrix);

    // Compares position, rotation and scale byte-wise; the cache is not compared.
    friend bool operator==(const Transform& a, const Transform& b);

private:
    Vector3 m_position = Vector3::Zero;
    Quaternion m_rotation;
    Vector3 m_scale = Vector3::One;
    mutable Matrix4 m_matrix;
    mutable bool m_dirty = false;
};
