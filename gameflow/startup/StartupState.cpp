#include "gameflow/startup/StartupState.h"

#include "app/GameApplication.h"
#include "app/gamestates/GameStateParameters.h"
#include "app/gamestates/GameStateStack.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/Factory.h"
#include "data/serialization/Serializer.h"
#include "foundation/core/UnboundedWait.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/diagnostics/Transcript.h"
#include "foundation/math/Color32.h"
#include "input/InputController.h"
#include "minigames/framework/assets/AssetLoader.h"
#include "minigames/framework/intro/IntroLogo.h"
#include "platform/windows/Clock.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/device/RenderBuffer.h"
#include "render/device/RenderDevice.h"
#include "render/device/RenderState.h"
#include "render/device/TextureBase.h"
#include "render/immediate/ImmediateDraw.h"
#include "render/immediate/ImmediateRect.h"
#include "render/screen/ScreenLayout.h"
#include "render/textures/TextureManager.h"
#include "scene/cameras/ZMKCamera.h"
#include "ui/loading/LoadingScreen.h"

#include <algorithm>

FACTORY_REGISTER(GameState, StartupState);

namespace
{
constexpr std::uint32_t kStartupClampMode = 3;
constexpr std::int32_t kStartupMipFilterSlot = 2;
constexpr std::uint32_t kStartupCullNone = 1;
constexpr std::uint32_t kStartupBlendSourceAlpha = 5;
constexpr std::uint32_t kStartupBlendInverseSourceAlpha = 6;
constexpr std::uint32_t kStartupClearAll = 7;
constexpr float kStartupQuadDepth = 0.1f;
constexpr float kStartupRingFade = 0.25f;
constexpr std::int32_t kStartupControllers = 4;

// Float seconds of the prompt's start, set once per run.
float g_promptStart = 0.0f;
bool g_promptStartSet = false;

float Smoothstep(float a, float b, float t)
{
    const float u = std::clamp((t - a) / (b - a), 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);
}

bool AnyController(std::uint32_t action)
{
    InputController* input = InputController::GetInstance();
    for (std::int32_t player = 0; player < kStartupControllers; ++player)
    {
        if (input->GetValue(action, player, 0) != 0.0f)
            return true;
    }
    return false;
}

void MakeQuad(float left, float top, float right, float bottom, Vector3 (&quad)[4])
{
    quad[0] = Vector3(left, top, kStartupQuadDepth);
    quad[1] = Vector3(right, top, kStartupQuadDepth);
    quad[2] = Vector3(right, bottom, kStartupQuadDepth);
    quad[3] = Vector3(left, bottom, kStartupQuadDepth);
}

// The settings file may give a screen an alpha outside 0..1: unclamped, it would spill into the colour bits.
std::uint32_t WhiteWithAlpha(std::int32_t alpha)
{
    return (static_cast<std::uint32_t>(std::clamp(alpha, 0, 255)) << 24) | 0x00FFFFFFu;
}
} // namespace

StartupState::StartupState()
{
    SetName(STATE_NAME);
}

StartupState::~StartupState() = default;

void StartupState::Serialize(Serializer& serializer)
{
    serializer.Serialize("Blend time", m_blendTime);
}

void StartupState::ResetPromptStart()
{
    g_promptStart = 0.0f;
    g_promptStartSet = false;
}

void StartupState::Load(GameStateParameters& /*parameters*/)
{
    // The scene layer gives every state of the program a ZMKCamera.
    auto* camera = static_cast<ZMKCamera*>(GetCamera());
    camera->SetName("stateCamera");
    camera->SetPublished(true);
    m_intro = std::make_unique<IntroLogo>();
    m_intro->SetCamera(camera);
    m_intro->LoadIntro(INTRO_NAME, -1);

    TextureManager& textures = *TextureManager::GetInstance();
    m_promptTexture = textures.LoadTexture(PROMPT_TEXTURE, TEXTURE_FLAGS);
    m_subtitleTexture = textures.LoadTexture(SUBTITLE_TEXTURE, TEXTURE_FLAGS);
    if (m_subtitleTexture != nullptr)
    {
        m_subtitleTexture->SetAddressMode(0, kStartupClampMode);
        m_subtitleTexture->SetAddressMode(1, kStartupClampMode);
    }
    const float w = ScreenLayout::ScaleX(426.66666f);
    MakeQuad(w, ScreenLayout::ScaleY(585.0f), 2.0f * w, ScreenLayout::ScaleY(585.0f) + w / 8.0f, m_promptQuad);
    const float b = ScreenLayout::ScaleX(320.0f);
    MakeQuad(1.5f * b, ScreenLayout::ScaleY(495.0f), 2.5f * b, ScreenLayout::ScaleY(495.0f) + b / 4.0f, m_subtitleQuad);

    LoadScreens();
}

void StartupState::LoadScreens()
{
    std::vector<std::pair<std::int32_t, StartupScreen*>> ordered;
    m_builtIn = std::make_unique<StartupScreen>();
    m_builtIn->screenType = StartupScreen::TYPE_COLOR;
    ordered.emplace_back(0, m_builtIn.get());
    CastManager& casts = *CastManager::GetInstance();
    Cast* cast = casts.GetOrCreateCast(CAST_NAME, 1);
    cast->SetFileName(SETTINGS_FILE);
    cast->CreateMember(this, 1);
    Cast* screensCast = casts.GetOrCreateCast(SCREENS_CAST, 1);
    // A missing or unreadable settings file is a problem with the game's data, and such problems reach
    // standard error even with logging off: the player learns why only the black screen shows.
    if (!casts.LoadCast(CAST_NAME))
        LogDataProblem("StartupState: no start-up screens from '%s'; only the black screen shows", SETTINGS_FILE);
    AssetLoader& loader = *AssetLoader::GetInstance();
    for (std::int32_t i = 0; i < screensCast->GetMemberCount(); ++i)
    {
        auto* screen = dynamic_cast<StartupScreen*>(screensCast->GetMember(i)->GetObject());
        // A member of another class (a damaged settings file) is no screen: reading it as one would go
        // through null, so it is left out.
        if (screen == nullptr || !screen->showOnPc)
            continue;
        ordered.emplace_back(screen->index, screen);
        if (!screen->resourcePath.IsEmpty())
            screen->texture = m_requests.AddTexture(loader.RequestTexture(screen->resourcePath, TEXTURE_FLAGS));
    }
    // Ascending Index; equal Indexes keep the order of insertion (the built-in screen first).
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_screens.clear();
    for (const auto& entry : ordered)
        m_screens.push_back(entry.second);
    m_current = 0;
    m_previous = NO_SCREEN;
    Prepare(m_screens[0]);
}

void StartupState::Prepare(StartupScreen* screen)
{
    // Colour, Flash and logo screens, and an image screen without a path, have no texture to hold.
    if (screen->texture == nullptr)
        return;
    screen->texture->AddReference();
    screen->texture->SetAddressMode(0, kStartupClampMode);
    screen->texture->SetAddressMode(1, kStartupClampMode);
    screen->texture->SetFilter(kStartupMipFilterSlot, 0);
}

void StartupState::ReleaseTexture(StartupScreen* screen)
{
    // A screen without a texture holds none (see Prepare).
    if (screen->texture != nullptr)
        screen->texture->Release();
}

void StartupState::Shutdown()
{
    if (m_previous != NO_SCREEN)
        ReleaseTexture(m_screens[static_cast<std::size_t>(m_previous)]);
    if (m_current != NO_SCREEN)
        ReleaseTexture(m_screens[static_cast<std::size_t>(m_current)]);
    m_previous = NO_SCREEN;
    m_current = NO_SCREEN;
    m_screens.clear();
    m_builtIn.reset();
    if (m_intro != nullptr)
    {
        m_intro->Finish();
        m_intro->Unload();
        m_intro.reset();
    }
    for (Texture** texture : {&m_promptTexture, &m_subtitleTexture})
    {
        if (*texture != nullptr)
            (*texture)->Release();
        *texture = nullptr;
    }
    m_requests.ReleaseAll();
    // By name, whether this state made them or not: a cast that is not there is not removed.
    CastManager& casts = *CastManager::GetInstance();
    casts.RemoveCast(String(SCREENS_CAST));
    casts.RemoveCast(String(CAST_NAME));
}

const StartupScreen* StartupState::GetCurrentScreen() const
{
    return m_current == NO_SCREEN ? nullptr : m_screens[static_cast<std::size_t>(m_current)];
}

const StartupScreen* StartupState::GetPreviousScreen() const
{
    return m_previous == NO_SCREEN ? nullptr : m_screens[static_cast<std::size_t>(m_previous)];
}

bool StartupState::IsOnLastScreen() const
{
    return m_current != NO_SCREEN && static_cast<std::size_t>(m_current) + 1 == m_screens.size();
}

bool StartupState::IsInitialised() const
{
    if (m_isInitialised)
        return m_isInitialised();
    return GameApplication::GetInstance()->IsInitialised();
}

void StartupState::Update(float dt, bool /*isTop*/)
{
    if (!m_readyRecorded && GetPhase() == PHASE_SHOWING && IsInitialised() && IsOnLastScreen())
    {
        m_readyRecorded = true;
        // The last start-up screen waiting for the start key, for the headless run's transcript (Transcript.h).
        Transcript::Record("startup ready");
    }
    if (IsInitialised() && IsOnLastScreen() && AnyController(ACTION_START))
    {
        // The start key the screen answers, for the headless run's transcript (Transcript.h).
        Transcript::Record("startup start");
        GameStateStack& stack = *GetStack();
        stack.GetControllerConfig().SetRequiredControllerCount(1);
        stack.QueueReplace(new GameStateParameters(NEXT_STATE), this);
        return;
    }
    if (GetPhase() == PHASE_START)
    {
        LoadingScreen& loading = *LoadingScreen::GetInstance();
        loading.FadeOutLogo(0.0f);
        loading.ShowRing(kStartupRingFade);
        loading.Enable();
        m_assetWait = std::make_unique<UnboundedWait>("StartupState: the start-up screens' assets");
        m_phase.store(PHASE_WAITING, std::memory_order_release);
    }
    switch (GetPhase())
    {
    case PHASE_WAITING:
        UpdateWaiting();
        break;
    case PHASE_SHOWING:
        UpdateShowing(dt);
        break;
    case PHASE_BLENDING:
        UpdateBlending(dt);
        break;
    }
    // The screen camera only: the game logo's card advances the camera manager, and so the state camera.
    GetStack()->GetCameras().UpdateCameras(nullptr, GetOrthogonalCamera(), dt);
}

void StartupState::UpdateWaiting()
{
    // The screens wait for their assets as long as loading takes (a slow disk): giving up would gain
    // nothing, as no screen ends before the same textures are there. Past the wait limit one line says
    // what is still awaited, as for every wait of the game for another thread, so that a hang never
    // passes unseen (README, "No wait passes unseen").
    m_assetWait->LookedAgain();
    if (m_requests.IsIdle() && m_intro->IsLoaded())
    {
        LoadingScreen::GetInstance()->HideRing(kStartupRingFade);
        m_assetWait.reset();
        m_phase.store(PHASE_SHOWING, std::memory_order_release);
        RecordScreen();
    }
    Sleep(WAIT_SLEEP_MILLISECONDS);
}

void StartupState::UpdateShowing(float dt)
{
    StartupScreen& screen = *m_screens[static_cast<std::size_t>(m_current)];
    m_screenTimer += dt;
    if (screen.screenType == StartupScreen::TYPE_INTRO_LOGO)
        m_intro->Update(dt);
    if (!m_requests.IsIdle() || IsOnLastScreen())
        return;
    const bool timedOut = screen.displayDuration > 0.0f && m_screenTimer >= screen.displayDuration;
    const bool skipped = screen.skippable && AnyController(ACTION_SKIP);
    if (!timedOut && !skipped)
        return;
    m_previous = m_current;
    ++m_current;
    Prepare(m_screens[static_cast<std::size_t>(m_current)]);
    m_screenTimer = 0.0f;
    m_phase.store(PHASE_BLENDING, std::memory_order_release);
    RecordScreen();
}

void StartupState::RecordScreen() const
{
    const StartupScreen& screen = *m_screens[static_cast<std::size_t>(m_current)];
    // The start-up screen shown, for the headless run's transcript (Transcript.h).
    Transcript::Record("startup screen %d of %zu type %d index %d", m_current + 1, m_screens.size(),
                       static_cast<int>(screen.screenType), static_cast<int>(screen.index));
}

void StartupState::UpdateBlending(float dt)
{
    m_blendTimer += dt;
    if (m_blendTimer < m_blendTime)
        return;
    ReleaseTexture(m_screens[static_cast<std::size_t>(m_previous)]);
    m_previous = NO_SCREEN;
    m_blendTimer = 0.0f;
    m_phase.store(PHASE_SHOWING, std::memory_order_release);
}

std::int32_t StartupState::GetSubtitleAlpha() const
{
    return static_cast<std::int32_t>(Smoothstep(SUBTITLE_START, SUBTITLE_END, m_screenTimer) * 255.0f);
}

std::int32_t StartupState::GetPromptAlpha() const
{
    if (!g_promptStartSet)
        return -1;
    return static_cast<std::int32_t>(Smoothstep(g_promptStart, g_promptStart + 1.0f, m_screenTimer) * 255.0f);
}

void StartupState::Render()
{
    const StartupScreen* current = GetCurrentScreen();
    if (current == nullptr)
        return;
    const bool introShown = GetPhase() == PHASE_SHOWING && current->screenType == StartupScreen::TYPE_INTRO_LOGO;
    if (introShown && !g_promptStartSet && IsInitialised())
    {
        g_promptStart = std::max(m_screenTimer, PROMPT_EARLIEST);
        g_promptStartSet = true;
    }
    RenderDevice& device = *RenderDevice::GetInstance();
    RenderBuffer backBuffer(*device.GetContext());
    PushCamera(GetOrthogonalCamera());
    {
        const RenderState depthTest = RenderState::PushZEnable(0);
        const RenderState culling = RenderState::PushCullMode(kStartupCullNone);
        const RenderState blending = RenderState::PushAlphaBlendEnable(1);
        const RenderState sourceBlend = RenderState::PushSrcBlend(kStartupBlendSourceAlpha);
        const RenderState destinationBlend = RenderState::PushDestBlend(kStartupBlendInverseSourceAlpha);
        switch (GetPhase())
        {
        case PHASE_WAITING:
            device.Clear(kStartupClearAll, 0, 1.0f, 0);
            break;
        case PHASE_SHOWING:
            if (current->screenType == StartupScreen::TYPE_INTRO_LOGO)
                DrawIntroScreen();
            else
                DrawScreen(*current, current->color.a);
            break;
        case PHASE_BLENDING:
            if (const StartupScreen* previous = GetPreviousScreen())
                DrawScreen(*previous, previous->color.a);
            DrawScreen(*current, static_cast<float>(static_cast<std::int32_t>(m_blendTimer * 255.0f / m_blendTime)) / 255.0f);
            break;
        default:
            break;
        }
    }
    PopCamera();
}

void StartupState::DrawIntroScreen()
{
    m_intro->Draw();
    DrawOverlay(m_subtitleQuad, m_subtitleTexture, GetSubtitleAlpha());
    if (g_promptStartSet)
        DrawOverlay(m_promptQuad, m_promptTexture, GetPromptAlpha());
}

void StartupState::DrawOverlay(const Vector3 (&quad)[4], Texture* texture, std::int32_t alpha) const
{
    // Drawn as the quad it is (its depth and corners as placed), with the texture over it whole.
    const std::uint32_t colour = WhiteWithAlpha(alpha);
    const Vector2 coordinates[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    ImmediateDraw::TexturedQuad(quad, {colour, colour, colour, colour}, coordinates, texture);
}

void StartupState::DrawScreen(const StartupScreen& screen, float alpha) const
{
    const float width = ScreenLayout::ScaleX(ScreenLayout::REFERENCE_WIDTH);
    const float height = ScreenLayout::ScaleY(ScreenLayout::REFERENCE_HEIGHT);
    switch (screen.screenType)
    {
    case StartupScreen::TYPE_IMAGE:
        // Without its picture (an empty "Resource path", or a picture that did not load, which is reported)
        // there is nothing to stretch: a quad without a texture would paint the screen white.
        if (screen.texture != nullptr)
            ImmediateDrawTexturedRect(0.0f, 0.0f, width, height,
                                      WhiteWithAlpha(static_cast<std::int32_t>(alpha * 255.0f)), screen.texture);
        break;
    case StartupScreen::TYPE_COLOR:
        ImmediateDrawColoredRect(0.0f, 0.0f, width, height,
                                 Color32(Vector4(screen.color.r, screen.color.g, screen.color.b, alpha)));
        break;
    default:
        break;
    }
}
