/*
 * Composes a placement matrix from position, rotation and scale, and splits one back into them.
 * The setters write one field and raise the stale flag; the next GetMatrix multiplies the factors
 * and lowers it, so several changes in a row cost one rebuild. SetFromMatrix and Reset leave
 * fields and cache already matching, so they lower the flag themselves.
 */
#include "foundation/math/Transform.h"

#include "foundation/math/Matrix3.h"

Transform::Transform(const Vector3& position, const Quaternion& rotation, const Vector3& scale)
    : m_position(position), m_rotation(rotation), m_scale(scale), m_dirty(true)
{
}

Transform::Transform(const Matrix4& matrix)
{
    SetFromMatrix(matrix);
}

Transform& Transform::operator=(const Transform& other)
{
    if (this != &other)
    {
        m_position = other.m_position;
        m_rotation = other.m_rotation;
        m_scale = other.m_scale;
        // The cached matrix is not copied, so it still belongs to the old fields and must be
        // marked stale.
        m_dirty = true;
    }
    return *this;
}

Transform Transform::FromPosition(const Vector3& position)
{
    Transform result;
    result.SetPosition(position);
    return result;
}

Transform Transform::FromRotation(const Quaternion& rotation)
{
    Transform result;
    result.SetRotation(rotation);
    return result;
}

Transform Transform::FromScale(const Vector3& scale)
{
    Transform result;
    result.SetScale(scale);
    return result;
}

void Transform::SetPosition(const Vector3& position)
{
    m_position = position;
    m_dirty = true;
}

void Transform::SetRotation(const Quaternion& rotation)
{
    m_rotation = rotation;
    m_dirty = true;
}

void Transform::SetScale(const Vector3& scale)
{
    m_scale = scale;
    m_dirty = true;
}

void Transform::Translate(const Vector3& offset)
{
    m_position = m_position + offset;
    m_dirty = true;
}

void Transform::Rotate(const Quaternion& turn)
{
    m_rotation = m_rotation * turn;
    m_dirty = true;
}

void Transform::Reset()
{
    m_position = Vector3::Zero;
    m_rotation = Quaternion();
    m_scale = Vector3::One;
    // The identity is what the three default fields multiply to, so the flag may be cleared
    // without a rebuild.
    m_matrix = Matrix4::Identity;
    m_dirty = false;
}

const Matrix4& Transform::GetMatrix() const
{
    if (!m_dirty)
        return m_matrix;
    m_dirty = false;
    // The rightmost factor acts on a point first: scale, then rotate, then move. With scale 2 and
    // position (5,0,0), the point (1,0,0) goes to (7,0,0).
    m_matrix = Matrix4::Translation(m_position) * Matrix4::Rotation(m_rotation) * Matrix4::Scaling(m_scale);
    return m_matrix;
}

void Transform::SetFromMatrix(const Matrix4& matrix)
{
    m_position = matrix.GetTranslation();

    Vector3 columns[3];
    bool usable[3];
    int usableCount = 0;
    for (int c = 0; c < 3; ++c)
    {
        columns[c] = matrix.GetColumn(c);
        m_scale[c] = columns[c].Length();
        // An object shrunk to nothing on an axis has a zero column: dividing by its length would fill
        // the rotation with NaN, which every later matrix of the object would carry.
        usable[c] = m_scale[c] > 0.0f;
        if (usable[c])
        {
            columns[c] = columns[c] * (1.0f / m_scale[c]);
            ++usableCount;
        }
    }

    if (usableCount < 2)
    {
        m_rotation = Quaternion();
    }
    else
    {
        // A right-handed basis has each column equal to the cross product of the next two.
        for (int c = 0; c < 3; ++c)
        {
            // At most one column is missing here, so both operands are unit vectors. For c = 1 it
            // is column 2 cross column 0.
            if (!usable[c])
                columns[c] = columns[(c + 1) % 3].Cross(columns[(c + 2) % 3]);
        }
        Matrix3 rotation;
        for (int c = 0; c < 3; ++c)
            rotation.SetColumn(c, columns[c]);
        m_rotation = Quaternion(rotation);
    }

    // GetMatrix returns exactly this input until a setter runs.
    m_matrix = matrix;
    m_dirty = false;
}

bool operator==(const Transform& a, const Transform& b)
{
    return a.m_position == b.m_position && a.m_rotation == b.m_rotation && a.m_scale == b.m_scale;
}
