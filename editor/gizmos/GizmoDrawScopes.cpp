/*
 * Changes drawing state for the length of a C++ scope: constructors push on the shared matrix and
 * camera stacks and destructors pop, so scopes must end in the reverse order of their start. The
 * two-pass helper runs one callback twice.
 */
#include "editor/gizmos/GizmoDrawScopes.h"

#include "foundation/math/Transform.h"
#include "foundation/math/Vector3.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/CameraView.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/device/RenderState.h"
#include "render/shaders/MatrixStack.h"

GizmoScaledAbout::GizmoScaledAbout(const Vector3& point, float factor)
{
    // The point itself stays fixed: with factor 2 about x = 5, what is drawn at x = 6 lands at 7.
    const Matrix4 matrix = Transform::FromPosition(point).GetMatrix() *
                           Transform::FromScale(Vector3(factor, factor, factor)).GetMatrix() *
                           Transform::FromPosition(-point).GetMatrix();
    MatrixStack::GetInstance()->PushWorld(matrix);
}

GizmoScaledAbout::~GizmoScaledAbout()
{
    MatrixStack::GetInstance()->PopWorld();
}

GizmoScreenCamera::GizmoScreenCamera()
{
    PushCamera(CameraStack::GetInstance()->GetCurrentView()->screenCamera);
}

GizmoScreenCamera::~GizmoScreenCamera()
{
    PopCamera();
}

void DrawGizmoDepthPasses(const std::function<void(bool dimmed)>& draw)
{
    const RenderState depthTest = RenderState::PushZEnable(1);
    {
        // GREATER and LESSEQUAL never overlap, so a fragment level with the scene is drawn once,
        // in the plain pass.
        const RenderState behind = RenderState::PushZFunc(D3DCMP_GREATER);
        draw(true);
    }
    const RenderState inFront = RenderState::PushZFunc(D3DCMP_LESSEQUAL);
    draw(false);
}
