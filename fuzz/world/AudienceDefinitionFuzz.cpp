// Reads arbitrary bytes as an audience definition, with the sample crowd's locator, spectator, clip and
// sound files beside it, and runs a frame of the audience that it builds: loading, seating, cheering,
// crowd sounds and the pre-render. Whatever the definition says, nothing reaches outside its buffers,
// and destroying the audience leaves none of its casts behind.
#include "audio/engine/SoundEngine.h"
#include "audio/music/MusicManager.h"
#include "data/serialization/CastManager.h"
#include "foundation/core/RandomGenerator.h"
#include "fuzz/world/StageFuzzWorld.h"
#include "models/gr2/Gr2ConversionTables.h"
#include "models/gr2/Gr2Startup.h"
#include "platform/sndlib/SndlibStandIn.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/StageData.h"
#include "world/stage/Audience.h"

#include <cstddef>
#include <cstdint>

namespace
{
constexpr std::size_t kMaximumAudienceDefinitionBytes = 1u << 14;

// The sample crowd's files behind "[PP]" and "[CHAR_BASE]", the model runtime, the sound engine on the
// stand-in sound library and the music manager that ducks the crowd, published as the application does;
// the definition lies at "[FUZZ]/Audience.xml".
class AudienceFuzzWorld : public StageFuzzWorld
{
public:
    AudienceFuzzWorld() : StageFuzzWorld("audience")
    {
        InitializeGr2();
        Gr2Conversion::InitTables();
        SndlibStandIn::Restore();
        SoundEngine::GetInstance()->Initialize(SoundEngine::DRIVER_SNDLIB, 1);
        WriteStageData(SampleFolder(GetPath().string()));
        FileSystem& files = *FileSystem::GetInstance();
        files.AddShortcut("[PP]", String((GetPath() / "DvdPc").string().c_str()));
        files.AddShortcut("[CHAR_BASE]", "[PP]/Common/Characters");
        MusicManager::SetInstance(&m_music);
    }
    ~AudienceFuzzWorld() { MusicManager::SetInstance(nullptr); }

private:
    MusicManager m_music;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaximumAudienceDefinitionBytes)
        return 0;
    static AudienceFuzzWorld world;
    world.WriteInput("Audience.xml", data, size);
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
