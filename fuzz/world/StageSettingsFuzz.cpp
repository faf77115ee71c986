// Reads arbitrary bytes as one of a stage's data files, the way a stage reads them: into its casts of
// lights and lighting set-ups, reflections, effects, environment, reverb and audience settings, with the
// stage's own reverb settings and audience as members found by name. Whatever the file says, reading
// neither crashes nor reaches outside its buffers, and removing the casts leaves no environment current.
// A member of a class nobody registered is a fatal error of the data by design; the fatal-error
// callback throws here, so the run goes on.
#include "audio/engine/SoundEngine.h"
#include "audio/engine/SoundSettings.h"
#include "data/files/FileSystem.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "foundation/diagnostics/FatalError.h"
#include "fuzz/FuzzRenderDevice.h"
#include "render/shaders/MatrixStack.h"
#include "render/shaders/ShaderManager.h"
#include "render/textures/TextureManager.h"
#include "scene/cameras/CameraManager.h"
#include "scene/effects/FxManager.h"
#include "scene/lights/LightManager.h"
#include "world/stage/Audience.h"
#include "world/stage/StageEnvironment.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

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

class StageSettingsFuzzWorld
{
public:
    StageSettingsFuzzWorld()
        : m_device(64), m_path(std::filesystem::temp_directory_path() / ("velmora_stage_fuzz_" + std::to_string(getpid())))
    {
        TextureManager::SetInstance(&m_textures);
        ShaderManager::SetInstance(&m_shaders);
        MatrixStack::SetInstance(&m_matrices);
        SoundEngine::GetInstance()->Initialize(0, 1);
        std::filesystem::create_directories(m_path);
        FileSystem::GetInstance()->AddShortcut("[FUZZSTAGE]", String(m_path.string().c_str()));
        SetFatalErrorCallback(ThrowStageSettingsFatalError);
    }
    ~StageSettingsFuzzWorld() { std::filesystem::remove_all(m_path); }
    StageSettingsFuzzWorld(const StageSettingsFuzzWorld&) = delete;
    StageSettingsFuzzWorld& operator=(const StageSettingsFuzzWorld&) = delete;

    void WriteSettings(const std::uint8_t* data, std::size_t size) const
    {
        std::ofstream(m_path / "Stage.xml", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

private:
    FuzzRenderDevice m_device;
    TextureManager m_textures;
    ShaderManager m_shaders;
    MatrixStack m_matrices;
    std::filesystem::path m_path;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaximumStageSettingsBytes)
        return 0;
    static StageSettingsFuzzWorld world;
    world.WriteSettings(data, size);
    auto* casts = new CastManager();
    CastManager::SetInstance(casts);
    for (const StageSettingsCast& settings : kStageSettingsCasts)
    {
        Cast* cast = casts->GetOrCreateCast(settings.path, settings.type);
        if (settings.members != nullptr)
            cast->SetMemberType(settings.members);
    }
    casts->FindCast("Stage")->SetFileName("[FUZZSTAGE]/Stage.xml");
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
