#pragma once

#include "foundation/math/Vector3.h"
#include "render/cameras/CameraController.h"

// Places a camera at the eye, looking at the target, upright about the world's +Y.
//   LookAtCameraController lookAt; lookAt.SetEye(eye); lookAt.SetTarget(target); lookAt.Update(dt);
class LookAtCameraController : public CameraController
{
public:
    ~LookAtCameraController() override = default;

    // Rotation: the basis whose columns are right (+Y × forward), up and forward (forward from
    // the eye to the target); position: the eye.
    void Update(float dt) override;

    const Vector3& GetEye() const { return m_eye; }
    void SetEye(const Vector3& eye) { m_eye = eye; }
    const Vector3& GetTarget() const { return m_target; }
    void SetTarget(const Vector3& target) { m_target = target; }

private:
    Vector3 m_eye = Vector3::Zero;
    Vector3 m_target = Vector3::UnitZ;
};
