/*
 * Checks how the camera manager's lifetime follows the cameras registered with it. Constructing a
 * camera registers it, bringing the manager and its casts into being; destroying or unregistering
 * the last one removes them again. FindInstance only looks, while GetInstance creates a manager
 * when there is none, so the tests choose between them with care.
 */
#include "scene/cameras/CameraManager.h"

#include "data/serialization/Cast.h"
#include "scene/cameras/ZMKCamera.h"
#include "tests/scene/StartedSceneFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class CameraManagerTest : public StartedSceneFixture
{
protected:
    ~CameraManagerTest() override
    {
        // Runs before the base fixture's destructor uninstalls the cast manager, so the camera
        // manager goes while its casts can still be reached.
        CameraManager::ReleaseInstance();
        EXPECT_EQ(CameraManager::FindInstance(), nullptr) << "a camera outlived its test";
    }
};

TEST_F(CameraManagerTest, ListsCamerasWithoutOwningThemAndGoesWithTheLast)
{
    auto first = std::make_unique<ZMKCamera>("Menu:DefaultCamera");
    auto second = std::make_unique<ZMKCamera>("Intro:DefaultCamera");
    CameraManager* manager = CameraManager::FindInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetCameraCount(), 2u);

    Cast* cameras = m_casts.FindCast(CameraManager::CAMERAS_CAST_NAME);
    ASSERT_NE(cameras, nullptr);
    EXPECT_EQ(cameras->GetMemberCount(), 2);
    ASSERT_NE(m_casts.FindCast(CameraManager::CAST_NAME), nullptr);
    EXPECT_NE(m_casts.FindCast(CameraManager::CAST_NAME)->FindMemberByObject(manager), nullptr);

    // Leaving the data set does not delete the camera; the camera leaves it when deleted.
    first.reset();
    EXPECT_EQ(cameras->GetMemberCount(), 1);
    EXPECT_EQ(cameras->FindMemberByObject(second.get())->GetObject(), second.get());

    // Deletes the manager along with its last camera, so the pointer taken above is dead from here
    // on and the checks look everything up again.
    second.reset();
    EXPECT_EQ(CameraManager::FindInstance(), nullptr);
    EXPECT_EQ(m_casts.FindCast(CameraManager::CAMERAS_CAST_NAME), nullptr);
    CameraManager* fresh = CameraManager::GetInstance();
    EXPECT_EQ(fresh->GetCameraCount(), 0u);
}

// The manager goes whenever an unregistering leaves it empty, also for a camera it did not hold.
TEST_F(CameraManagerTest, AnUnregisteringThatLeavesNoCameraDeletesTheManager)
{
    ZMKCamera camera("Menu:DefaultCamera");
    CameraManager::FindInstance()->UnregisterCamera(&camera);
    EXPECT_EQ(CameraManager::FindInstance(), nullptr);

    // GetInstance makes a new, empty manager here. The camera is no longer registered, yet
    // unregistering it still ends with no cameras and deletes that manager too.
    CameraManager::GetInstance()->UnregisterCamera(&camera);
    EXPECT_EQ(CameraManager::FindInstance(), nullptr);
    EXPECT_EQ(m_casts.FindCast(CameraManager::CAMERAS_CAST_NAME), nullptr);
}

TEST_F(CameraManagerTest, UpdateAdvancesEveryCamera)
{
    ZMKCamera first("First");
    ZMKCamera second("Second");
    first.SetWeaveEnabled(true);
    second.SetWeaveEnabled(true);
    // Both positions are checked below, since an update that stopped after the first camera would
    // otherwise go unnoticed.
    CameraManager::GetInstance()->Update(0.3f);
    EXPECT_NE(first.GetTransform().GetPosition(), Vector3::Zero);
    EXPECT_NE(second.GetTransform().GetPosition(), Vector3::Zero);
}
} // namespace
