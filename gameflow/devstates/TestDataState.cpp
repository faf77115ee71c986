/*
 * Gives developer states a common scene: path shortcuts, a cast, a free-flying camera and a scoped
 * render frame. A derived state calls SetUpTestData first, UpdateCameras while it runs and
 * TearDownTestData last. It owns the controller itself, and UpdateCameras reaches it through the
 * virtual GetController. ScopedTestFrame needs none of this, so other states can use it alone.
 */
#include "gameflow/devstates/TestDataState.h"

#include "data/files/FileSystem.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Vector3.h"
#include "input/InputController.h"
#include "render/cameras/Camera.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/FreeFlyController.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/device/RenderDevice.h"

#include <array>
#include <numbers>
#include <utility>

namespace
{
// Order matters: the tear-down removes entries by index from the front, so the one that stays must
// be last, and kRemovedShortcuts must follow a change in length.
constexpr std::array<std::pair<const char*, const char*>, 6> kTestDataShortcuts = {{
    {"[CASTP]", "[PP]/Common/TestData"},
    {"[SMP]", "[PP]/Common/TestData/StaticModels"},
    {"[SMTP]", "[PP]/Common/TestData/StaticModels/Textures"},
    {"[AMP]", "[PP]/Common/TestData/AnimatedModels"},
    {"[AMTP]", "[PP]/Common/TestData/AnimatedModels/Textures"},
    {"[AP]", "[PP]/Common/TestData/AnimatedModels"},
}};
// Leaving keeps the last one.
constexpr std::size_t kRemovedShortcuts = 5;
} // namespace

ScopedTestFrame::ScopedTestFrame(Camera* camera)
    : m_device(*RenderDevice::GetInstance()), m_backBuffer(*m_device.GetContext())
{
    PushCamera(camera);
}

// The camera is popped while the back buffer still exists, since members are destroyed after this
// body.
ScopedTestFrame::~ScopedTestFrame()
{
    PopCamera();
}

// Popping before pushing keeps the stack depth unchanged, so the destructor's single pop suffices
// however often the camera was switched.
void ScopedTestFrame::SwitchCamera(Camera* camera)
{
    PopCamera();
    PushCamera(camera);
}

TestDataState::TestDataState() = default;

TestDataState::~TestDataState() = default;

void TestDataState::SetUpTestData(std::unique_ptr<FreeFlyController>& controller)
{
    FileSystem& files = *FileSystem::GetInstance();
    for (const auto& [name, folder] : kTestDataShortcuts)
        files.AddShortcut(name, folder);
    // The name comes from the derived state, as in "[CASTP]/AssetTestState"; the tear-down finds
    // the cast by that same name.
    CastManager::GetInstance()->GetOrCreateCast(GetName(), 1)->SetFileName("[CASTP]/" + GetName());
    controller = std::make_unique<FreeFlyController>(
        FreeFlyController::InputSource(InputController::GetInstance(), &InputController::GetValue));
    controller->SetPosition(Vector3(0.0f, 100.0f, 250.0f));
    controller->SetOrientation(Quaternion(Vector3(0.0f, 1.0f, 0.0f), std::numbers::pi_v<float>));
    GetCamera()->SetFar(FAR_PLANE);
}

void TestDataState::TearDownTestData(std::unique_ptr<FreeFlyController>& controller)
{
    controller.reset();
    CastManager::GetInstance()->RemoveCast(GetName());
    FileSystem& files = *FileSystem::GetInstance();
    for (std::size_t index = 0; index < kRemovedShortcuts; ++index)
        files.RemoveShortcut(kTestDataShortcuts[index].first);
}

void TestDataState::UpdateCameras(float dt)
{
    FreeFlyController& controller = *GetController();
    // The controller moves first so that the camera copies this frame's transform, not the last
    // one's. It must exist, so this runs only between set-up and tear-down.
    controller.Update(dt);
    Camera& camera = *GetCamera();
    camera.GetTransform() = controller.GetTransform();
    camera.Update(dt);
    GetOrthogonalCamera()->Update(dt);
}
