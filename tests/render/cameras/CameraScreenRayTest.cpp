/*
 * Builds rays from screen pixels and projects points on them back through the camera, expecting to
 * land on the pixel they came from. The table gives pixels with their clip-space positions for a
 * full-size viewport and for an offset one.
 */
#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector4.h"
#include "render/cameras/CameraScreenRay.h"
#include "render/cameras/PerspectiveCamera.h"
#include "render/device/ViewPort.h"

#include <gtest/gtest.h>

namespace
{
struct ScreenRayCase
{
    const char* what;
    Vector2 pixel;
    ViewPort viewPort;
    // Where the ray crosses the screen, in clip space.
    float clipX;
    float clipY;
};

const ScreenRayCase kScreenRayCases[] = {
    {"centre", {320.0f, 240.0f}, ViewPort(0, 0, 640, 480), 0.0f, 0.0f},
    {"top left", {0.0f, 0.0f}, ViewPort(0, 0, 640, 480), -1.0f, 1.0f},
    {"bottom right", {640.0f, 480.0f}, ViewPort(0, 0, 640, 480), 1.0f, -1.0f},
    {"a quarter in", {160.0f, 360.0f}, ViewPort(0, 0, 640, 480), -0.5f, -0.5f},
    {"the viewport's own corner", {100.0f, 50.0f}, ViewPort(100, 50, 200, 100), -1.0f, 1.0f},
    {"the viewport's centre", {200.0f, 100.0f}, ViewPort(100, 50, 200, 100), 0.0f, 0.0f},
};
} // namespace

TEST(CameraScreenRay, TheRayStartsOnTheNearPlaneAndCrossesThePixel)
{
    PerspectiveCamera camera;
    camera.GetTransform().SetPosition(Vector3(5.0f, 1.0f, 0.0f));
    camera.Update(0.0f);
    const Matrix4 worldToClip = camera.GetProjection() * camera.GetViewMatrix();
    for (const ScreenRayCase& row : kScreenRayCases)
    {
        SCOPED_TRACE(row.what);
        const Ray3 ray = CameraScreenRay(row.pixel, camera, row.viewPort);
        EXPECT_NEAR(ray.direction.Length(), 1.0f, 1e-5f);
        // Two points on one ray must project to the same place; a wrong direction would pass at
        // distance 0 and fail at 10.
        for (const float distance : {0.0f, 10.0f})
        {
            const Vector3 point = ray.PointAt(distance);
            const Vector4 clip = worldToClip.Transform(Vector4(point.x, point.y, point.z, 1.0f));
            EXPECT_NEAR(clip.x / clip.w, row.clipX, 1e-4f);
            EXPECT_NEAR(clip.y / clip.w, row.clipY, 1e-4f);
        }
        const Vector3 origin = ray.origin;
        const Vector4 clip = worldToClip.Transform(Vector4(origin.x, origin.y, origin.z, 1.0f));
        // Depth after the division by w is 0 on the near plane.
        EXPECT_NEAR(clip.z / clip.w, 0.0f, 1e-4f) << "on the near plane";
    }
    const Ray3 centre = CameraScreenRay(Vector2(320.0f, 240.0f), camera, ViewPort(0, 0, 640, 480));
    EXPECT_NEAR(centre.origin.x, 5.0f, 1e-4f);
    // The camera stands at z = 0 and looks along +z, so the origin's z is the near distance, 0.2.
    EXPECT_NEAR(centre.origin.z, 0.2f, 1e-4f);
    EXPECT_NEAR(centre.direction.z, 1.0f, 1e-5f);
}
