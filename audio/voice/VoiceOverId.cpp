/*
 * Maps voice-over ids to names and back through one table generated from the id list, so both
 * directions share its order.
 */
#include "audio/voice/VoiceOverId.h"

#include <cstring>

namespace
{
constexpr const char* kNames[] = {
#define VELMORA_VOICE_OVER_NAME(name) #name,
    VELMORA_VOICE_OVER_IDS(VELMORA_VOICE_OVER_NAME)
#undef VELMORA_VOICE_OVER_NAME
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == VOICE_OVER_ID_COUNT, "one name per description");
} // namespace

const char* GetVoiceOverName(VoiceOverId id)
{
    return IsVoiceOverDescription(id) ? kNames[static_cast<std::int32_t>(id)] : "";
}

VoiceOverId FindVoiceOverId(const char* name)
{
    for (std::int32_t index = 0; index < VOICE_OVER_ID_COUNT; ++index)
    {
        if (std::strcmp(kNames[index], name) == 0)
            return static_cast<VoiceOverId>(index);
    }
    // An unknown name also gives ByFile, which the table reader takes as a row to skip.
    return VoiceOverId::ByFile;
}
