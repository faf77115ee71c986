#include "audio/voice/VoiceApparatusSettings.h"

#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/CastTree.h"
#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHints.h"

namespace
{
constexpr std::int32_t kStatic = 1;
// The index the hints are passed with.
constexpr std::uint8_t kVoiceApparatusSettingsHintIndex = 0;
constexpr float kMinimumPercent = 0.0f;
constexpr float kMaximumPercent = 100.0f;
} // namespace

// Named at once, not only when the file is read: the settings file fills the data set's member of this
// name, and the object enters the data set under its own name before the file is read, so an object of
// no name would never receive the file's values.
VoiceApparatusSettings::VoiceApparatusSettings() : Object(String("VoiceApparatusSettings"))
{
}

VoiceApparatusSettings& VoiceApparatusSettings::Get()
{
    static VoiceApparatusSettings settings;
    return settings;
}

bool VoiceApparatusSettings::Load()
{
    Cast* cast = CastManager::GetInstance()->GetOrCreateCast(DATA_SET, kStatic);
    // Loading again without an unload must not add the one object a second time: the data set would
    // then write the settings twice under one name.
    if (cast->FindMemberByObject(&Get()) == nullptr)
        cast->CreateMember(&Get(), kStatic);
    cast->SetFileName(DATA_SET_FILE);
    return CastTree::Load(cast);
}

void VoiceApparatusSettings::Unload()
{
    CastManager::GetInstance()->RemoveCast(String(DATA_SET));
}

void VoiceApparatusSettings::Serialize(Serializer& serializer)
{
    SerializerHintRange range(kMinimumPercent, kMaximumPercent);
    PassHint(serializer, range, kVoiceApparatusSettingsHintIndex);
    SerializerHintToolTip tooltip(
        "A probability indicating how likely a name will be played before a sentence. [Range 0-100 in percent]");
    PassHint(serializer, tooltip, kVoiceApparatusSettingsHintIndex);
    serializer.Serialize("Name Propability", namePropability);
}
