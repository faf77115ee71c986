/*
 * Runs a swing gesture detector beside the free-flying test scene and draws two squares and six
 * lines of debug values. Initialize builds the shared test data and then the gesture, Update
 * advances cameras, input and gesture in that order, and Shutdown undoes the set-up in reverse.
 * Render shows the state's own fields, which the gesture's empty callbacks leave untouched.
 * MapPointer stands apart: it is pure geometry and reads no state of the object.
 */
#include "gameflow/devstates/TestState.h"

#include "data/serialization/Factory.h"
#include "foundation/math/Color32.h"
#include "input/gestures/InputUtil.h"
#include "input/gestures/SwingGesture.h"
#include "render/cameras/FreeFlyController.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/device/RenderBuffer.h"
#include "render/device/RenderDevice.h"
#include "render/device/RenderState.h"
#include "render/immediate/DebugFont.h"
#include "render/immediate/ImmediateRect.h"

#include <cmath>

FACTORY_REGISTER(GameState, TestState);

namespace
{
constexpr std::uint32_t kTestStateClearAll = 7;
constexpr std::uint32_t kTestStateClearColour = 0x808080FFu; // (128, 128, 128, 255)
constexpr float kTestStateSquare = 32.0f;
constexpr float kTestStateTextX = 40.0f;
constexpr std::uint32_t kTestStateBlendSourceAlpha = 5;
constexpr std::uint32_t kTestStateBlendInverseSourceAlpha = 6;
constexpr std::uint32_t kTestStateCullNone = 1;

void DrawTestLine(const String& text, float y)
{
    DrawDebugText(text.GetCString(), kTestStateTextX, y, Color32(255, 255, 255, 255), 1.0f);
}
} // namespace

TestState::TestState() = default;

TestState::~TestState() = default;

void TestState::Initialize(GameStateParameters& /*parameters*/)
{
    SetUpTestData(m_controller);
    InputUtil::GetInstance()->Reset();
    m_gesture = std::make_unique<SwingGesture>();
    m_gesture->SetController(0);
    m_gesture->SetEnabled(true);
    // Both callbacks are bound to this state, so the gesture must not outlive it; Shutdown deletes
    // it first.
    m_gesture->SetStartCallback(SwingGesture::Callback(this, &TestState::OnSwingStart));
    m_gesture->SetEndCallback(SwingGesture::Callback(this, &TestState::OnSwingEnd));
}

void TestState::Shutdown()
{
    m_gesture.reset();
    TearDownTestData(m_controller);
}

void TestState::Update(float dt, bool /*isTop*/)
{
    UpdateCameras(dt);
    InputUtil::GetInstance()->Update(dt);
    m_gesture->Update(dt);
}

void TestState::Render()
{
    ScopedTestFrame frame(GetCamera());
    frame.GetDevice().Clear(kTestStateClearAll, kTestStateClearColour, 1.0f, 0);
    frame.SwitchCamera(GetOrthogonalCamera());
    // Nothing is drawn between the two clears, so this one discards no scene content.
    frame.GetDevice().Clear(kTestStateClearAll, kTestStateClearColour, 1.0f, 0);
    {
        const RenderState depthWrites = RenderState::PushZWriteEnable(0);
        const RenderState depthTest = RenderState::PushZEnable(0);
        // The positions are centres, so half the side is taken off each. A pointer at 0,0 covers
        // -16 to 16 on both axes.
        const float half = kTestStateSquare / 2.0f;
        ImmediateDrawColoredRect(m_marker.x - half, m_marker.y - half, kTestStateSquare, kTestStateSquare,
                                 Color32(255, 0, 0, 255));
        ImmediateDrawColoredRect(static_cast<float>(m_laserX) - half, static_cast<float>(m_laserY) - half,
                                 kTestStateSquare, kTestStateSquare, Color32(0, 255, 0, 255));
    }
    // Text colour is weighted by its alpha and the background by one minus it. The depth test is
    // pushed again because the squares' render states ended with their block.
    const RenderState blending = RenderState::PushAlphaBlendEnable(1);
    const RenderState sourceBlend = RenderState::PushSrcBlend(kTestStateBlendSourceAlpha);
    const RenderState destinationBlend = RenderState::PushDestBlend(kTestStateBlendInverseSourceAlpha);
    const RenderState culling = RenderState::PushCullMode(kTestStateCullNone);
    const RenderState depthTest = RenderState::PushZEnable(0);
    DrawTestLine(String::Format("pos2d: %f,%f", m_pos2d.x, m_pos2d.y), 90.0f);
    DrawTestLine(String::Format("scale: %f", m_scale), 110.0f);
    DrawTestLine(String::Format("pos3d: %f,%f,%f", m_pos3d.x, m_pos3d.y, m_pos3d.z), 130.0f);
    DrawTestLine(String::Format("LaserPos: %f,%f", m_laser.x, m_laser.y), 150.0f);
    DrawTestLine(String::Format("LaserPosInt: %i,%i", m_laserX, m_laserY), 170.0f);
    DrawTestLine(String::Format("Resolution: %i,%i", m_resolutionWidth, m_resolutionHeight), 190.0f);
}

Vector2 TestState::MapPointer(const Vector3& position, const Quaternion& rotation, float aspect, float width,
                              float height)
{
    // From width = aspect * height and width² + height² = diagonal². At 16:9 the screen is about
    // 298.9 high and 531.3 wide, in millimetres as the diagonal is.
    const float screenHeight = SCREEN_DIAGONAL / std::sqrt(aspect * aspect + 1.0f);
    const float screenWidth = aspect * screenHeight;
    const Vector3 direction = rotation.Rotate(Vector3(0.0f, 0.0f, -1.0f));
    // Solves position.z + t * direction.z = 0. The ray must not run parallel to the screen, where
    // direction.z is zero. A negative t means the plane lies behind the device, and the hit is
    // still computed.
    const float t = -position.z / direction.z;
    const Vector3 hit = position + direction * t;
    // The plane's origin is the middle of the screen's top edge: x runs from -screenWidth / 2 to
    // screenWidth / 2, and the y term reduces to -hit.y / screenHeight. At 16:9 and 1280 x 720, an
    // unrotated device at (0, -149.4, 1000) has t = 1000 and maps to about (640, 360). Nothing is
    // clamped, so a hit beside the screen gives a pixel outside it.
    return Vector2((hit.x + screenWidth / 2.0f) / screenWidth * width,
                   (1.0f - (hit.y + screenHeight) / screenHeight) * height);
}
