#pragma once

#include "data/serialization/Object.h"
#include "foundation/core/AsyncCaller.h"
#include "foundation/text/String.h"
#include "scene/renderables/PropList.h"

#include <atomic>
#include <cstdint>
#include <vector>

class Audience;
class Cast;
class SoundSettings;
class TextureSampler;

// The studio set in which every scene plays: the stage models with an optional side set and sky dome,
// the lights, planar reflections, light-shaft effects, the stage's reverb and the audience, all read
// from the stage's folder under "[ENV_BASE]" (shared parts from "[ENV_BASE]/Common"). Exactly one stage
// is current; whoever needs a set asks for it by name and gets it ready:
//
//   Stage* stage = Stage::SwitchTo("MainStage", "StageMinigame", "", "");
//   stage->Update(dt);
//   stage->PrepareAudience();              // off-screen pass, before the scene
//   stage->Render(true);                   // into the current render queue
//   stage->GetAudience()->StartCheering(1.0f, 0.0f);
//   Stage::DestroyGlobal();                // at exit
//
// A switch loads on the thread that calls it; everything else runs on the main thread. The load state
// is read across threads when a stage loads on its loader.
class Stage : public Object
{
public:
    OBJECT_CLASS_NAME(Stage)

    enum LoadState : std::int32_t
    {
        NOT_LOADED = 0,
        LOADING = 1,
        READY = 2,
        UNLOADING = 3,
        RELOADING = 4,
    };

    static constexpr const char* OBJECT_NAME = "Stage Model";
    // The member of the sound cast that the stage's sound file fills.
    static constexpr const char* SOUND_SETTINGS_NAME = "SoundSettings";
    static constexpr const char* MAIN_STAGE = "MainStage";
    static constexpr const char* ENVIRONMENT_BASE = "[ENV_BASE]";
    static constexpr const char* COMMON_FOLDER = "[ENV_BASE]/Common";
    static constexpr std::int32_t REFLECTION_VARIANTS = 3;
    static constexpr std::int32_t TEXT_WALL_SLOT = 2;
    // The planes of the main stage's stairs, drawn with reflection variants 2 and 3.
    static constexpr float SECOND_VARIANT_PLANE = 5.4f;
    static constexpr float THIRD_VARIANT_PLANE = 8.46f;
    // Polling step of the wait for a load on the loader.
    static constexpr std::uint32_t LOADER_POLL_MILLISECONDS = 50;

    // A ready current stage of these names; the same stage name reloads only the parts whose names
    // changed.
    static Stage* SwitchTo(const String& stageName, const String& additionalModel, const String& skyDomeModel,
                           const String& effectsName);
    // Unloads and destroys the current stage, if any.
    static void DestroyGlobal();
    static Stage* GetCurrent();

    // Loads nothing.
    Stage(const String& stageName, const String& additionalModel, const String& skyDomeModel,
          const String& effectsName);
    ~Stage() override;
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // Synchronous: loaded when it returns. Asynchronous: on the loader; Update notices its end.
    void StartLoading(bool async);
    void Load();
    bool IsLoaded() const { return m_loadState.load() == READY; }
    std::int32_t GetLoadState() const { return m_loadState.load(); }

    void Update(float dt);
    // Queues the stage into the current render queue (nothing unless ready).
    void Render(bool drawAudience);
    // The reflection variant (0 to 2) the main stage draws into the mirror of a plane with the constant:
    // the second for exactly 5.4, the third for exactly 8.46, else the first (with the side set).
    static std::int32_t GetReflectionVariant(float planeConstant);
    void PrepareAudience();
    static void CollectLights();
    // Puts the texture into slot 2 of each text-wall material that is registered.
    void RegisterTextWalls(TextureSampler* texture);
    // The editor's view: the stage name, the side set and the sky dome; a change reloads.
    void Serialize(Serializer& serializer) override;

    void LoadContent();
    void LoadAdditionalModel(const String& name);
    void LoadSkyDome(const String& name);
    void LoadEffects(const String& name);
    void Unload();
    void WaitAndUnload();

    const String& GetStageName() const { return m_stageName; }
    const String& GetAdditionalModel() const { return m_additionalModel; }
    const String& GetSkyDomeModel() const { return m_skyDomeModel; }
    const String& GetEffectsName() const { return m_effectsName; }
    const String& GetFolder() const { return m_folder; }
    const String& GetBasePath() const { return m_basePath; }
    bool HasReflectionVariants() const { return m_hasReflectionVariants; }
    Audience* GetAudience() const { return m_audience; }
    SoundSettings* GetSoundSettings() const { return m_soundSettings; }
    const PropList& GetStageModels() const { return m_stageModels; }
    const PropList& GetAdditionalModels() const { return m_additionalModels; }
    const PropList& GetSkyDomeModels() const { return m_skyDomeModels; }
    const PropList& GetReflectionModels(std::int32_t variant) const { return m_reflectionModels[variant]; }

private:
    void LoadOnLoader(void* argument);
    // Creates or finds the cast, gives it its file and member class, loads it.
    static Cast* LoadCastFile(const String& path, std::int32_t type, const String& file, const char* memberType);
    // Loads the model file into the props with a material loader over the materials cast; answers the
    // cast, or null when the loader removed it (it took no material and holds nothing else).
    static Cast* LoadModels(PropList& props, const String& file, Cast* materials, const String& textureFolder);
    void RemoveOwnedCast(Cast* cast);
    void RenderMirrorPass();
    void RenderSkyDome();
    void ReloadAfterEdit();
    void SerializeAdditionalModelChoice(Serializer& serializer);

    String m_stageName;
    String m_additionalModel;
    String m_skyDomeModel;
    String m_effectsName;
    AsyncCaller m_loader;
    std::atomic<std::int32_t> m_loadState{NOT_LOADED};
    PropList m_stageModels;
    PropList m_additionalModels;
    PropList m_skyDomeModels;
    PropList m_reflectionModels[REFLECTION_VARIANTS];
    bool m_hasReflectionVariants = false;
    Cast* m_effectsCast = nullptr;
    std::vector<Cast*> m_ownedCasts;
    Cast* m_stageCast = nullptr;
    Cast* m_soundCast = nullptr;
    SoundSettings* m_soundSettings = nullptr;
    Cast* m_audienceCast = nullptr;
    Audience* m_audience = nullptr;
    Cast* m_additionalMaterialsCast = nullptr;
    Cast* m_environmentCast = nullptr;
    Cast* m_skyDomeMaterialsCast = nullptr;
    String m_folder;
    String m_basePath;
};
