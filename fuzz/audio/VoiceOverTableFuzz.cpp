// Feeds arbitrary bytes to the voice apparatus as a voice-over table: loaded fresh, then merged over
// itself. Every line's link must point into the parts list; then each description is asked for both
// players (a man and a woman, the first with a name) and the queue runs a few frames on the silent
// sound driver. Rows may name the fuzz folder's recording "line" ("[FZ]/line.wav").
#include "audio/engine/SoundEngine.h"
#include "audio/voice/VoiceApparatus.h"
#include "audio/voice/VoiceOverPlayer.h"
#include "data/files/FileSystem.h"
#include "tools/wavwriter/WavWriter.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
constexpr std::size_t kMaximumTableBytes = 1u << 16;
constexpr std::int32_t kSilentDriver = 0;
constexpr std::int32_t kFrames = 4;
constexpr float kFrameTime = 0.5f;

// The folder behind "[FZ]" with one recording, and the engine with the voice channel.
class FuzzFolder
{
public:
    FuzzFolder()
        : m_path(std::filesystem::temp_directory_path() / ("velmora_voice_fuzz_" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_path);
        WavWriter::WriteFile((m_path / "line.wav").string(), WavWriter::Silence({11025, 1}, 100));
        FileSystem::GetInstance()->AddShortcut("[FZ]", String((m_path.string() + "/").c_str()));
        SoundEngine::GetInstance()->Initialize(kSilentDriver, 1);
        SoundEngine::GetInstance()->CreateChannel(VoiceApparatus::VOICE_CHANNEL);
    }
    ~FuzzFolder() { std::filesystem::remove_all(m_path); }

    std::string TablePath() const { return (m_path / "Table.csv").string(); }

private:
    std::filesystem::path m_path;
};

class Player final : public VoiceOverPlayer
{
public:
    Player(std::int32_t nameNumber, bool female) : m_nameNumber(nameNumber), m_female(female) {}
    std::int32_t GetNameNumber() const override { return m_nameNumber; }
    bool IsFemale() const override { return m_female; }

private:
    std::int32_t m_nameNumber;
    bool m_female;
};

void CheckLinks(const VoiceOverTables& tables)
{
    const auto parts = static_cast<std::int32_t>(tables.GetParts().size());
    for (std::int32_t id = 0; id < VOICE_OVER_ID_COUNT; ++id)
    {
        for (const VoiceOverVariant& variant : tables.GetDescription(static_cast<VoiceOverId>(id)))
        {
            if (variant.link != VoiceOverVariant::NO_LINK && (variant.link < 0 || variant.link > parts))
                __builtin_trap();
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzFolder folder;
    if (size > kMaximumTableBytes)
        return 0;
    std::ofstream(folder.TablePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    Player man(1, false);
    Player woman(0, true);
    VoiceApparatus voice;
    voice.SetSpeakers(nullptr, &man, &woman);
    const String table(folder.TablePath().c_str());
    if (!voice.LoadVoiceOvers(table, "[FZ]", false) || !voice.LoadVoiceOvers(table, "[FZ]/", true))
        __builtin_trap();
    CheckLinks(voice.GetTables());
    for (std::int32_t id = 0; id < VOICE_OVER_ID_COUNT; ++id)
    {
        if (!voice.GetTables().GetDescription(static_cast<VoiceOverId>(id)).empty())
        {
            voice.PlayVoiceOver(static_cast<VoiceOverId>(id), 0.0f, 0);
            voice.PlayVoiceOver(static_cast<VoiceOverId>(id), 0.0f, 1);
        }
    }
    for (std::int32_t frame = 0; frame < kFrames; ++frame)
        voice.Update(kFrameTime);
    return 0;
}
