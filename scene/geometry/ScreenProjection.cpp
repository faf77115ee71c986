#include "scene/geometry/ScreenProjection.h"

#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector2.h"
#include "render/cameras/Camera.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/CameraView.h"
#include "render/device/ViewPort.h"

#include <algorithm>
#include <cmath>

namespace
{
// Points with a smaller w lie on or behind the camera's plane.
constexpr float kMinimumW = 1e-6f;
// Viewports below this size in either direction have no rays.
constexpr float kMinimumViewPortSize = 1.1920929e-7f;
// A rotated direction whose length differs more from 1 is given up.
constexpr float kUnitLengthTolerance = 1e-6f;

Ray3 DefaultRay() { return Ray3(Vector3::Zero, Vector3::UnitZ); }
} // namespace

bool ScreenProjection::WorldToScreen(const Vector3& point, const Matrix4& viewProjection, const ViewPort& viewPort,
                                     Vector2& screen)
{
    const Vector4 clip = viewProjection.Transform(Vector4(point.x, point.y, point.z, 1.0f));
    // A point on the camera's plane would divide by zero, and one behind it would land mirrored on
    // screen: the gizmo tools would draw and pick it where it is not.
    if (clip.w <= kMinimumW)
        return false;
    const float width = static_cast<float>(viewPort.width);
    const float height = static_cast<float>(viewPort.height);
    screen = Vector2((clip.x / clip.w + 1.0f) * width * 0.5f, (1.0f - clip.y / clip.w) * height * 0.5f);
    return true;
}

bool ScreenProjection::WorldToScreen(const Vector3& point, Vector2& screen)
{
    const CameraView* view = CameraStack::GetInstance()->GetCurrentView();
    // Before the frame loop fills the view list, or in a view drawn without a scene camera, there is
    // nothing to project with: reading it would go through a null pointer.
    if (view == nullptr || view->sceneCamera == nullptr)
        return false;
    const Matrix4 viewProjection = view->sceneCamera->GetProjection() * view->sceneCamera->GetViewMatrix();
    return WorldToScreen(point, viewProjection, view->viewPort, screen);
}

Ray3 ScreenProjection::ScreenToWorldRay(const Vector2& screen, const Matrix4& cameraWorld, const Matrix4& projection,
                                        const ViewPort& viewPort)
{
    const float width = static_cast<float>(viewPort.width);
    const float height = static_cast<float>(viewPort.height);
    if (width < kMinimumViewPortSize || height < kMinimumViewPortSize)
        return DefaultRay();

    const float px = std::clamp(screen.x, 0.0f, width);
    const float py = std::clamp(screen.y, 0.0f, height);
    const float nx = (2.0f * px / width - 1.0f) / projection(0, 0);
    const float ny = -(2.0f * py / height - 1.0f) / projection(1, 1);

    Vector3 direction = cameraWorld.GetMatrix3() * Vector3(nx, ny, 1.0f);
    direction.Normalize();
    if (std::fabs(direction.Length() - 1.0f) > kUnitLengthTolerance)
        direction = Vector3::UnitZ;
    return Ray3(cameraWorld.GetTranslation(), direction);
}

Ray3 ScreenProjection::ScreenToWorldRay(const Vector2& screen, Camera& camera, const ViewPort& viewPort)
{
    return ScreenToWorldRay(screen, camera.GetTransform().GetMatrix(), camera.GetProjection(), viewPort);
}
