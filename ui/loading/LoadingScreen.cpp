/*
 * Draws two independently fading layers, the background with the logo and a turning ring, over the
 * frame. The fade calls only set a layer's state and fade time; Update moves the alphas and the
 * ring's angle, and Render draws what has an alpha above 0. The ring counts its requests, so only
 * the last HideRing starts its fade out. Load has to come before the layers are drawn, as it makes
 * the camera and textures they use.
 */
#include "ui/loading/LoadingScreen.h"

#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/device/RenderBuffer.h"
#include "render/device/RenderDevice.h"
#include "render/device/RenderState.h"
#include "render/immediate/ImmediateDraw.h"
#include "render/immediate/ImmediateRect.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/screen/ScreenLayout.h"
#include "render/shaders/MatrixStack.h"
#include "ui/UiTextures.h"
#include "ui/background/BackgroundAnim.h"

#include <algorithm>
#include <cmath>

namespace
{
// In radians. The angle grows by dt, so with dt in seconds one turn takes about 6.3 seconds.
constexpr float kFullTurn = 6.2831855f;
// The ring's half size and centre in reference coordinates (a 96 x 96 ring in the lower right corner).
constexpr float kRingHalfSize = 48.0f;
constexpr float kRingCentreX = 1120.0f;
constexpr float kRingCentreY = 592.0f;

constexpr std::uint32_t kCullNone = 1;
constexpr std::uint32_t kLoadingScreenBlendSourceAlpha = 5;
constexpr std::uint32_t kLoadingScreenBlendInverseSourceAlpha = 6;
constexpr float kLoadingScreenMaximumByte = 255.0f;

// White with the layer's alpha, as a device colour.
std::uint32_t LayerColour(float alpha)
{
    // The fraction is cut off: alpha 0.5 gives 127.5, so 127 (0x7F), and the colour 0xFFFFFF7F
    // before its alpha moves to the top byte.
    const auto alphaByte = static_cast<std::uint32_t>(alpha * kLoadingScreenMaximumByte);
    return RgbaToArgb(Color32(0xFFFFFF00u | alphaByte));
}

} // namespace

LoadingScreen::~LoadingScreen()
{
    // After Unload the pointer is null, and deleting null does nothing.
    delete m_camera;
}

void LoadingScreen::Load(const char* logoPath, const char* ringPath)
{
    // A second load releases what the first one took; loading over it would leak its textures and camera.
    Unload();
    m_logoTexture = LoadUiTexture(logoPath, true);
    m_ringTexture = LoadUiTexture(ringPath, false);
    m_camera = new OrthogonalCamera();
}

void LoadingScreen::Unload()
{
    ReleaseUiTexture(m_logoTexture);
    ReleaseUiTexture(m_ringTexture);
    delete m_camera;
    // Cleared so that neither a second Unload nor the destructor deletes the camera again.
    m_camera = nullptr;
}

// A fade starts from the alpha the layer has now, so turning round in the middle of a fade out
// does not jump. The time is that of a full fade: from alpha 0.4 with 0.5 seconds, the rest takes
// 0.3 seconds.
void LoadingScreen::FadeInLogo(float seconds)
{
    if (m_logoState != SHOWN)
    {
        m_logoState = seconds > 0.0f ? FADING_IN : SHOWN;
        if (m_logoState == SHOWN)
            m_logoAlpha = 1.0f;
    }
    m_logoFadeTime = seconds;
}

void LoadingScreen::FadeOutLogo(float seconds)
{
    if (m_logoState != HIDDEN)
    {
        m_logoState = seconds > 0.0f ? FADING_OUT : HIDDEN;
        if (m_logoState == HIDDEN)
            m_logoAlpha = 0.0f;
    }
    m_logoFadeTime = seconds;
}

void LoadingScreen::ShowRing(float seconds)
{
    // Count, state, alpha and fade time change together under the lock, so overlapping loads on
    // several threads cannot lose a request.
    const std::lock_guard<std::mutex> hold(m_ringLock);
    ++m_ringRequests;
    if (m_ringRequests > 0 && m_ringState != SHOWN)
    {
        m_ringState = seconds > 0.0f ? FADING_IN : SHOWN;
        if (m_ringState == SHOWN)
            m_ringAlpha = 1.0f;
    }
    // Taken over even when the state stays as it is, so a running fade continues at the newest
    // call's pace.
    m_ringFadeTime = seconds;
}

void LoadingScreen::HideRing(float seconds)
{
    const std::lock_guard<std::mutex> hold(m_ringLock);
    // A HideRing without its ShowRing leaves 0 rather than -1, so the next ShowRing still counts
    // to 1 and shows the ring.
    m_ringRequests = std::max(m_ringRequests - 1, 0);
    if (m_ringRequests == 0 && m_ringState != HIDDEN)
    {
        m_ringState = seconds > 0.0f ? FADING_OUT : HIDDEN;
        if (m_ringState == HIDDEN)
            m_ringAlpha = 0.0f;
    }
    // Also set while other requests remain: with two requests and the ring fading in, HideRing(0)
    // makes the next Update end that fade in at once.
    m_ringFadeTime = seconds;
}

// A fade time of 0 or less (set by a later call while the fade runs) ends the fade at once rather than
// dividing by it.
void LoadingScreen::AdvanceFade(FadeState& state, float& alpha, float fadeTime, float dt)
{
    if (state == FADING_IN)
    {
        // With a fade time of 0.25 and a dt of 0.05 each update adds 0.2, so a full fade takes
        // about five updates.
        alpha = fadeTime > 0.0f ? alpha + dt / fadeTime : 1.0f;
        if (alpha >= 1.0f)
            state = SHOWN;
    }
    else if (state == FADING_OUT)
    {
        alpha = fadeTime > 0.0f ? alpha - dt / fadeTime : 0.0f;
        if (alpha <= 0.0f)
            state = HIDDEN;
    }
    // The last step usually overshoots; an alpha above 1 would run past the single byte
    // LayerColour has for it.
    alpha = std::clamp(alpha, 0.0f, 1.0f);
}

void LoadingScreen::Update(float dt)
{
    AdvanceFade(m_logoState, m_logoAlpha, m_logoFadeTime, dt);
    bool ringHidden = true;
    {
        // Held only for the ring's fields. The state is copied out, so the camera is updated
        // without the lock.
        const std::lock_guard<std::mutex> hold(m_ringLock);
        AdvanceFade(m_ringState, m_ringAlpha, m_ringFadeTime, dt);
        if (m_ringAngle > kFullTurn)
            m_ringAngle = 0.0f;
        else
            m_ringAngle += dt;
        ringHidden = m_ringState == HIDDEN;
    }
    if (m_enabled && (m_logoState != HIDDEN || !ringHidden))
        m_camera->Update(dt);
}

LoadingScreen::FadeState LoadingScreen::GetRingState() const
{
    // The mutex is not recursive, so none of these getters may be called by code that already
    // holds the ring's lock.
    const std::lock_guard<std::mutex> hold(m_ringLock);
    return m_ringState;
}

float LoadingScreen::GetRingAlpha() const
{
    const std::lock_guard<std::mutex> hold(m_ringLock);
    return m_ringAlpha;
}

float LoadingScreen::GetRingAngle() const
{
    const std::lock_guard<std::mutex> hold(m_ringLock);
    return m_ringAngle;
}

std::int32_t LoadingScreen::GetRingRequests() const
{
    const std::lock_guard<std::mutex> hold(m_ringLock);
    return m_ringRequests;
}

void LoadingScreen::Render()
{
    // Copies taken under the lock let the drawing run without it, so a loading thread calling
    // ShowRing does not wait for the device.
    const float ringAlpha = GetRingAlpha();
    const float ringAngle = GetRingAngle();
    if (!m_enabled || (m_logoAlpha <= 0.0f && ringAlpha <= 0.0f))
        return;
    RenderDevice* device = RenderDevice::GetInstance();
    const float width = ScreenLayout::ScaleX(ScreenLayout::REFERENCE_WIDTH);
    const float height = ScreenLayout::ScaleY(ScreenLayout::REFERENCE_HEIGHT);
    RenderBuffer backBuffer(*device->GetContext());
    // The early return lies before this push, so each push meets its PopCamera. The inner block
    // ends the pushed render states before the camera is popped.
    PushCamera(m_camera);
    {
        const RenderState depthTest = RenderState::PushZEnable(0);
        const RenderState culling = RenderState::PushCullMode(kCullNone);
        const RenderState alphaTest = RenderState::PushAlphaTestEnable(0);
        const RenderState blending = RenderState::PushAlphaBlendEnable(1);
        const RenderState sourceBlend = RenderState::PushSrcBlend(kLoadingScreenBlendSourceAlpha);
        const RenderState destinationBlend = RenderState::PushDestBlend(kLoadingScreenBlendInverseSourceAlpha);
        if (m_logoAlpha > 0.0f)
            DrawLogo(width, height);
        if (ringAlpha > 0.0f)
            DrawRing(ringAlpha, ringAngle);
    }
    PopCamera();
}

void LoadingScreen::DrawLogo(float width, float height)
{
    const std::uint32_t colour = LayerColour(m_logoAlpha);
    // The background goes first so that the logo lies over it; both share one colour and so fade
    // together.
    ImmediateDrawTexturedRect(0.0f, 0.0f, width, height, colour, BackgroundAnim::GetInstance()->GetTexture());
    // The logo is half the screen wide and half as high as it is wide: on 1280 x 720 it is 640 x
    // 320 at (320, 200).
    const float logoHeight = width / 4.0f;
    ImmediateDrawTexturedRect(width / 4.0f, (height - logoHeight) / 2.0f, width / 2.0f, logoHeight, colour,
                              m_logoTexture);
}

void LoadingScreen::DrawRing(float alpha, float angle)
{
    const std::uint32_t colour = LayerColour(alpha);
    const Matrix4 rotation = Matrix4::RotationAxis(Vector3(0.0f, 0.0f, 1.0f), angle);
    const Matrix4 placement =
        Matrix4::Translation(Vector3(ScreenLayout::ScaleX(kRingCentreX), ScreenLayout::ScaleY(kRingCentreY), 0.0f)) *
        Matrix4::Scaling(Vector3(ScreenLayout::ScaleX(kRingHalfSize), ScreenLayout::ScaleY(kRingHalfSize), 1.0f));
    // The square runs from -1 to 1 around the origin, so it turns about its own centre and the
    // half size is its scale. Unturned, it covers 1072 to 1168 across and 544 to 640 down in
    // reference coordinates.
    static const Vector3 kCorners[4] = {{-1.0f, -1.0f, 0.0f}, {1.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}};
    static const Vector2 kCoordinates[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    const std::uint32_t colours[4] = {colour, colour, colour, colour};
    MatrixStack& matrices = *MatrixStack::GetInstance();
    matrices.PushWorldCombined(rotation);
    matrices.PushWorldCombined(placement);
    ImmediateDraw::TexturedQuad(kCorners, colours, kCoordinates, m_ringTexture);
    matrices.PopWorld();
    matrices.PopWorld();
}
