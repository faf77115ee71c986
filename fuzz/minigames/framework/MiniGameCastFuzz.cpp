// Reads arbitrary bytes as a minigame's data file through the cast system: the first byte chooses a
// scene file ("Scenes.xml", whose members the file creates as Scene objects) or a settings file (the
// members "MiniGameInfo" and "MiniGameInfo_pc" a settings class with a platform field registers). Whatever
// the file says, reading must neither crash nor reach outside its buffers, every scene's read-outs must
// answer, and the casts must come down cleanly. A member of a class nobody registered is a
// fatal error of the data by design; the fatal-error callback throws here, so the run goes on.
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/CastMember.h"
#include "data/serialization/CastTree.h"
#include "data/serialization/Serializer.h"
#include "foundation/diagnostics/FatalError.h"
#include "fuzz/FuzzCheck.h"
#include "minigames/framework/MiniGameInfo.h"
#include "minigames/framework/scenes/Scene.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
struct MiniGameCastFatalError
{
};

[[noreturn]] void ThrowMiniGameCastFatalError(const char*)
{
    throw MiniGameCastFatalError();
}

// A settings class with a field of its own and one per platform.
class FuzzMiniGameInfo final : public MiniGameInfo
{
public:
    void Serialize(Serializer& serializer) override
    {
        MiniGameInfo::Serialize(serializer);
        serializer.BeginSection("Programmer Settings");
        serializer.Serialize("Rounds", m_rounds);
        serializer.EndSection();
    }
    void SerializePlatform(Serializer& serializer, const char* /*sectionName*/) override
    {
        serializer.Serialize("Cursor Speed", m_cursorSpeed);
    }

private:
    std::int32_t m_rounds = 3;
    float m_cursorSpeed = 1.0f;
};

// The data file the cast reads, removed at exit.
class CastFuzzFile
{
public:
    CastFuzzFile() : m_path(std::filesystem::temp_directory_path() / ("velmora_minigame_cast_fuzz_" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_path);
        SetFatalErrorCallback(ThrowMiniGameCastFatalError);
    }
    ~CastFuzzFile() { std::filesystem::remove_all(m_path); }
    CastFuzzFile(const CastFuzzFile&) = delete;
    CastFuzzFile& operator=(const CastFuzzFile&) = delete;

    String Write(const std::uint8_t* data, std::size_t size) const
    {
        const std::filesystem::path file = m_path / "Data.xml";
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return String(file.string().c_str());
    }

private:
    std::filesystem::path m_path;
};

void LoadQuietly(Cast* cast)
{
    try
    {
        CastTree::Load(cast);
    }
    catch (const MiniGameCastFatalError&)
    {
    }
}

void ReadScenes(CastManager& casts, const String& file)
{
    Cast* cast = casts.GetOrCreateCast("MiniGame/Scenes", 1);
    cast->SetFileName(file);
    cast->SetMemberType("Scene");
    LoadQuietly(cast);
    float sum = 0.0f;
    for (std::int32_t i = 0; i < cast->GetMemberCount(); ++i)
    {
        if (auto* scene = dynamic_cast<Scene*>(cast->GetMember(i)->GetObject()))
        {
            scene->AdvanceTime(1.5f);
            for (const bool firstPerson : {false, true})
                sum += scene->GetCameraPosition(firstPerson).x + scene->GetCameraOrientation(firstPerson).y +
                       scene->GetFieldOfView(firstPerson) + scene->GetClippingDistance(firstPerson) +
                       scene->GetDofTarget(firstPerson).z + scene->GetDofStrength(firstPerson);
            sum += scene->GetPlacementOrientation(Scene::HOST) + scene->GetTurningSpeed();
        }
    }
    static_cast<void>(sum);
    casts.RemoveCast(cast);
}

void ReadSettings(CastManager& casts, const String& file)
{
    FuzzMiniGameInfo info;
    MiniGameInfo::PlatformProxy* proxy = info.GetPlatformProxy();
    proxy->SetName("MiniGameInfo_pc");
    Cast* cast = casts.GetOrCreateCast("MiniGame/Settings", 1);
    cast->SetFileName(file);
    cast->CreateMember(&info, 1);
    cast->CreateMember(proxy, 1);
    LoadQuietly(cast);
    casts.RemoveCast(cast);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > kFuzzInputLimit)
        return 0;
    static CastFuzzFile file;
    const String path = file.Write(data + 1, size - 1);
    auto* casts = new CastManager();
    CastManager::SetInstance(casts);
    if ((data[0] & 1) == 0)
        ReadScenes(*casts, path);
    else
        ReadSettings(*casts, path);
    delete casts;
    CastManager::SetInstance(nullptr);
    return 0;
}
