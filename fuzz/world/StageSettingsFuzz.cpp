// Reads arbitrary bytes as one of a stage's data files, the way a stage reads them: into its casts of
// lights and lighting set-ups, reflections, effects, environment, reverb and audience settings, with the
// stage's own reverb settings and audience as members found by name. Whatever the file says, reading
// neither crashes nor reaches outside its buffers, and removing the casts leaves no environment current.
// A member of a class nobody registered is a fatal error of the data by design; the fatal-error
// callback throws here, so the run goes on.
#include "audio/engine/SoundEngine.h"
#include "audio/engine/SoundSettings.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "foundation/diagnostics/FatalError.h"
#include "fuzz/world/StageFuzzWorld.h"
#include "scene/cameras/CameraManager.h"
#include "scene/effects/FxManager.h"
#include "scene/lights/LightManager.h"
#include "world/stage/Audience.h"
#include "world/stage/StageEnvironment.h"

#include <cstddef>
#include <cstdint>

namespace
{
constexpr std::size_t kMaximumStageSettingsBytes = 1u << 16;

struct StageSettingsFatalError
{
};

[[noreturn]] void ThrowStageSettingsFatalError(const char*)
{
    throw StageSettingsFatalError();
}

struct StageSettingsCast
{
    const char* path;
    std::int32_t type;
    const char* members;
};

constexpr StageSettingsCast kStageSettingsCasts[] = {
    {"Stage", 1, nullptr},
    {"Stage/Lights", 0, "PointLight;DirectionalLight;AmbientLight"},
    {"Stage/Lights/LightingSetups", 0, "LightingSetup"},
    {"Stage/Reflections", 0, "MirrorMapper"},
    {"Stage/Fx", 0, "LightShaft"},
    {"Stage/Environment", 0, "StageEnvironment"},
    {"Stage/Sound", 1, nullptr},
    {"Stage/Audience", 1, nullptr},
};

// The sound engine without a driver and the fatal-error callback that throws; the file lies at
// "[FUZZ]/Stage.xml".
class StageSettingsFuzzWorld : public StageFuzzWorld
{
public:
    StageSettingsFuzzWorld() : StageFuzzWorld("stage")
    {
        SoundEngine::GetInstance()->Initialize(0, 1);
        SetFatalErrorCallback(ThrowStageSettingsFatalError);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaximumStageSettingsBytes)
        return 0;
    static StageSettingsFuzzWorld world;
    world.WriteInput("Stage.xml", data, size);
    auto* casts = new CastManager();
    CastManager::SetInstance(casts);
    for (const StageSettingsCast& settings : kStageSettingsCasts)
    {
        Cast* cast = casts->GetOrCreateCast(settings.path, settings.type);
        if (settings.members != nullptr)
            cast->SetMemberType(settings.members);
    }
    casts->FindCast("Stage")->SetFileName("[FUZZ]/Stage.xml");
    SoundSettings sound;
    sound.SetName("SoundSettings");
    casts->FindCast("Stage/Sound")->CreateMember(&sound, 1);
    // The audience reads its definition from what the file names; it stays empty without one.
    auto* audience = new Audience();
    casts->FindCast("Stage/Audience")->CreateMember(audience, 1);
    try
    {
        casts->LoadCast("Stage");
    }
    catch (const StageSettingsFatalError&)
    {
    }
    casts->FindCast("Stage/Sound")->RemoveMember(&sound);
    casts->FindCast("Stage/Audience")->RemoveMember(audience);
    delete audience;
    casts->RemoveCast(String("Stage"));
    if (StageEnvironment::GetCurrent() != nullptr)
        __builtin_trap();
    FxManager::ReleaseIfEmpty();
    LightManager::ReleaseInstance();
    CameraManager::ReleaseInstance();
    delete casts;
    CastManager::SetInstance(nullptr);
    return 0;
}
