/*
 * Turns a pixel into a world-space picking ray by mapping it to clip space and sending it back
 * through the inverse of projection x view, once at depth 0 and once at depth 1.
 */
#include "render/cameras/CameraScreenRay.h"

#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector4.h"
#include "render/cameras/Camera.h"
#include "render/device/ViewPort.h"

namespace
{
// The world point of a clip-space point.
Vector3 Unproject(const Matrix4& clipToWorld, float x, float y, float depth)
{
    const Vector4 p = clipToWorld.Transform(Vector4(x, y, depth, 1.0f));
    // Undoes the perspective: the inverse leaves a w other than 1.
    return {p.x / p.w, p.y / p.w, p.z / p.w};
}

// -1 at the start of the range, 1 at its end.
float ToClip(float pixel, std::uint32_t start, std::uint32_t size)
{
    // With start 100 and size 800, pixel 500 gives 2 * 400 / 800 - 1 = 0, the middle.
    return size == 0 ? -1.0f : 2.0f * (pixel - static_cast<float>(start)) / static_cast<float>(size) - 1.0f;
}
} // namespace

Ray3 CameraScreenRay(const Vector2& screenPoint, Camera& camera, const ViewPort& viewPort)
{
    const Matrix4 clipToWorld = (camera.GetProjection() * camera.GetViewMatrix()).Inverse();
    const float x = ToClip(screenPoint.x, viewPort.x, viewPort.width);
    // Pixel rows grow downwards but clip y grows upwards, hence the sign.
    const float y = -ToClip(screenPoint.y, viewPort.y, viewPort.height);
    const Vector3 nearPoint = Unproject(clipToWorld, x, y, 0.0f);
    Vector3 direction = Unproject(clipToWorld, x, y, 1.0f) - nearPoint;
    direction.Normalize();
    return {nearPoint, direction};
}
