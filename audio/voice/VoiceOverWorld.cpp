/*
 * Gives the voice-overs default answers for a program without an installed world, and holds the
 * copy rule for saved counters.
 */
#include "audio/voice/VoiceOverWorld.h"

#include "audio/engine/SoundEngine.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/CharacterIdTable.h"

#include <algorithm>

VoiceOverWorld& VoiceOverWorld::Current()
{
    static VoiceOverWorld defaults;
    // Looked up on every call, so a world installed later takes over from the defaults.
    VoiceOverWorld* installed = GetInstance();
    return installed != nullptr ? *installed : defaults;
}

String VoiceOverWorld::GetTamoCharacterId() const
{
    return String(CharacterIdTable::TAMO);
}

String VoiceOverWorld::GetOrvandCharacterId() const
{
    return String(CharacterIdTable::ORVAND);
}

SoundStreamData* VoiceOverWorld::RequestSoundStream(const String& path)
{
    return SoundEngine::GetInstance()->LoadStream(path);
}

void VoiceOverWorld::CopyIndexList(const std::vector<std::uint32_t>& stored, std::vector<std::uint32_t>& requested)
{
    if (stored.size() != requested.size())
        Log("Size of saved indices and requested indices do not match, skipping rest. (requested: %d, stored: %d)",
            static_cast<std::int32_t>(requested.size()), static_cast<std::int32_t>(stored.size()));
    // With 5 stored and 8 requested, the first 5 are overwritten and the last 3 keep their values.
    std::copy_n(stored.begin(), std::min(stored.size(), requested.size()), requested.begin());
}
