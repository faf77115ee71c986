#include "render/cameras/ProjectToScreen.h"

#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector3.h"
#include "foundation/math/Vector4.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/CameraView.h"
#include "render/device/ViewPort.h"
#include "render/shaders/MatrixStack.h"

Vector2 ProjectToScreen(const Vector3& point)
{
    const CameraView* view = CameraStack::GetInstance()->GetCurrentView();
    // Without a current view there is nothing to read the rectangle through.
    if (view == nullptr)
        return {0.0f, 0.0f};
    const ViewPort& viewPort = view->viewPort;
    const Vector2 corner(static_cast<float>(viewPort.x), static_cast<float>(viewPort.y));
    const Vector4 clip = MatrixStack::GetInstance()->GetWorldViewProjection().Transform(Vector4(point.x, point.y, point.z, 1.0f));
    // A point in the camera's plane would divide by zero and put infinities into the caller's layout.
    if (clip.w == 0.0f)
        return corner;
    const float x = (clip.x / clip.w + 1.0f) * 0.5f * static_cast<float>(viewPort.width);
    const float y = (1.0f - clip.y / clip.w) * 0.5f * static_cast<float>(viewPort.height);
    return corner + Vector2(x, y);
}
