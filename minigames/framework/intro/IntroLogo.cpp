#include "minigames/framework/intro/IntroLogo.h"

#include "audio/engine/SoundControl.h"
#include "audio/engine/SoundEngine.h"
#include "audio/engine/SoundSampleData.h"
#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/xml/Settings.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Transform.h"
#include "foundation/math/Vector3.h"
#include "minigames/framework/MiniGameDescription.h"
#include "minigames/framework/MiniGameManager.h"
#include "minigames/framework/intro/IntroCard.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "models/meshes/MeshGroup.h"
#include "models/meshes/MeshGroupInstance.h"
#include "models/meshes/MeshInstance.h"
#include "models/sampling/AnimationControl.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/device/RenderDevice.h"
#include "render/device/RenderState.h"
#include "render/device/TextureBase.h"
#include "render/immediate/ImmediateRect.h"
#include "render/screen/ScreenLayout.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/textures/TextureManager.h"
#include "scene/cameras/CameraManager.h"
#include "scene/cameras/ZMKCamera.h"
#include "scene/effects/FxManager.h"
#include "scene/lights/LightManager.h"
#include "scene/materials/MaterialLoader.h"
#include "scene/materials/MaterialRegistry.h"
#include "ui/background/BackgroundAnim.h"
#include "ui/loading/LoadingScreen.h"

#include <strings.h>

namespace
{
constexpr std::int32_t kIntroCardStaticCast = 1;
constexpr const char* kIntroCardCast = "Titlecard";
// The material loader takes this data set out of the tree when no mesh took a material of it.
constexpr const char* kIntroMaterialsCast = "Titlecard/Materials";
constexpr std::int32_t kIntroTextureFlags = 2;
// Render state values of the card's pass.
constexpr std::uint32_t kIntroLessEqual = 4;
constexpr std::uint32_t kIntroGreaterEqual = 7;
constexpr std::uint8_t kIntroCardAlphaRef = 128;
constexpr std::uint8_t kIntroTextAlphaRef = 1;
constexpr std::uint32_t kIntroSourceAlpha = 5;
constexpr std::uint32_t kIntroInverseSourceAlpha = 6;
constexpr std::uint32_t kIntroCullNone = 1;
constexpr std::uint32_t kIntroClearAll = 0x1 | 0x2 | 0x4;
constexpr std::uint32_t kIntroOpaqueBlack = 0x000000FF;
constexpr std::uint32_t kIntroWhite = 0xFFFFFFFF;

template <typename T>
void IntroRelease(T*& object)
{
    if (object != nullptr)
        object->Release();
    object = nullptr;
}

SoundSampleData* IntroLoadSample(const String& path)
{
    return path.IsEmpty() ? nullptr : SoundEngine::GetInstance()->LoadSound(path);
}
} // namespace

IntroLogo::IntroLogo()
    : m_loader(LOADER_NAME)
    , m_orthographicCamera(std::make_unique<OrthogonalCamera>())
{
}

IntroLogo::~IntroLogo()
{
    m_loader.Stop();
    // A card still loaded when its owner goes (the show left during a title card) would otherwise keep
    // its textures, voices and model for ever, and the text material would hold a texture of a card that
    // is gone.
    Unload();
}

void IntroLogo::SetCamera(ZMKCamera* camera)
{
    m_camera = camera;
    m_nameVoiceOvers.clear();
    const MiniGameManager* manager = MiniGameManager::GetInstance();
    for (std::int32_t id = 0; id < manager->GetDescriptionCount(); ++id)
    {
        if (const MiniGameDescription* description = manager->FindDescriptionById(id))
            m_nameVoiceOvers[description->name] = IntroCard::NameVoiceOver(id);
    }
}

void IntroLogo::LoadIntro(const String& introName, std::int32_t gameNumber)
{
    Log("LoadIntro called, introName: '%s', gameNumber %d\n", introName.GetCString(), gameNumber);
    // A load still running reads the name and the number: they change only with the next load.
    if (!m_loader.IsIdle())
        return;
    m_introName = introName;
    m_gameNumber = gameNumber;
    // Loading before the thread starts, so the owner never sees the previous card's state.
    m_state.store(STATE_LOADING, std::memory_order_release);
    if (m_loader.Call(AsyncCall(this, &IntroLogo::LoadOnLoader), nullptr) == nullptr)
        m_state.store(STATE_IDLE, std::memory_order_release);
}

void IntroLogo::LoadOnLoader(void* /*argument*/)
{
    Load();
}

void IntroLogo::Load()
{
    // A card loaded again without Finish would otherwise overwrite the only handles to the previous
    // card's textures, voices and model, which then were never freed, and add its meshes to the drawn
    // list beside the old ones, whose instances the new ones free: drawing would touch freed meshes.
    ReleaseCard();
    m_timeline.Start(0.0f, m_gameNumber);
    m_duration = 0.0f;
    m_state.store(STATE_LOADING, std::memory_order_release);

    CastManager& casts = *CastManager::GetInstance();
    casts.GetOrCreateCast(kIntroCardCast, kIntroCardStaticCast);
    m_casts.push_back(kIntroCardCast);
    Cast* materials = casts.GetOrCreateCast(kIntroMaterialsCast, kIntroCardStaticCast);
    materials->SetFileName(MATERIALS_FILE);
    materials->SetMemberType("Material");
    casts.LoadCast(kIntroMaterialsCast);
    m_casts.push_back(kIntroMaterialsCast);
    {
        const MaterialLoader loader(materials, TEXTURE_FOLDER);
        LoadModel();
    }

    m_textMaterial = MaterialRegistry::GetInstance()->Find(TEXT_MATERIAL);
    TextureManager& textures = *TextureManager::GetInstance();
    m_titleName = IntroCard::TitleTexture(m_introName);
    m_titleTexture = textures.LoadTexture(m_titleName, kIntroTextureFlags);

    Log("Finding correct VO, looking up with introName: '%s'\n", m_introName.GetCString());
    m_nameVoiceName = String();
    const auto name = m_nameVoiceOvers.find(m_introName);
    if (name != m_nameVoiceOvers.end())
    {
        Log("Found correct VO, name: '%s'\n", name->second.GetCString());
        m_nameVoiceName = name->second;
        m_nameVoice = IntroLoadSample(m_nameVoiceName);
    }

    Log("Doing magic dance with gameNumber %d\n", m_gameNumber);
    const IntroCard::Choice choice = IntroCard::Choose(m_gameNumber, *g_randomGenerator);
    m_wordingName = choice.wordingTexture;
    m_introVoiceName = choice.introVoiceOver;
    if (!m_wordingName.IsEmpty())
        m_wordingTexture = textures.LoadTexture(m_wordingName, kIntroTextureFlags);
    m_introVoice = IntroLoadSample(m_introVoiceName);
    if (m_textMaterial != nullptr)
        m_textMaterial->SetTexture(m_wordingTexture, 0);

    m_timeline.Start(m_duration, m_gameNumber);
    m_state.store(STATE_LOADED, std::memory_order_release);
}

void IntroLogo::LoadModel()
{
    Gr2ResourceManager& files = *Gr2ResourceManager::GetInstance();
    Gr2File* skeleton = files.LoadFile(SKELETON_FILE);
    // Problems with data reach standard error, as everywhere in the game, even while the log is off: a
    // card without its skeleton, cards or animation shows nothing, and nobody would learn why.
    if (skeleton == nullptr || skeleton->GetModelCount() == 0)
    {
        LogDataProblem("Could not load skeleton file: %s\n", SKELETON_FILE);
        IntroRelease(skeleton);
        return;
    }
    m_animator = new MeshGroupAnimator(skeleton->GetModel(0), nullptr, nullptr, nullptr);
    skeleton->Release();
    Gr2File* cards = files.LoadFile(CARDS_FILE);
    if (cards == nullptr)
    {
        LogDataProblem("Could not load mesh file: %s\n", CARDS_FILE);
        return;
    }
    for (std::int32_t mesh = 0; mesh < cards->GetMeshCount(); ++mesh)
        m_animator->AddMesh(cards->GetMesh(mesh), nullptr);
    cards->Release();
    Gr2File* animation = files.LoadFile(ANIMATION_FILE);
    if (animation == nullptr || animation->GetAnimationCount() == 0)
    {
        LogDataProblem("Could not load animation file: %s\n", ANIMATION_FILE);
        IntroRelease(animation);
        return;
    }
    m_animationControl = m_animator->GetSampler().AddControl(animation->GetAnimation(0));
    m_animationControl->SetLoopCount(1);
    m_duration = m_animationControl->GetDuration();
    animation->Release();

    // Rigid card meshes get their place from their bone only when the group is posed, and an instance
    // copies its mesh's place when made: unposed, the card's first frame would show every rigid mesh out
    // of place before the animation moves it.
    m_animator->Update(0.0f);
    m_instances = m_animator->GetMeshGroup()->CreateInstance();
    for (std::uint32_t mesh = 0; mesh < m_instances->GetMeshCount(); ++mesh)
    {
        MeshInstance& instance = m_instances->GetMesh(mesh);
        if (m_textElement == nullptr && strcasecmp(instance.GetName().GetCString(), TEXT_ELEMENT) == 0)
            m_textElement = &instance;
        else
            m_cardMeshes.push_back(&instance);
    }
}

void IntroLogo::Update(float dt)
{
    const std::int32_t state = GetState();
    if (state == STATE_LOADED)
        Begin();
    else if (state == STATE_PLAYING)
        Play(dt);
}

void IntroLogo::SetBlurBlend(float value)
{
    // The post-mix material comes with a stage's materials, and the start-up screens play the card before
    // any stage has loaded: there is no blur to set then.
    if (ShaderMaterial* postmix = MaterialRegistry::GetInstance()->Find("PostmixShaderMaterial"))
        postmix->SetFloat("blurBlend", value);
}

void IntroLogo::Begin()
{
    SetBlurBlend(0.0f);
    const Settings* settings = Settings::Instance();
    const bool skipIntro =
        settings != nullptr && settings->HasVariable(SKIP_INTRO_SETTING) && settings->GetBool(SKIP_INTRO_SETTING);
    if (!skipIntro)
    {
        // The start-up screens play the card while the asynchronous start-up may still be making the music
        // manager: the card then plays silent.
        if (MusicManager* music = MusicManager::GetInstance())
            music->PlayMusicGroup(MUSIC_GROUP, false);
    }
    // The minigame manager has no camera before its minigame state hands one over: the card then plays
    // unplaced.
    if (m_camera != nullptr)
    {
        m_camera->SetControllerMode(ZMKCamera::MODE_FIXED);
        Transform placement;
        placement.SetPosition(Vector3(0.0f, 0.0f, -10.0f));
        placement.SetRotation(Quaternion());
        placement.SetScale(Vector3(1.0f, 1.0f, 1.0f));
        m_camera->SetTransform(placement);
        m_camera->SetFieldOfView(FIELD_OF_VIEW);
        // The card is shown sharp, whatever depth of field the last game's scene left on the camera.
        m_camera->SetDepthOfField(m_camera->GetDofFocusPoint(), 0.0f);
        m_camera->Update(0.0f);
    }
    LoadingScreen::GetInstance()->FadeOutLogo(BACKDROP_FADE);
    MaterialRegistry::GetInstance()->NotifyAll();
    m_state.store(STATE_PLAYING, std::memory_order_release);
}

void IntroLogo::Play(float dt)
{
    CameraManager::GetInstance()->Update(dt);
    // The music manager is not made here: it may still be in the making by the asynchronous start-up
    // while the start-up screens play the card.
    if (MusicManager* music = MusicManager::GetInstance())
        music->Update(dt);
    IntroTimeline::Events events;
    const float step = m_timeline.Advance(dt, events);
    m_orthographicCamera->Update(step);
    if (m_animator != nullptr)
        m_animator->Update(step);
    // A materials file without the text material still loads the card (the wording is then simply not
    // set); the card plays on without it, and the title has nowhere to go.
    if (events.showTitle && m_textMaterial != nullptr)
        m_textMaterial->SetTexture(m_titleTexture, 0);
    if (events.startIntroVoice)
        StartSound(m_introVoice);
    if (events.startNameVoice)
    {
        StopSound();
        StartSound(m_nameVoice);
    }
    if (events.finished)
    {
        StopSound();
        LoadingScreen::GetInstance()->FadeInLogo(BACKDROP_FADE);
        SetBlurBlend(1.0f);
        m_state.store(STATE_FINISHED, std::memory_order_release);
    }
}

void IntroLogo::StartSound(SoundSampleData* sample)
{
    if (sample == nullptr)
        return;
    StopSound();
    m_playingSound = SoundEngine::GetInstance()->CreateControl(sample, VoiceApparatus::VOICE_CHANNEL);
    if (m_playingSound == nullptr)
        return;
    m_playingSound->SetVolume(1.0f);
    m_playingSound->Play();
}

void IntroLogo::StopSound()
{
    if (m_playingSound == nullptr)
        return;
    m_playingSound->Stop();
    SoundEngine::GetInstance()->ReleaseControl(&m_playingSound);
    m_playingSound = nullptr;
}

void IntroLogo::Draw()
{
    if (GetState() != STATE_PLAYING)
        return;
    RenderDevice& device = *RenderDevice::GetInstance();
    const RenderState zWrite = RenderState::PushZWriteEnable(1);
    const RenderState zTest = RenderState::PushZEnable(1);
    const RenderState zFunction = RenderState::PushZFunc(kIntroLessEqual);
    const RenderState alphaTest = RenderState::PushAlphaTestEnable(1);
    const RenderState alphaFunction = RenderState::PushAlphaFunc(kIntroGreaterEqual);
    const RenderState alphaReference = RenderState::PushAlphaRef(kIntroCardAlphaRef);
    const RenderState blending = RenderState::PushAlphaBlendEnable(1);
    const RenderState sourceBlend = RenderState::PushSrcBlend(kIntroSourceAlpha);
    const RenderState destinationBlend = RenderState::PushDestBlend(kIntroInverseSourceAlpha);
    const RenderState culling = RenderState::PushCullMode(kIntroCullNone);

    device.Clear(kIntroClearAll, kIntroOpaqueBlack, 1.0f, 0);
    PushCamera(m_orthographicCamera.get());
    ImmediateDrawTexturedRect(0.0f, 0.0f, ScreenLayout::ScaleX(ScreenLayout::REFERENCE_WIDTH),
                              ScreenLayout::ScaleY(ScreenLayout::REFERENCE_HEIGHT), kIntroWhite,
                              BackgroundAnim::GetInstance()->GetTexture());
    PopCamera();
    device.Clear(0x2, kIntroOpaqueBlack, 1.0f, 0);

    // Without a game camera (see Begin) there is no view to draw the card meshes through.
    if (m_camera == nullptr)
        return;
    PushCamera(m_camera);
    for (const MeshInstance* mesh : m_cardMeshes)
        mesh->Draw();
    if (m_textElement != nullptr)
    {
        const RenderState textReference = RenderState::PushAlphaRef(kIntroTextAlphaRef);
        m_textElement->Draw();
    }
    PopCamera();
}

void IntroLogo::Finish()
{
    Unload();
    FxManager::ReleaseIfEmpty();
    LightManager::ReleaseInstance();
    CameraManager::ReleaseInstance();
}

void IntroLogo::Unload()
{
    ReleaseCard();
    // A card released while it plays (the show left during its title card) must not be updated or drawn
    // with its meshes gone, nor count as loaded: it is idle again.
    m_state.store(STATE_IDLE, std::memory_order_release);
}

void IntroLogo::ReleaseCard()
{
    IntroRelease(m_wordingTexture);
    IntroRelease(m_titleTexture);
    // The text material goes with the materials cast removed below.
    m_textMaterial = nullptr;
    m_animationControl = nullptr;
    m_cardMeshes.clear();
    m_textElement = nullptr;
    m_instances.reset();
    IntroRelease(m_animator);
    StopSound();
    IntroRelease(m_introVoice);
    IntroRelease(m_nameVoice);
    // A card still loaded at process exit is released after the game's shutdown deleted the cast manager:
    // its casts went with it.
    CastManager* casts = m_casts.empty() ? nullptr : CastManager::GetInstance();
    if (casts != nullptr)
    {
        for (auto path = m_casts.rbegin(); path != m_casts.rend(); ++path)
        {
            if (Cast* cast = casts->FindCast(*path))
                casts->RemoveCast(cast);
        }
    }
    m_casts.clear();
}
