#pragma once

#include "foundation/core/AsyncCaller.h"
#include "foundation/text/String.h"
#include "minigames/framework/intro/IntroTimeline.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class AnimationControl;
class MeshGroupAnimator;
class MeshGroupInstance;
class MeshInstance;
class OrthogonalCamera;
class ShaderMaterial;
class SoundControl;
class SoundSampleData;
class TextureImpl;
class ZMKCamera;
template <typename T>
class TextureBase;

// The animated title card shown before every minigame (and, as game number -1, the program's own logo
// at start-up): a card model swings in over the menu background, showing which game of the show this is,
// then the minigame's title, while the moderator speaks the game number and then the game's name. The
// card loads on its own thread ("IntroLogo Loader"); the owner polls IsLoaded, then calls Update and Draw
// every frame until IsFinished, and Finish.
//
//   logo.SetCamera(gameCamera);
//   logo.LoadIntro("ShuffleboardMiniGame", 3);
//   ... each frame: logo.Update(dt); logo.Draw();
//   if (logo.IsFinished()) logo.Finish();
class IntroLogo
{
public:
    enum State : std::int32_t
    {
        STATE_IDLE = 0,
        STATE_LOADING = 1,
        STATE_LOADED = 2,
        STATE_PLAYING = 3,
        STATE_FINISHED = 4,
    };

    static constexpr const char* LOADER_NAME = "IntroLogo Loader";
    static constexpr const char* SKELETON_FILE = "[CP]/Gui/Titlecard/skeleton.gr2";
    static constexpr const char* CARDS_FILE = "[CP]/Gui/Titlecard/titleCards.gr2";
    static constexpr const char* ANIMATION_FILE = "[CP]/Gui/Titlecard/nextGame.gr2";
    static constexpr const char* MATERIALS_FILE = "[CP]/Gui/Titlecard/Titlecard.Materials.xml";
    static constexpr const char* TEXTURE_FOLDER = "[CP]/Gui/Titlecard/Textures/";
    static constexpr const char* TEXT_ELEMENT = "geoTextElementShape";
    static constexpr const char* TEXT_MATERIAL = "Titlecard_Text";
    static constexpr const char* MUSIC_GROUP = "minigame_intro";
    static constexpr const char* SKIP_INTRO_SETTING = "Common/SkipIntro/value";
    static constexpr float FIELD_OF_VIEW = 0.6108652f;
    static constexpr float BACKDROP_FADE = 0.25f;

    IntroLogo();
    // Stops the loader first.
    ~IntroLogo();
    IntroLogo(const IntroLogo&) = delete;
    IntroLogo& operator=(const IntroLogo&) = delete;

    // Stores the game camera and maps the name of every minigame description the minigame manager knows
    // to its spoken name.
    void SetCamera(ZMKCamera* camera);
    // Starts loading the card for the minigame and game number; refused while a load still runs.
    void LoadIntro(const String& introName, std::int32_t gameNumber);
    void Update(float dt);
    // Draws the card while it plays.
    void Draw();
    // Unloads the card (the state goes back to idle) and lets go of the effect, light and camera managers
    // when they hold nothing.
    void Finish();
    // Releases everything the card loaded; the state goes back to idle.
    void Unload();

    std::int32_t GetState() const { return m_state.load(std::memory_order_acquire); }
    bool IsLoaded() const { return GetState() > STATE_LOADING; }
    bool IsFinished() const { return GetState() == STATE_FINISHED; }

    const String& GetIntroName() const { return m_introName; }
    std::int32_t GetGameNumber() const { return m_gameNumber; }
    const IntroTimeline& GetTimeline() const { return m_timeline; }
    const std::map<String, String>& GetNameVoiceOvers() const { return m_nameVoiceOvers; }
    // Whether the card's text shows the title now (before, it shows the wording of the game number).
    bool IsTitleShown() const { return m_timeline.IsTitleShown(); }
    // The files the last load chose (empty when none).
    const String& GetWordingTextureName() const { return m_wordingName; }
    const String& GetTitleTextureName() const { return m_titleName; }
    const String& GetIntroVoiceOverName() const { return m_introVoiceName; }
    const String& GetNameVoiceOverName() const { return m_nameVoiceName; }

private:
    using Texture = TextureBase<TextureImpl>;

    void LoadOnLoader(void* argument);
    void Load();
    void LoadModel();
    // Releases everything the card loaded.
    void ReleaseCard();
    void Begin();
    void Play(float dt);
    void StartSound(SoundSampleData* sample);
    void StopSound();
    static void SetBlurBlend(float value);

    std::atomic<std::int32_t> m_state{STATE_IDLE};
    AsyncCaller m_loader;
    ZMKCamera* m_camera = nullptr;
    String m_introName;
    std::int32_t m_gameNumber = 0;
    // The paths of the casts the card made.
    std::vector<String> m_casts;
    // The card's clock and its moments (title shown, both voice-overs started) live in a class of their
    // own by our style rule: a class with one job.
    IntroTimeline m_timeline;
    float m_duration = 0.0f;
    MeshGroupAnimator* m_animator = nullptr;
    AnimationControl* m_animationControl = nullptr;
    std::unique_ptr<MeshGroupInstance> m_instances;
    std::vector<MeshInstance*> m_cardMeshes;
    MeshInstance* m_textElement = nullptr;
    ShaderMaterial* m_textMaterial = nullptr;
    Texture* m_wordingTexture = nullptr;
    Texture* m_titleTexture = nullptr;
    std::unique_ptr<OrthogonalCamera> m_orthographicCamera;
    std::map<String, String> m_nameVoiceOvers;
    SoundSampleData* m_introVoice = nullptr;
    SoundSampleData* m_nameVoice = nullptr;
    SoundControl* m_playingSound = nullptr;
    String m_wordingName;
    String m_titleName;
    String m_introVoiceName;
    String m_nameVoiceName;
};
