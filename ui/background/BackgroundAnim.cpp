#include "ui/background/BackgroundAnim.h"

#include "foundation/core/RandomGenerator.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector2.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/device/RenderBuffer.h"
#include "render/device/RenderState.h"
#include "render/device/RenderTarget.h"
#include "render/immediate/ImmediateDraw.h"
#include "render/shaders/MatrixStack.h"
#include "ui/UiTextures.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr std::int32_t kTargetSlot = 0;

constexpr std::uint32_t kDepthAlways = 8;
constexpr std::uint32_t kWriteRedGreenBlue = 7;
constexpr std::uint32_t kBlendZero = 1;
constexpr std::uint32_t kBlendOne = 2;
constexpr std::uint32_t kBlendSourceColour = 3;
constexpr std::uint32_t kBlendSourceAlpha = 5;
constexpr std::uint32_t kBlendInverseSourceAlpha = 6;

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlendStarColour = 0xC8FFFFFFu;
constexpr std::uint32_t kLightConeColour = 0xFF323232u;
constexpr float kMaximumByte = 255.0f;

constexpr float kBaseSpawnRate = 250.0f;
constexpr float kExtraSpawnRate = 200.0f;

// The three fixed quads: corners top left, top right, bottom right, bottom left, the order in which the
// textured quad takes its points (as RectToQuad makes them) and meets them with the texture corners below;
// listed from the bottom left, every picture of the backdrop would come out upside down.
constexpr Vector3 kFullQuad[4] = {{-1.0f, 1.0f, 0.9f}, {1.0f, 1.0f, 0.9f}, {1.0f, -1.0f, 0.9f}, {-1.0f, -1.0f, 0.9f}};
constexpr Vector3 kStarQuad[4] = {{-0.8f, 0.8f, 0.8f}, {0.8f, 0.8f, 0.8f}, {0.8f, -0.8f, 0.8f}, {-0.8f, -0.8f, 0.8f}};
constexpr Vector3 kConeQuad[4] = {{-1.0f, 0.0f, 0.7f}, {1.0f, 0.0f, 0.7f}, {1.0f, -1.5f, 0.7f}, {-1.0f, -1.5f, 0.7f}};
constexpr Vector2 kCorners[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};

struct LightCone
{
    float turnRate;
    float scale;
    float period;
    float phase;
    float offset;
};
constexpr LightCone kLightCones[3] = {
    {0.8f, 1.2f, 3.0f, 0.0f, 1.1f},
    {-0.6f, 1.5f, 2.5f, 1.0f, 1.05f},
    {0.7f, 1.8f, 3.5f, 2.2f, 1.3f},
};

// The grey level of a flare of brightness in [0, 1], truncated to a byte.
std::uint32_t GreyLevel(float brightness)
{
    return static_cast<std::uint32_t>(brightness * kMaximumByte);
}

// The opaque device colour of the grey level.
std::uint32_t Grey(std::uint32_t level)
{
    return 0xFF000000u | (level << 16) | (level << 8) | level;
}

// The quad in one colour under the world matrix.
void DrawQuad(const Vector3 (&quad)[4], std::uint32_t colour, const Matrix4& world,
              TextureBase<TextureImpl>* texture)
{
    const std::uint32_t colours[4] = {colour, colour, colour, colour};
    MatrixStack& matrices = *MatrixStack::GetInstance();
    matrices.PushWorldCombined(world);
    ImmediateDraw::TexturedQuad(quad, colours, kCorners, texture);
    matrices.PopWorld();
}
} // namespace

BackgroundAnim::~BackgroundAnim()
{
    Unload();
}

void BackgroundAnim::Load()
{
    CreateTarget(TARGET_WIDTH, TARGET_HEIGHT);
    m_camera = new OrthogonalCamera();
    m_camera->SetExtents(-1.0f, 1.0f, 1.0f, -1.0f);
    m_camera->Update(0.0f);
    m_gradientTexture = LoadUiTexture("[CP]/Gui/Background/Gradient_diff.tga", false);
    m_mulStarTexture = LoadUiTexture("[CP]/Gui/Background/MulStar_diff.tga", false);
    m_blendStarTexture = LoadUiTexture("[CP]/Gui/Background/BlendStar_diffa.tga", false);
    m_lightConeTexture = LoadUiTexture("[CP]/Gui/Background/LightCone_diff.tga", true);
    m_fullFlareTexture = LoadUiTexture("[CP]/Gui/Background/FullFlare_diff.tga", false);
    m_rainbowFlareTexture = LoadUiTexture("[CP]/Gui/Background/RainbowFlare_diff.tga", false);
    m_streaks.Load();
    m_renderPending = true;
}

void BackgroundAnim::Unload()
{
    for (TextureBase<TextureImpl>** texture : {&m_gradientTexture, &m_mulStarTexture, &m_blendStarTexture,
                                               &m_lightConeTexture, &m_fullFlareTexture, &m_rainbowFlareTexture})
        ReleaseUiTexture(*texture);
    delete m_camera;
    m_camera = nullptr;
    delete m_target;
    m_target = nullptr;
    m_streaks.Unload();
}

void BackgroundAnim::CreateTarget(std::int32_t width, std::int32_t height)
{
    delete m_target;
    m_target = new RenderTarget(width, height, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, false, TARGET_NAME);
    SetAspect(2.0f);
}

void BackgroundAnim::SetAspect(float aspect)
{
    m_aspect = aspect;
    m_streaks.aspect = aspect;
}

void BackgroundAnim::SetResolution(std::int32_t width, std::int32_t height)
{
    CreateTarget(width, height);
    SetAspect(static_cast<float>(width) / static_cast<float>(height));
}

void BackgroundAnim::Update(float dt)
{
    m_time += dt;
    const float t = m_time;
    m_streaks.emitterPosition = Vector3(std::cos(1.4f * t) * (0.3f * std::cos(0.21f * t) + 0.8f),
                                        std::sin(1.6f * t) * (0.3f * std::cos(0.32f * t) + 0.8f),
                                        0.499f * std::cos(0.5f * t) + 0.5f);
    m_streaks.spawnRate = kBaseSpawnRate + kExtraSpawnRate * std::max(std::cos(2.0f * t), 0.0f);
    m_streaks.Update(dt, *g_randomGenerator);
    m_renderPending = true;
}

void BackgroundAnim::Render()
{
    if (!m_renderPending)
        return;
    RenderBuffer target;
    {
        // The states are restored while the target is still bound, before it ends.
        const RenderState depthTest = RenderState::PushZEnable(0);
        const RenderState depthWrites = RenderState::PushZWriteEnable(0);
        const RenderState depthFunction = RenderState::PushZFunc(kDepthAlways);
        const RenderState alphaTest = RenderState::PushAlphaTestEnable(0);
        PushCamera(m_camera);
        target.Begin(*m_target, kTargetSlot);
        DrawLayers();
    }
    target.End();
    PopCamera();
    m_renderPending = false;
    ++m_renderCount;
}

// M(a, s): the rotation by a, scaled by s along x and stretched to the picture's aspect.
void BackgroundAnim::DrawLayers()
{
    const float t = m_time;
    const auto rotation = [this](float a, float s) {
        return Matrix4(s * std::cos(a), -std::sin(a), 0.0f, 0.0f, m_aspect * s * std::sin(a), m_aspect * std::cos(a),
                       0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    };
    DrawQuad(kFullQuad, kWhite, Matrix4::Identity, m_gradientTexture);

    const RenderState colourWrites = RenderState::PushColorWriteEnable(kWriteRedGreenBlue);
    const RenderState blending = RenderState::PushAlphaBlendEnable(1);
    {
        const RenderState sourceBlend = RenderState::PushSrcBlend(kBlendZero);
        const RenderState destinationBlend = RenderState::PushDestBlend(kBlendSourceColour);
        DrawQuad(kStarQuad, kWhite, rotation(0.1f * t, 1.0f), m_mulStarTexture);
    }
    {
        const RenderState sourceBlend = RenderState::PushSrcBlend(kBlendSourceAlpha);
        const RenderState destinationBlend = RenderState::PushDestBlend(kBlendInverseSourceAlpha);
        DrawQuad(kStarQuad, kBlendStarColour, rotation(-0.1f * t, 1.0f), m_blendStarTexture);
    }
    {
        const RenderState sourceBlend = RenderState::PushSrcBlend(kBlendOne);
        const RenderState destinationBlend = RenderState::PushDestBlend(kBlendOne);
        for (const LightCone& cone : kLightCones)
        {
            const float scale = cone.scale * (std::cos(t / cone.period + cone.phase) + cone.offset);
            DrawQuad(kConeQuad, kLightConeColour, rotation(cone.turnRate * t, scale), m_lightConeTexture);
        }
        DrawFlares();
    }
    m_streaks.Render();
}

// The full flare at the emitters' centre and two rainbow flares on the line through it and the middle;
// the flares fade out while the spawn rate is at its base.
void BackgroundAnim::DrawFlares()
{
    const float k = std::max(std::cos(2.0f * m_time), 0.0f);
    const float px = m_streaks.emitterPosition.x;
    const float py = m_streaks.emitterPosition.y;
    const float a = m_aspect;
    DrawQuad(kFullQuad, Grey(GreyLevel(k)),
             Matrix4(0.5f * k, 0.0f, 0.0f, px, 0.0f, 0.25f * a * k, 0.0f, py, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                     1.0f),
             m_fullFlareTexture);

    // At the very middle the flares have no direction: they shrink to nothing instead.
    const float length = std::sqrt(px * px + py * py);
    const float dx = length > 0.0f ? px / length : 0.0f;
    const float dy = length > 0.0f ? py / length : 0.0f;
    const std::uint32_t level = GreyLevel(k * std::clamp(1.5f - length, 0.0f, 1.0f));
    DrawQuad(kFullQuad, Grey(level),
             Matrix4(-0.25f * dx, -0.25f * dy, 0.0f, px, 0.25f * a * dy, -0.25f * a * dx, 0.0f, py, 0.0f, 0.0f, 1.0f,
                     0.0f, 0.0f, 0.0f, 0.0f, 1.0f),
             m_rainbowFlareTexture);
    DrawQuad(kFullQuad, Grey(level >> 1),
             Matrix4(0.45f * dx, 0.45f * dy, 0.0f, -px, -0.45f * a * dy, 0.45f * a * dx, 0.0f, -py, 0.0f, 0.0f, 1.0f,
                     0.0f, 0.0f, 0.0f, 0.0f, 1.0f),
             m_rainbowFlareTexture);
}

// Before Load and after Unload there is no target, so no texture to give: the answer is null rather than
// a read through a null target, and the loading screen, the title card and the marquee then draw without
// the background picture.
TextureBase<TextureImpl>* BackgroundAnim::GetTexture() const
{
    return m_target != nullptr ? m_target->GetTexture() : nullptr;
}
