/*
 * Checks the projection between world and screen in both directions: points to pixels, with a
 * given matrix or through the current view of the camera stack, and pixels to rays. The camera is
 * moved and turned away from the defaults, so that a mix-up of axes or a forgotten camera position
 * shows in the numbers. Failing input is covered too: points at or behind the eye, no current
 * view, and viewports without area.
 */
#include "scene/geometry/ScreenProjection.h"

#include "foundation/math/Matrix4.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Vector2.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/CameraView.h"
#include "render/cameras/PerspectiveCamera.h"
#include "render/device/ViewPort.h"
#include "tests/foundation/math/MathExpectations.h"

#include <gtest/gtest.h>

#include <numbers>

namespace
{
constexpr float kHalfPi = std::numbers::pi_v<float> * 0.5f;

// A camera at (1, 2, 3) turned a quarter about y, so that it looks along +x, with a 90 degree square
// projection, over a 200 by 100 viewport.
class ScreenProjectionTest : public ::testing::Test
{
protected:
    // Update comes last, so that what it builds takes in all the settings before it.
    ScreenProjectionTest()
    {
        m_camera.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
        m_camera.GetTransform().SetRotation(Quaternion(Vector3::UnitY, kHalfPi));
        m_camera.SetFieldOfView(kHalfPi);
        m_camera.SetAspect(1.0f);
        m_camera.SetFollowWindow(false);
        m_camera.Update(0.0f);
    }

    // The camera's local +z in world space; the quarter turn about y makes it (1, 0, 0).
    Vector3 Forward() { return m_camera.GetTransform().GetMatrix().GetMatrix3() * Vector3::UnitZ; }

    PerspectiveCamera m_camera;
    // Twice as wide as high under a square projection, so 45 degrees off the axis is 100 pixels
    // sideways but 50 pixels up or down.
    ViewPort m_viewPort{0, 0, 200, 100};
};
} // namespace

TEST_F(ScreenProjectionTest, WorldPointLandsInPixelsAndPointsBehindAreNotVisible)
{
    // The view matrix stands on the right and is applied first, the projection after it.
    const Matrix4 viewProjection = m_camera.GetProjection() * m_camera.GetViewMatrix();
    struct Case
    {
        Vector3 point;
        bool visible;
        Vector2 screen;
    } const cases[] = {
        {{11.0f, 2.0f, 3.0f}, true, {100.0f, 50.0f}}, // straight ahead: the centre
        {{11.0f, 12.0f, 3.0f}, true, {100.0f, 0.0f}}, // 45 degrees up: the top edge
        {{1.0f, 2.0f, 3.0f}, false, {}},              // the eye itself (w = 0)
        {{-9.0f, 2.0f, 3.0f}, false, {}},             // behind the camera
    };
    // For (11, 12, 3) the point is 10 ahead and 10 up, so its height over depth is 1, the top
    // edge, and pixel y is 0 because y counts downwards.
    for (const Case& c : cases)
    {
        // A value no case expects as a result, so that a failed projection can be seen to leave
        // the output alone.
        Vector2 screen(-1.0f, -1.0f);
        EXPECT_EQ(ScreenProjection::WorldToScreen(c.point, viewProjection, m_viewPort, screen), c.visible);
        if (c.visible)
            EXPECT_TRUE(Near(screen, c.screen, 1e-3f));
        else
            EXPECT_EQ(screen, Vector2(-1.0f, -1.0f));
    }
}

TEST_F(ScreenProjectionTest, CurrentViewProjectsWithItsCameraAndViewport)
{
    CameraStack& stack = *CameraStack::GetInstance();
    Vector2 screen;
    // Without a view there is no camera to project with, and the call reports failure.
    stack.SetViewCount(0);
    EXPECT_FALSE(ScreenProjection::WorldToScreen({11.0f, 2.0f, 3.0f}, screen));

    CameraView view{&m_camera, nullptr, m_viewPort};
    stack.SetViewCount(1);
    stack.SetView(0, &view);
    stack.SetCurrentViewIndex(0);
    EXPECT_TRUE(ScreenProjection::WorldToScreen({11.0f, 2.0f, 3.0f}, screen));
    EXPECT_TRUE(Near(screen, Vector2(100.0f, 50.0f), 1e-3f));
    // The stack is shared by the whole process and the view is a local, so it is taken off before
    // it goes out of scope.
    stack.SetViewCount(0);
}

TEST_F(ScreenProjectionTest, ScreenRaysStartAtTheCameraAndClampToTheViewport)
{
    const Ray3 centre = ScreenProjection::ScreenToWorldRay({100.0f, 50.0f}, m_camera, m_viewPort);
    EXPECT_TRUE(Near(centre.origin, Vector3(1.0f, 2.0f, 3.0f)));
    EXPECT_TRUE(Near(centre.direction, Forward(), 1e-5f));

    // Far right and above the viewport: the ray through its top right corner, 45 degrees off in both.
    const Ray3 outside = ScreenProjection::ScreenToWorldRay({500.0f, -40.0f}, m_camera, m_viewPort);
    // Pixel (500, -40) clamps to (200, 0) before the ray is built, so both directions come out
    // exactly equal.
    const Ray3 corner = ScreenProjection::ScreenToWorldRay({200.0f, 0.0f}, m_camera, m_viewPort);
    EXPECT_EQ(outside.direction, corner.direction);
    // One right, one up and one ahead in camera space, scaled by 1 / sqrt(3) = 0.577 to unit
    // length.
    const Vector3 expected = m_camera.GetTransform().GetMatrix().GetMatrix3() * Vector3(1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(Near(corner.direction, expected * (1.0f / expected.Length()), 1e-5f));
}

TEST_F(ScreenProjectionTest, TinyViewportsGiveTheDefaultRay)
{
    for (const ViewPort& viewPort : {ViewPort(0, 0, 0, 100), ViewPort(0, 0, 200, 0)})
    {
        const Ray3 ray = ScreenProjection::ScreenToWorldRay({1.0f, 1.0f}, m_camera, viewPort);
        // The default ray starts at the world origin, not at the camera's (1, 2, 3), and runs
        // along +z.
        EXPECT_EQ(ray.origin, Vector3::Zero);
        EXPECT_EQ(ray.direction, Vector3::UnitZ);
    }
}
