#pragma once

#include "foundation/math/Vector3.h"
#include "render/cameras/CameraController.h"

// Places a camera at the eye, looking at the target, with the up axis given at construction (the
// world's +Y unless told otherwise). The axis is a constructor argument because the minigames that
// make these controllers each name the up axis they want at that point.
//   LookAtCameraController lookAt; lookAt.SetEye(eye); lookAt.SetTarget(target); lookAt.Update(dt);
class LookAtCameraController : public CameraController
{
public:
    explicit LookAtCameraController(const Vector3& up = Vector3::UnitY) : m_up(up) {}
    ~LookAtCameraController() override = default;

    // Rotation: the basis whose columns are right (the up axis × forward), up and forward (forward from
    // the eye to the target); position: the eye.
    void Update(float dt) override;

    const Vector3& GetEye() const { return m_eye; }
    void SetEye(const Vector3& eye) { m_eye = eye; }
    const Vector3& GetTarget() const { return m_target; }
    void SetTarget(const Vector3& target) { m_target = target; }

private:
    Vector3 m_eye = Vector3::Zero;
    Vector3 m_target = Vector3::UnitZ;
    Vector3 m_up;
};
