/*
 * Checks when a camera rebuilds its projection and frustum, and where it takes its aspect ratio or
 * size from. Tests that depend on a window first build an OpenDevice, which publishes a device
 * that the cameras then find through the shared instance. Project and ExpectClip push a point
 * through the camera's projection and compare it after the divide by w.
 */
#include "platform/d3d9/D3D9StandIn.h"
#include "platform/windows/Window.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/cameras/PerspectiveCamera.h"
#include "render/device/RenderDevice.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A render device opened on a window of the given size and published as the instance.
class OpenDevice
{
public:
    OpenDevice(std::int32_t width, std::int32_t height) : m_window(width, height)
    {
        D3D9StandIn::Restore();
        DisplaySettings settings;
        settings.window = &m_window;
        settings.width = width;
        settings.height = height;
        RenderDevice::SetInstance(&m_device);
        m_device.CreateDevice(settings, 0);
    }

    // Runs before the members are destroyed, so the instance is cleared while m_device still
    // exists. The state caches are static and would otherwise carry over into the next test.
    ~OpenDevice()
    {
        RenderDevice::SetInstance(nullptr);
        RenderDevice::ForgetDeviceStateCaches();
    }

private:
    // Declared before the device so that it is destroyed after it; the settings hand the device a
    // pointer to this window.
    Window m_window;
    RenderDevice m_device;
};

Vector4 Project(const Camera& camera, const Vector3& point)
{
    return camera.GetProjection().Transform({point, 1.0f});
}

// Expects undivided clip coordinates with a w other than zero. Under a perspective projection a
// point in the eye plane has w = 0 and cannot be used here.
void ExpectClip(const Vector4& actual, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(actual.x / actual.w, x);
    EXPECT_FLOAT_EQ(actual.y / actual.w, y);
    EXPECT_FLOAT_EQ(actual.z / actual.w, z);
}
} // namespace

TEST(PerspectiveCamera, DefaultsHoldUntilTheFirstUpdate)
{
    PerspectiveCamera camera;
    EXPECT_EQ(camera.GetNear(), 0.2f);
    EXPECT_EQ(camera.GetFar(), 1000.0f);
    EXPECT_EQ(camera.GetFieldOfView(), 0.7853982f);
    EXPECT_EQ(camera.GetAspect(), 4.0f / 3.0f);
    EXPECT_TRUE(camera.IsFollowingWindow());
    EXPECT_EQ(camera.GetProjection(), Matrix4::Identity);
}

TEST(PerspectiveCamera, UpdateTakesTheWindowAspectAndMapsNearAndFarToDepthZeroAndOne)
{
    const OpenDevice device(1280, 720);
    PerspectiveCamera camera;
    camera.Update(0.016f);
    EXPECT_EQ(camera.GetAspect(), 1280.0f / 720.0f);
    EXPECT_EQ(camera.GetProjection(), Matrix4::Perspective(0.7853982f, 1280.0f / 720.0f, 0.2f, 1000.0f));
    ExpectClip(Project(camera, {0.0f, 0.0f, 0.2f}), 0.0f, 0.0f, 0.0f);
    ExpectClip(Project(camera, {0.0f, 0.0f, 1000.0f}), 0.0f, 0.0f, 1.0f);
}

TEST(PerspectiveCamera, KeepsItsAspectWhenNotFollowingTheWindowOrWithoutADevice)
{
    // Must run before OpenDevice below is constructed, while no device is published; the default
    // 4:3 then survives the update.
    PerspectiveCamera withoutDevice;
    withoutDevice.Update(0.0f);
    EXPECT_EQ(withoutDevice.GetAspect(), 4.0f / 3.0f);

    const OpenDevice device(1280, 720);
    PerspectiveCamera camera;
    camera.SetFollowWindow(false);
    // 2.0 is neither the default 4:3 nor the window's 16:9, so only the value set here can satisfy
    // the checks.
    camera.SetAspect(2.0f);
    camera.Update(0.0f);
    EXPECT_EQ(camera.GetAspect(), 2.0f);
    EXPECT_EQ(camera.GetProjection(), Matrix4::Perspective(0.7853982f, 2.0f, 0.2f, 1000.0f));
}

TEST(PerspectiveCamera, KeepsItsAspectWhileTheWindowHasNoArea)
{
    // A height of 0 would make the aspect 640 / 0, so the update has to leave the stored 1.5
    // alone.
    const OpenDevice device(640, 0);
    PerspectiveCamera camera;
    camera.SetAspect(1.5f);
    camera.Update(0.0f);
    EXPECT_EQ(camera.GetAspect(), 1.5f);
    EXPECT_EQ(camera.GetProjection(), Matrix4::Perspective(0.7853982f, 1.5f, 0.2f, 1000.0f));
}

TEST(OrthogonalCamera, MapsPixelsToClipSpaceWithRowsGrowingDownwards)
{
    OrthogonalCamera camera(1280.0f, 720.0f);
    EXPECT_EQ(camera.GetNear(), 0.0f);
    EXPECT_EQ(camera.GetFar(), 1.0f);
    camera.Update(0.0f);
    ExpectClip(Project(camera, {0.0f, 0.0f, 0.0f}), -1.0f, 1.0f, 0.0f);
    ExpectClip(Project(camera, {1280.0f, 720.0f, 1.0f}), 1.0f, -1.0f, 1.0f);
    ExpectClip(Project(camera, {640.0f, 360.0f, 0.5f}), 0.0f, 0.0f, 0.5f);
}

TEST(OrthogonalCamera, TakesTheBackBufferSizeAtConstruction)
{
    const OpenDevice device(1280, 720);
    // The default constructor reads the size from the published device, so the device has to exist
    // first. No Update is needed for the edges.
    OrthogonalCamera camera;
    EXPECT_EQ(camera.GetLeft(), 0.0f);
    EXPECT_EQ(camera.GetRight(), 1280.0f);
    EXPECT_EQ(camera.GetTop(), 0.0f);
    EXPECT_EQ(camera.GetBottom(), 720.0f);
}

TEST(Camera, FrustumIsRebuiltAfterAnUpdateNotAfterAMove)
{
    PerspectiveCamera camera;
    camera.Update(0.0f);
    const Vector4 near = camera.GetFrustum().GetPlane(Frustum::Near);
    EXPECT_NEAR(near.w, -0.2f, 1e-6f);

    // Moving the transform alone leaves the cached planes as they were. After the next update the
    // near plane lies at z = 10 + 0.2, which gives w = -10.2.
    camera.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    EXPECT_EQ(camera.GetFrustum().GetPlane(Frustum::Near), near);

    camera.Update(0.0f);
    EXPECT_NEAR(camera.GetFrustum().GetPlane(Frustum::Near).w, -10.2f, 1e-5f);
}
