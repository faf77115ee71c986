#pragma once

#include "foundation/math/Matrix4.h"
#include "foundation/math/Transform.h"
#include "render/cameras/Frustum.h"

// Turns a placement in the world and projection parameters into the matrices that shaders read (the
// view matrix is the inverse of the transform's matrix; the projection is rebuilt by Update) and into
// a frustum for culling. The camera looks along its local +Z.
class Camera
{
public:
    Camera() = default;
    virtual ~Camera() = default;

    // Rebuilds what depends on the parameters; the plain camera has nothing to rebuild.
    virtual void Update(float dt);
    virtual Transform& GetTransform() { return m_transform; }
    virtual void SetNear(float value) { m_near = value; }
    virtual void SetFar(float value) { m_far = value; }
    virtual float GetNear() const { return m_near; }
    virtual float GetFar() const { return m_far; }

    // The identity until the first Update.
    const Matrix4& GetProjection() const { return m_projection; }
    // The inverse of the matrix of GetTransform, so that a camera that sways its placement (a hand-held
    // weave) is looked through swayed by the camera stack, the frustum and screen rays alike.
    Matrix4 GetViewMatrix() { return GetTransform().GetMatrix().Inverse(); }

    // The frustum of the view and projection, rebuilt first when an Update came after the last build.
    // Moving the camera alone does not mark it for rebuilding: the next Update does.
    const Frustum& GetFrustum();

protected:
    Camera(float near, float far) : m_near(near), m_far(far) {}

    void MarkFrustumDirty() { m_frustumDirty = true; }

    Transform m_transform;
    float m_near = 1.0f;
    float m_far = 1000.0f;
    Matrix4 m_projection;

private:
    Frustum m_frustum;
    bool m_frustumDirty = true;
};
