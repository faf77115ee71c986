#include "render/device/DeviceLock.h"
#include "render/device/LockScope.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/materials/MaterialRegistry.h"
#include "scene/queue/RenderQueue.h"
#include "tests/render/shaders/ShaderManagerFixture.h"
#include "tests/scene/materials/SubMaterialLink.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The shader manager is there as in the program: a queue takes its depth-pass shader from it.
class RenderLockOrderTest : public ShaderManagerFixture
{
};
} // namespace

// The steps of a frame and of a game's start that take the render device's, a render queue's, the
// material registry's and the materials' locks, each as the program takes them. The test's real check
// is the thread sanitizer's: it records in which order every two locks are taken, on any thread, and
// reports two steps that take the same two locks in opposite orders (a lock-order inversion: two
// threads running them at once could each wait for the other), which fails the program. The test
// command runs this program alone under the thread sanitizer.
TEST_F(RenderLockOrderTest, AFrameANotificationAndAQueueResetTakeTheLocksInOneOrder)
{
    ShaderMaterial* floor = new ShaderMaterial("floor");
    ShaderMaterial* light = new ShaderMaterial("keyLight");
    light->SetFloat("keyLightColor", 0.5f);
    auto queue = std::make_unique<RenderQueue>();
    {
        SubMaterialLink link(*floor, "keyLight");

        // A frame: the state stack prepares rendering under the device's lock, the state fills its queue
        // under the queue's lock, and the scene it draws publishes a material and looks one up.
        {
            const DeviceLock device;
            const LockScope filling(queue->GetLock());
            MaterialRegistry::GetInstance()->Register(light);
            EXPECT_EQ(MaterialRegistry::GetInstance()->Find("keyLight"), light);
        }
        // A minigame's start: the materials it published are announced, and every listener relinks.
        MaterialRegistry::GetInstance()->NotifyAll();
        float colour = 0.0f;
        EXPECT_EQ(link.relinks, 1);
        EXPECT_TRUE(floor->GetFloat("keyLightColor", colour)) << "linked in the notification";
        EXPECT_EQ(colour, 0.5f);
        // After the start the queue is reset under its own lock; a lost device resets every queue.
        {
            const LockScope reset(queue->GetLock());
            queue->Reset();
        }
        {
            const DeviceLock device;
            RenderQueue::ResetAll();
            queue->Execute(nullptr);
        }
        MaterialRegistry::GetInstance()->Unregister(light);
        MaterialRegistry::GetInstance()->NotifyAll();
        EXPECT_FALSE(floor->GetFloat("keyLightColor", colour)) << "nothing published: unlinked";
    }
    queue.reset();
    light->Release();
    floor->Release();
}
