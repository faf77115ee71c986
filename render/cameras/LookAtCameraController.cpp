/*
 * Builds an upright rotation from the eye-to-target direction and stores it with the eye position.
 */
#include "render/cameras/LookAtCameraController.h"

#include "foundation/math/Matrix3.h"
#include "foundation/math/Quaternion.h"

void LookAtCameraController::Update(float)
{
    Vector3 forward = m_target - m_eye;
    forward.Normalize();
    // The eye and target must not coincide or lie on one vertical line, since this cross product
    // would then be zero.
    Vector3 right = Vector3::UnitY.Cross(forward);
    right.Normalize();
    const Vector3 up = forward.Cross(right);

    Matrix3 basis;
    basis.SetColumn(0, right);
    basis.SetColumn(1, up);
    basis.SetColumn(2, forward);
    m_transform.SetRotation(Quaternion(basis));
    m_transform.SetPosition(m_eye);
}
