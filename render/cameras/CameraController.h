#pragma once

#include "foundation/math/Transform.h"

// Moves a camera: each Update computes a new transform, which the owner copies into its camera.
class CameraController
{
public:
    CameraController() = default;
    virtual ~CameraController() = default;

    virtual void Update(float dt) = 0;

    const Transform& GetTransform() const { return m_transform; }

protected:
    Transform m_transform;
};
