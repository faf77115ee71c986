// Reads arbitrary bytes as an audience definition, with the sample crowd's locator, spectator, clip and
// sound files beside it, and runs a frame of the audience that it builds: loading, seating, cheering,
// crowd sounds and the pre-render. Whatever the definition says, nothing reaches outside its buffers,
// and destroying the audience leaves none of its casts behind.
#include "audio/engine/SoundEngine.h"
#include "data/files/FileSystem.h"
#include "data/serialization/CastManager.h"
#include "foundation/core/RandomGenerator.h"
#include "fuzz/FuzzRenderDevice.h"
#include "models/gr2/Gr2ConversionTables.h"
#include "models/gr2/Gr2Startup.h"
#include "models/modelfile/Gr2LookupTables.h"
#include "platform/sndlib/SndlibStandIn.h"
#include "render/shaders/MatrixStack.h"
#include "render/shaders/ShaderManager.h"
#include "render/textures/TextureManager.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/StageData.h"
#include "world/stage/Audience.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
constexpr std::size_t kMaximumAudienceDefinitionBytes = 1u << 14;

// The device, the managers and the sample crowd's files behind "[PP]" and "[CHAR_BASE]"; the definition
// lies at "[FUZZ]/Audience.xml".
class AudienceFuzzWorld
{
public:
    AudienceFuzzWorld()
        : m_device(64), m_path(std::filesystem::temp_directory_path() / ("velmora_audience_fuzz_" + std::to_string(getpid())))
    {
        TextureManager::SetInstance(&m_textures);
        ShaderManager::SetInstance(&m_shaders);
        MatrixStack::SetInstance(&m_matrices);
        InitializeGr2();
        Gr2Conversion::FillTables(m_tables);
        m_tables.Install();
        SndlibStandIn::Restore();
        SoundEngine::GetInstance()->Initialize(SoundEngine::DRIVER_SNDLIB, 1);
        WriteStageData(SampleFolder(m_path.string()));
        FileSystem& files = *FileSystem::GetInstance();
        files.AddShortcut("[PP]", String((m_path / "DvdPc").string().c_str()));
        files.AddShortcut("[CHAR_BASE]", "[PP]/Common/Characters");
        files.AddShortcut("[FUZZ]", String(m_path.string().c_str()));
    }
    ~AudienceFuzzWorld() { std::filesystem::remove_all(m_path); }
    AudienceFuzzWorld(const AudienceFuzzWorld&) = delete;
    AudienceFuzzWorld& operator=(const AudienceFuzzWorld&) = delete;

    void WriteDefinition(const std::uint8_t* data, std::size_t size) const
    {
        std::ofstream(m_path / "Audience.xml", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

private:
    FuzzRenderDevice m_device;
    TextureManager m_textures;
    ShaderManager m_shaders;
    MatrixStack m_matrices;
    Gr2LookupTables m_tables;
    std::filesystem::path m_path;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaximumAudienceDefinitionBytes)
        return 0;
    static AudienceFuzzWorld world;
    world.WriteDefinition(data, size);
    g_randomGenerator->SetSeed(static_cast<std::uint32_t>(size));
    auto* casts = new CastManager();
    CastManager::SetInstance(casts);
    {
        Audience audience;
        audience.SetDefinition("[FUZZ]/Audience.xml");
        audience.Load();
        audience.StartCheering(1.0f, 0.5f);
        audience.PlaySound("clap_med", 1.0f);
        for (int frame = 0; frame < 4; ++frame)
            audience.Update(0.25f);
        audience.Prerender();
        audience.StopSounds(true);
    }
    if (casts->FindCast("Audience") != nullptr)
        __builtin_trap();
    delete casts;
    CastManager::SetInstance(nullptr);
    return 0;
}
