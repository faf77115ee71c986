// Feeds arbitrary bytes to the voice apparatus as a voice-over table: loaded fresh, then merged over
// itself. Every line's link must point into the parts list; then each description is asked for both
// players (a man and a woman, the first with a name) and the queue runs a few frames on the silent
// sound driver. Rows may name the fuzz folder's recording "line" ("[FZ]/line.wav").
#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "audio/voice/VoiceOverPlayer.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/audio/SoundFuzzFolder.h"

#include <cstddef>
#include <cstdint>

namespace
{
constexpr std::int32_t kFrames = 4;
constexpr float kFrameTime = 0.5f;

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
    static SoundFuzzFolder folder("voice", {{"line.wav", {11025, 1}, 100}}, VoiceApparatus::VOICE_CHANNEL);
    // The voice-overs duck the music through the music manager the application publishes at start-up;
    // the run has one for its whole life.
    static MusicManager music;
    MusicManager::SetInstance(&music);
    if (size > kFuzzInputLimit)
        return 0;
    const String table(folder.WriteTable("Table.csv", data, size).c_str());

    Player man(1, false);
    Player woman(0, true);
    VoiceApparatus voice;
    voice.SetSpeakers(nullptr, &man, &woman);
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
