// Reads arbitrary bytes as a character's data file, the way a character loads its shared settings:
// CharacterData::LoadCast creates the cast with its two members and reads the file into them. Whatever
// the file says, reading must neither crash nor reach outside its buffers, and releasing the cast must
// leave no cast and no registered instance behind. A member of a class nobody registered is a fatal
// error of the data by design; the fatal-error callback throws here, so the run goes on, and the read
// that never ended counts no cast user.
#include "data/files/FileSystem.h"
#include "data/serialization/CastManager.h"
#include "foundation/diagnostics/FatalError.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzRenderDevice.h"
#include "render/shaders/ShaderManager.h"
#include "render/textures/TextureManager.h"
#include "world/characters/CharacterData.h"
#include "world/characters/ChinWagData.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{
constexpr const char* kFuzzModel = "[FUZZCHAR]/Fuzz/Fuzz.gr2";

struct CharacterDataFatalError
{
};

[[noreturn]] void ThrowCharacterDataFatalError(const char*)
{
    throw CharacterDataFatalError();
}

// The device, the managers a blob shadow's settings need and the folder behind "[FUZZCHAR]".
class CharacterDataFuzzWorld
{
public:
    CharacterDataFuzzWorld()
        : m_device(64), m_path(std::filesystem::temp_directory_path() / ("velmora_character_fuzz_" + std::to_string(getpid())))
    {
        TextureManager::SetInstance(&m_textures);
        m_shaders = std::make_unique<ShaderManager>();
        ShaderManager::SetInstance(m_shaders.get());
        std::filesystem::create_directories(m_path / "Fuzz");
        FileSystem::GetInstance()->AddShortcut("[FUZZCHAR]", String(m_path.string().c_str()));
        SetFatalErrorCallback(ThrowCharacterDataFatalError);
    }
    ~CharacterDataFuzzWorld() { std::filesystem::remove_all(m_path); }
    CharacterDataFuzzWorld(const CharacterDataFuzzWorld&) = delete;
    CharacterDataFuzzWorld& operator=(const CharacterDataFuzzWorld&) = delete;

    void WriteDataFile(const std::uint8_t* data, std::size_t size) const
    {
        std::ofstream(m_path / "Fuzz" / "FuzzDefault.xml", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

private:
    FuzzRenderDevice m_device;
    TextureManager m_textures;
    std::unique_ptr<ShaderManager> m_shaders;
    std::filesystem::path m_path;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kFuzzInputLimit)
        return 0;
    static CharacterDataFuzzWorld world;
    world.WriteDataFile(data, size);
    auto* casts = new CastManager();
    CastManager::SetInstance(casts);
    CharacterData* character = CharacterData::Acquire(kFuzzModel, "Default");
    bool read = true;
    try
    {
        character->LoadCast();
        float sum = character->GetChinWagData()->GetIntensity() + character->GetChinWagData()->GetSpeed();
        static_cast<void>(sum);
    }
    catch (const CharacterDataFatalError&)
    {
        read = false;
    }
    if (read)
    {
        character->ReleaseCast();
        FuzzCheck(casts->FindCast(character->GetCastName()) == nullptr);
    }
    // A fatal error counts no user, so no release removes the half-read cast: the cast manager takes it,
    // before the instance deletes the members it still lists.
    delete casts;
    CastManager::SetInstance(nullptr);
    character->Release();
    FuzzCheck(CharacterData::Find(kFuzzModel, "Default") == nullptr);
    return 0;
}
