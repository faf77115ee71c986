// The voice apparatus's tables and its choice of lines; the queue is in VoiceApparatusQueue.cpp.
#include "audio/voice/VoiceApparatus.h"

#include "audio/engine/SoundEngine.h"
#include "audio/music/MusicManager.h"
#include "audio/voice/SpeakingCharacter.h"
#include "audio/voice/VoiceApparatusSettings.h"
#include "audio/voice/VoiceOverPlayer.h"
#include "audio/voice/VoiceOverWorld.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/diagnostics/Transcript.h"
#include "foundation/text/PathUtil.h"

namespace
{
constexpr float kPercent = 100.0f;
// Where a player character's own recordings of the player lines lie, one folder per character id.
constexpr const char* kCharacterVoiceFolder = "[CP]/MiniGames/Common/VoiceOvers/";
constexpr const char* kMissingDescription = "Couldn't find Voice-Over description %s!";
constexpr const char* kNoFittingLine =
    "None of the voice-overs %s is for PVP mode and/or matches the gender required!";

bool FitsGender(const VoiceOverVariant& variant, bool female)
{
    switch (variant.gender)
    {
    case VoiceOverVariant::GENDER_MALE:
        return !female;
    case VoiceOverVariant::GENDER_FEMALE:
        return female;
    default:
        return true;
    }
}

bool IsOptionalName(std::int32_t nameKind)
{
    return nameKind == VoiceOverVariant::NAME_OPTIONAL || nameKind == VoiceOverVariant::NAME_OPTIONAL_SHORT;
}

bool IsFullName(std::int32_t nameKind)
{
    return nameKind == VoiceOverVariant::NAME_OPTIONAL || nameKind == VoiceOverVariant::NAME_ALWAYS;
}

// The optional name is spoken by chance.
bool DrawName()
{
    return g_randomGenerator->GetFloat() < VoiceApparatusSettings::Get().namePropability / kPercent;
}
} // namespace

VoiceApparatus::VoiceApparatus() = default;

VoiceApparatus::~VoiceApparatus()
{
    ClearQueue();
    for (ActiveVoiceOver& active : m_active)
        SoundEngine::GetInstance()->ReleaseControl(&active.control);
    m_active.clear();
    // Without a table there is no rotation to keep, and the saved one stays as it is.
    if (!m_nextVariant.empty())
        VoiceOverWorld::Current().StoreIndexList(m_nextVariant);
    MusicManager::GetInstance()->SetVoiceOverDucking(false);
}

void VoiceApparatus::SetSpeakers(SpeakingCharacter* defaultSpeaker, VoiceOverPlayer* player0, VoiceOverPlayer* player1)
{
    m_defaultSpeaker = defaultSpeaker;
    m_players[0] = player0;
    m_players[1] = player1;
}

void VoiceApparatus::SetNamePrefixes(const String& namePrefix, const String& shortNamePrefix)
{
    m_tables.SetNamePrefixes(namePrefix, shortNamePrefix);
}

bool VoiceApparatus::LoadVoiceOvers(const String& tablePath, const String& folder, bool merge)
{
    // A merge gives every description its counter before it reads, whether the table can be read or not.
    if (merge)
        m_nextVariant.resize(VOICE_OVER_ID_COUNT, 0);
    const bool read = m_tables.Load(tablePath, folder, merge);
    if (!read)
    {
        // A voice-over table that cannot be read is a problem with the game's data, and such problems
        // reach standard error even with logging off.
        LogDataProblem("VoiceApparatus::LoadVoiceOvers: Could not read the voice-over table '%s'!", tablePath.GetCString());
        if (merge)
            return false;
    }
    // A fresh load keeps room for every description even when its table cannot be read: an emptied list
    // would be stored back over the saved rotation when the apparatus goes, and every description would
    // start its rotation again in the next session.
    if (!merge)
        m_nextVariant.assign(VOICE_OVER_ID_COUNT, 0);
    VoiceOverWorld::Current().RestoreIndexList(m_nextVariant);
    return read;
}

std::uint32_t VoiceApparatus::GetNextVariant(VoiceOverId id) const
{
    const auto index = static_cast<std::size_t>(id);
    return IsVoiceOverDescription(id) && index < m_nextVariant.size() ? m_nextVariant[index] : 0;
}

void VoiceApparatus::PlayVoiceOver(VoiceOverId id, float delay, std::int32_t player)
{
    if (!IsKnown(id))
        return;
    // The placeholder of a description without lines needs no player, so it keeps the scene's pause also
    // for a side that has none.
    const bool described = !m_tables.GetDescription(id).empty();
    if (described && !HasPlayer(id, player))
        return;
    // This headless build has no speaker: the line it would play goes to the run's transcript (Transcript.h).
    Transcript::Record("voice %s %d", GetVoiceOverName(id), player);
    if (!described)
    {
        QueuePlaceholder(id, kMissingDescription, delay);
        return;
    }
    const Addressee addressee = MakeAddressee(*m_players[player]);
    const VoiceOverVariant* variant = ChooseVariant(id, addressee);
    if (variant == nullptr)
        QueuePlaceholder(id, kNoFittingLine, delay);
    else
        QueueLine(id, *variant, addressee, delay);
}

void VoiceApparatus::ClearAndPlayVoiceOver(VoiceOverId id, float delay, std::int32_t player)
{
    ClearQueue();
    PlayVoiceOver(id, delay, player);
}

void VoiceApparatus::PlayVoiceOverFile(const String& file, float delay)
{
    QueueVoiceOver(VoiceOverId::ByFile, m_defaultSpeaker, file, String(), delay);
}

// An id outside the descriptions would read past the tables and the rotation counters: a caller's fault,
// refused with a log line before anything is queued.
bool VoiceApparatus::IsKnown(VoiceOverId id) const
{
    if (IsVoiceOverDescription(id))
        return true;
    Log("VoiceApparatus::PlayVoiceOver: There is no voice-over %d, ignored.", static_cast<std::int32_t>(id));
    return false;
}

// A side without a player leaves no one to choose a line for (the choice reads the player's name, gender
// and character): a caller's fault, refused with a log line before anything is queued.
bool VoiceApparatus::HasPlayer(VoiceOverId id, std::int32_t player) const
{
    if (player < 0 || player >= SIDES || m_players[player] == nullptr)
    {
        Log("VoiceApparatus::PlayVoiceOver: No player %d for %s, ignored.", player, GetVoiceOverName(id));
        return false;
    }
    return true;
}

VoiceApparatus::Addressee VoiceApparatus::MakeAddressee(const VoiceOverPlayer& player) const
{
    SpeakingCharacter* character = VoiceOverPlayer::GetActiveCharacter(player);
    const bool host =
        character != nullptr && character->GetCharacterId() == VoiceOverWorld::Current().GetTamoCharacterId();
    return Addressee{player.GetNameNumber() - 1, player.IsFemale(), character, host};
}

// The next fitting variant in turn; every variant looked at moves the rotation on.
const VoiceOverVariant* VoiceApparatus::ChooseVariant(VoiceOverId id, const Addressee& addressee)
{
    const VoiceOverDescription& description = m_tables.GetDescription(id);
    const auto count = static_cast<std::uint32_t>(description.size());
    const std::int32_t mode = addressee.host ? VoiceOverVariant::MODE_HOST : VoiceOverVariant::MODE_NOT_HOST;
    std::uint32_t& counter = m_nextVariant[static_cast<std::size_t>(id)];
    counter %= count;
    for (std::uint32_t examined = 0; examined < count; ++examined)
    {
        const VoiceOverVariant& variant = description[counter];
        counter = (counter + 1) % count;
        if ((variant.mode == VoiceOverVariant::MODE_ANY || variant.mode == mode) &&
            FitsGender(variant, addressee.female))
            return &variant;
    }
    return nullptr;
}

// The variant, then its further parts up to the one that ends the line; parts for the other gender are
// left out. Only the first item queued waits for the delay.
void VoiceApparatus::QueueLine(VoiceOverId id, const VoiceOverVariant& variant, const Addressee& addressee, float delay)
{
    float offset = delay;
    QueueElement(id, variant, addressee, offset);
    if (variant.link == VoiceOverVariant::NO_LINK)
        return;
    const std::vector<VoiceOverVariant>& parts = m_tables.GetParts();
    for (auto part = static_cast<std::size_t>(variant.link); part < parts.size(); ++part)
    {
        if (FitsGender(parts[part], addressee.female))
            QueueElement(id, parts[part], addressee, offset);
        if (parts[part].link == VoiceOverVariant::NO_LINK)
            break;
    }
}

void VoiceApparatus::QueueElement(VoiceOverId id, const VoiceOverVariant& element, const Addressee& addressee,
                                  float& offset)
{
    QueueName(id, element, addressee, offset);
    const bool playerSpeaks = element.speakerKind != VoiceOverVariant::SPEAKER_DEFAULT;
    // A player's line in a player character's own voice.
    String file = element.file;
    if (playerSpeaks && element.mode == VoiceOverVariant::MODE_NOT_HOST)
    {
        const String character = addressee.character != nullptr ? addressee.character->GetCharacterId() : String();
        file = String(kCharacterVoiceFolder) + character + String("/") + PathUtil::GetFileName(element.file);
    }
    QueueVoiceOver(id, playerSpeaks ? addressee.character : m_defaultSpeaker, file, element.text, offset);
    offset = 0.0f;
}

void VoiceApparatus::QueueName(VoiceOverId id, const VoiceOverVariant& element, const Addressee& addressee,
                               float& offset)
{
    const std::int32_t kind = element.nameKind;
    if (kind == VoiceOverVariant::NAME_NONE || (IsOptionalName(kind) && !DrawName()))
        return;
    const std::vector<VoiceOverVariant>& names = IsFullName(kind) ? m_tables.GetNames() : m_tables.GetShortNames();
    if (addressee.nameIndex < 0 || static_cast<std::size_t>(addressee.nameIndex) >= names.size())
        return;
    const VoiceOverVariant& name = names[static_cast<std::size_t>(addressee.nameIndex)];
    SpeakingCharacter* speaker =
        name.speakerKind != VoiceOverVariant::SPEAKER_DEFAULT ? addressee.character : m_defaultSpeaker;
    QueueVoiceOver(id, speaker, name.file, name.text, offset);
    offset = 0.0f;
}

void VoiceApparatus::QueuePlaceholder(VoiceOverId id, const char* format, float delay)
{
    QueueVoiceOver(id, m_defaultSpeaker, String(), String::Format(format, GetVoiceOverName(id)), delay);
}
