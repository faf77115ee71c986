// The application starts the Flash player, and with it the Flash camera, before any state can start a
// minigame or a show, and shuts it down only after the last state has gone. A test program that links
// this object has the camera too: before each test a fresh one is published where the test's fixture
// does not start the player itself (the fixture is made after this), and after the test, once the
// fixture is gone, the camera this published is taken back, so every test ends as it started.
#include "render/cameras/OrthogonalCamera.h"
#include "ui/flash/FlashManager.h"
#include "tests/support/PublishAroundEachTest.h"

#include <optional>

namespace
{
class PublishedFlashCamera
{
public:
    void Publish()
    {
        FlashManager& manager = GetFlashManager();
        if (manager.camera != nullptr)
            return;
        // Made before the fixture opens its device: it starts empty, and the player's tick gives it the
        // back buffer's size every frame before any movie draws.
        m_camera.emplace(0.0f, 0.0f);
        manager.camera = &*m_camera;
    }

    void TakeBack()
    {
        FlashManager& manager = GetFlashManager();
        if (m_camera && manager.camera == &*m_camera)
            manager.camera = nullptr;
        m_camera.reset();
    }

private:
    std::optional<OrthogonalCamera> m_camera;
};

PublishedFlashCamera g_published;

const bool kPublishedFlashCameraRegistered =
    PublishAroundEachTest([] { g_published.Publish(); }, [] { g_published.TakeBack(); });
} // namespace
