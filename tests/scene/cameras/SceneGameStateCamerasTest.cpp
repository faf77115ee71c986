/*
 * Checks the cameras a scene game state creates, updates, shows and destroys, and the reference
 * held on the camera skeleton file. The first test takes one scene and one screen camera through
 * that whole life, using the shared CameraManager and CameraStack. The second replaces the
 * animation services with a fake that keeps hold of the loaded file, so its reference count can
 * still be read after the release.
 */
#include "scene/cameras/SceneGameStateCameras.h"

#include "render/cameras/CameraStack.h"
#include "render/cameras/CameraView.h"
#include "render/cameras/OrthogonalCamera.h"
#include "scene/cameras/CameraManager.h"
#include "scene/cameras/CameraSkeleton.h"
#include "scene/cameras/ZMKCamera.h"
#include "tests/scene/StartedSceneFixture.h"
#include "tests/scene/cameras/FakeCameraAnimation.h"

#include <gtest/gtest.h>

namespace
{
using SceneGameStateCamerasTest = StartedSceneFixture;

TEST_F(SceneGameStateCamerasTest, StatesSeeThroughNamedZMKCamerasUpdatedByTheStack)
{
    SceneGameStateCameras cameras;
    Camera* scene = cameras.CreateSceneCamera("Intro:DefaultCamera");
    OrthogonalCamera* screen = cameras.CreateScreenCamera();
    EXPECT_EQ(screen->GetRight(), 640.0f);
    EXPECT_EQ(screen->GetBottom(), 480.0f);
    auto* camera = dynamic_cast<ZMKCamera*>(scene);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetName(), String("Intro:DefaultCamera"));
    EXPECT_EQ(CameraManager::FindInstance()->GetCameraCount(), 1u);

    camera->SetWeaveEnabled(true);
    cameras.UpdateCameras(scene, screen, 0.5f);
    // The camera was created at the origin and nothing else moves it, so a changed position proves
    // that the update reached it; the weave is the sway that shows it.
    EXPECT_NE(camera->GetTransform().GetPosition(), Vector3::Zero);

    CameraStack& stack = *CameraStack::GetInstance();
    const std::uint32_t views = stack.GetViewCount();
    CameraView view;
    stack.SetViewCount(1);
    stack.SetView(0, &view);
    stack.SetCurrentViewIndex(0);
    cameras.SetCurrentView(scene, screen);
    EXPECT_EQ(view.sceneCamera, scene);
    EXPECT_EQ(view.screenCamera, screen);
    // The stack is shared and holds the address of the local view, so the slot is cleared and the
    // old view count put back before the view goes out of scope.
    stack.SetView(0, nullptr);
    stack.SetViewCount(views);

    cameras.DestroyCameras(scene, screen);
    // The manager had counted one camera, and it is gone together with that camera.
    EXPECT_EQ(CameraManager::FindInstance(), nullptr);
}

TEST(CameraSkeletonTest, HoldsOneReferenceFromLoadToRelease)
{
    struct CountingAnimation : FakeCameraAnimation
    {
        CameraAnimation::Gr2File* LoadFile(const String& path) override
        {
            stub = FakeCameraAnimation::LoadFile(path);
            // The stub is used unchecked, so the skeleton has to be registered in the map before
            // anything is loaded.
            stub->AddReference(); // the test's own, to watch the count
            return stub;
        }
        CameraAnimation::Gr2File* stub = nullptr;
    } animation;
    animation.skeletons[ZMKCamera::SKELETON_FILE] = {"jCamera"};

    LoadCameraSkeleton();
    ASSERT_NE(animation.stub, nullptr);
    EXPECT_EQ(animation.stub->GetReferenceCount(), 2);
    ReleaseCameraSkeleton();
    EXPECT_EQ(animation.stub->GetReferenceCount(), 1);
    // A second release finds nothing held. If it dropped a reference again, the count would fall
    // to 0 and the file would be gone while the test still reads it.
    ReleaseCameraSkeleton();
    EXPECT_EQ(animation.stub->GetReferenceCount(), 1);
    animation.stub->Release();
}
} // namespace
