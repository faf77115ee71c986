/*
 * Holds the game's saved state: the player profiles, the voice-over ids, named statistics and
 * usage counters. Profile accessors take SaveDataLock, look up the active profile through Active()
 * and fall back to a default, a scratch record or no action when none is chosen. Serialize walks
 * the whole state under that lock, in both directions, and Validate brings the numbers of the
 * profiles back into range and counts its corrections. Settings only reach the sound engine and
 * the minigame manager through the two Apply methods, which the caller has to run after changing
 * or choosing a profile.
 */
#include "gameflow/save/ZMK3SaveData.h"

#include "audio/engine/SoundChannel.h"
#include "audio/engine/SoundEngine.h"
#include "data/serialization/Serializer.h"
#include "foundation/core/DateTime.h"
#include "foundation/diagnostics/Log.h"
#include "gameflow/save/SaveLock.h"
#include "minigames/framework/MiniGameManager.h"

#include <cmath>
#include <cstdio>

namespace
{
// Volumes run from 0 to 1. A reset profile starts with these, and a loaded volume that is not a
// number falls back to them.
constexpr float kDefaultSfxVolume = 0.8f;
constexpr float kDefaultVoiceVolume = 0.8f;
constexpr float kDefaultMusicVolume = 0.5f;
// Reset puts this into every line-up place, whereas GetCharacterIndex answers 0 when no profile is
// active.
constexpr std::int32_t kDefaultCharacterIndex = 1;
// The one statistic that SetStatisticInt limits.
constexpr const char* kTotalMoneyWon = "totalMoneyWon";
// Counter passes these to Log as the format with the index as the single argument, so each must
// keep exactly one %d.
constexpr const char* kNameUsageRangeMessage = "Index for player names usage is out of range. (given index: %d)";
constexpr const char* kPlayedRangeMessage = "Index for played number per minigame is out of range. (given index: %d)";

// The values are the ids given to FindChannel, so they have to agree with the ids under which the
// engine's channels were made.
enum SoundChannelId : std::int32_t
{
    kEffectsChannel = 0,
    kVoiceChannel = 1,
    kMusicChannel = 2,
    kSecondEffectsChannel = 3,
};

// Read and swapped without SaveDataLock, hence atomic. It only points at the record; nothing here
// deletes it.
std::atomic<ZMK3SaveData*> g_current{nullptr};

// Clamps a value into [low, high], logging the correction under the label.
std::int32_t ClampLogged(std::int32_t value, std::int32_t low, std::int32_t high, const char* label,
                         std::int32_t profile, std::int32_t& corrections)
{
    // With the range 0 to 2, 7 becomes 2 and -1 becomes 0. The caller must pass a low bound that
    // does not exceed the high one.
    const std::int32_t clamped = value < low ? low : (value > high ? high : value);
    if (clamped != value)
    {
        Log("ZMK3SaveData: profile %d: %s %d out of range, now %d\n", profile, label, value, clamped);
        ++corrections;
    }
    return clamped;
}

// A number outside the range goes to the nearer end, 1.7 to 1 and -0.2 to 0, and infinities follow
// the same path. NaN has no nearer end and takes the fallback.
float ClampVolume(float value, float fallback, const char* label, std::int32_t profile, std::int32_t& corrections)
{
    float clamped = value;
    // NaN fails both comparisons below, so without this test it would pass through unchanged.
    if (std::isnan(value))
        clamped = fallback;
    else if (value < 0.0f)
        clamped = 0.0f;
    else if (value > 1.0f)
        clamped = 1.0f;
    // A replaced NaN is counted as well, because NaN compares unequal to everything, the fallback
    // included.
    if (!(clamped == value))
    {
        Log("ZMK3SaveData: profile %d: %s %f out of range, now %f\n", profile, label, static_cast<double>(value),
            static_cast<double>(clamped));
        ++corrections;
    }
    return clamped;
}

// The application makes the four channels at start-up, before any profile can be applied.
void SetChannelVolume(SoundEngine& engine, std::int32_t id, float volume)
{
    engine.FindChannel(id)->SetVolume(volume);
}
} // namespace

// Profile

void ZMK3SaveData::Profile::Reset()
{
    // SetProfileInUse and ResetProfile rely on this to leave nothing of the former player behind,
    // so a field added to Profile needs a line here too.
    inUse = false;
    for (auto& mode : playerNameIndex)
        for (auto& team : mode)
            team.fill(0);
    for (auto& mode : characterIndex)
        for (auto& team : mode)
            team.fill(kDefaultCharacterIndex);
    for (auto& mode : outfitIndex)
        for (auto& team : mode)
            team.fill(0);
    lastPlayedDate = "";
    soundVolumeSfx = kDefaultSfxVolume;
    soundVolumeVoice = kDefaultVoiceVolume;
    soundVolumeMusic = kDefaultMusicVolume;
    gameDifficulty = MiniGameManager::DEFAULT_DIFFICULTY;
    firstPersonView = false;
    availableCash = 0;
    quizData.Reset();
    unlockables.Reset();
    for (GameProgressData& progress : gameProgress)
        progress.Reset();
    gameMode = 0;
    sizeOfTeam1 = 0;
    sizeOfTeam2 = 0;
    inUseWithoutShowTeamMode = false;
}

// One routine serves both directions: the serializer either fills the fields or writes them out.
// The section and value names are therefore the layout of the file, and changing one cuts its
// value off from files already written.
void ZMK3SaveData::Profile::Serialize(Serializer& serializer, bool stampDate)
{
    // The longest name is "GameProgressData" with a number: 16 letters, at most 11 characters for
    // the number and the terminator make 28.
    char name[32];
    serializer.BeginSection("ProfileData");
    serializer.Serialize("inUse", inUse);
    // Each line-up place gets its own nested section: the first member of the first team in mode 0
    // lies under ProfileData, GameMode_0, Team_0, Member_0.
    for (std::int32_t mode = 0; mode < SAVED_MODE_COUNT; ++mode)
    {
        std::snprintf(name, sizeof(name), "GameMode_%d", mode);
        serializer.BeginSection(name);
        for (std::int32_t team = 0; team < TEAM_COUNT; ++team)
        {
            std::snprintf(name, sizeof(name), "Team_%d", team);
            serializer.BeginSection(name);
            for (std::int32_t member = 0; member < MEMBER_COUNT; ++member)
            {
                std::snprintf(name, sizeof(name), "Member_%d", member);
                serializer.BeginSection(name);
                serializer.Serialize("playerNameIndex", playerNameIndex[mode][team][member]);
                serializer.Serialize("characterIndex", characterIndex[mode][team][member]);
                serializer.Serialize("outfitIndex", outfitIndex[mode][team][member]);
                serializer.EndSection();
            }
            serializer.EndSection();
        }
        serializer.EndSection();
    }
    // Stamped before the value below is serialized, so that the new date goes into this very save.
    // A load passes false, as the date in the file has to survive it.
    if (stampDate)
    {
        const DateTime today = DateTime::Now();
        // Day 5 and month 3 give "05.03." followed by the year in four digits.
        lastPlayedDate.Printf("%02d.%02d.%04d", today.day, today.month, today.year);
    }
    serializer.Serialize("lastPlayedDate", lastPlayedDate);
    serializer.Serialize("gameMode", gameMode);
    serializer.Serialize("sizeOfTeam1", sizeOfTeam1);
    serializer.Serialize("sizeOfTeam2", sizeOfTeam2);
    serializer.Serialize("gameDifficulty", gameDifficulty);
    serializer.Serialize("inUseWithoutShowTeamMode", inUseWithoutShowTeamMode);
    serializer.EndSection();

    serializer.BeginSection("SoundSettings");
    serializer.Serialize("soundVolumeSfx", soundVolumeSfx);
    serializer.Serialize("soundVolumeVoice", soundVolumeVoice);
    serializer.Serialize("soundVolumeMusic", soundVolumeMusic);
    serializer.EndSection();

    serializer.BeginSection("Cash");
    serializer.Serialize("availableCash", availableCash);
    serializer.EndSection();

    // The nested records choose their own value names; a section around each keeps them apart from
    // those of the profile.
    serializer.BeginSection("QuizData");
    quizData.Serialize(serializer);
    serializer.EndSection();

    serializer.BeginSection("UnlockablesData");
    unlockables.Serialize(serializer);
    serializer.EndSection();

    for (std::int32_t index = 0; index < SAVED_MODE_COUNT; ++index)
    {
        std::snprintf(name, sizeof(name), "GameProgressData%d", index);
        serializer.BeginSection(name);
        gameProgress[static_cast<std::size_t>(index)].Serialize(serializer);
        serializer.EndSection();
    }
}

// Meant for values that came from a file. The number of the profile serves the log lines only; the
// result counts the corrections, 0 meaning that nothing was changed.
std::int32_t ZMK3SaveData::Profile::Validate(std::int32_t number)
{
    std::int32_t corrections = 0;
    for (std::int32_t mode = 0; mode < SAVED_MODE_COUNT; ++mode)
        for (std::int32_t team = 0; team < TEAM_COUNT; ++team)
            for (std::int32_t member = 0; member < MEMBER_COUNT; ++member)
            {
                // References, so that the clamped values land in the line-up arrays themselves.
                std::int32_t& name = playerNameIndex[mode][team][member];
                std::int32_t& character = characterIndex[mode][team][member];
                std::int32_t& outfit = outfitIndex[mode][team][member];
                // The bounds are indexes, hence count minus one: a name index equal to
                // PLAYER_NAME_COUNT is already one too high and becomes the last valid one.
                name = ClampLogged(name, 0, PLAYER_NAME_COUNT - 1, "player name index", number, corrections);
                character = ClampLogged(character, 0, CHARACTER_COUNT - 1, "character index", number, corrections);
                outfit = ClampLogged(outfit, 0, OUTFIT_COUNT - 1, "outfit index", number, corrections);
            }
    gameDifficulty = ClampLogged(gameDifficulty, 0, DIFFICULTY_COUNT - 1, "difficulty", number, corrections);
    soundVolumeSfx = ClampVolume(soundVolumeSfx, kDefaultSfxVolume, "effects volume", number, corrections);
    soundVolumeVoice = ClampVolume(soundVolumeVoice, kDefaultVoiceVolume, "voice volume", number, corrections);
    soundVolumeMusic = ClampVolume(soundVolumeMusic, kDefaultMusicVolume, "music volume", number, corrections);
    // The amount is unsigned, so there is no lower bound to test.
    if (availableCash > MAX_CASH)
    {
        Log("ZMK3SaveData: profile %d: cash %u above the limit, now %u\n", number, availableCash, MAX_CASH);
        availableCash = MAX_CASH;
        ++corrections;
    }
    // The manager must exist before a profile is validated, since its instance is used without a
    // null test. It decides which minigame names are known.
    const MiniGameManager& manager = *MiniGameManager::GetInstance();
    for (std::int32_t record = 0; record < SAVED_MODE_COUNT; ++record)
    {
        GameProgressData& progress = gameProgress[static_cast<std::size_t>(record)];
        for (std::int32_t entry = 0; entry < GameProgressData::ENTRY_COUNT; ++entry)
        {
            const std::int32_t decision = progress.GetDecision(entry);
            // Valid decisions run from OPEN up to 1. A bad one reopens just its own entry and
            // leaves the rest of the record alone.
            if (decision < GameProgressData::OPEN || decision > 1)
            {
                Log("ZMK3SaveData: profile %d: progress %d entry %d: decision %d out of range, now open\n", number,
                    record, entry, decision);
                progress.SetDecision(entry, GameProgressData::OPEN);
                ++corrections;
            }
        }
        // Names come in a second pass because an unknown one costs the whole record, not one
        // entry. A record with two bad decisions and an unknown name adds 3 corrections: two from
        // the pass above and one here.
        for (std::int32_t entry = 0; entry < GameProgressData::ENTRY_COUNT; ++entry)
        {
            const String& name = progress.GetEntry(entry).miniGameName;
            // An empty name is accepted without asking the manager.
            if (!name.IsEmpty() && !manager.HasDescription(name))
            {
                // Logged before the reset, which may clear the string that name refers to.
                Log("ZMK3SaveData: profile %d: progress %d names the unknown minigame '%s'; the record is reset\n",
                    number, record, name.GetCString());
                progress.Reset();
                ++corrections;
                // The reset has dealt with the remaining entries too, so there is nothing left to
                // check in this record.
                break;
            }
        }
    }
    return corrections;
}

// ZMK3SaveData

ZMK3SaveData::ZMK3SaveData()
    : m_playerNamesUsage(PLAYER_NAME_COUNT, 0), m_playedNumberPerMinigame(MINIGAME_COUNT, 0)
{
    // The counter lists already have their full length, filled with 0, so counters can be read and
    // set before any load.
    for (Profile& profile : m_profiles)
        profile.Reset();
}

// The acquire pairs with the exchange in SetCurrent: a thread that sees the new pointer also sees
// everything written to the record before it was published. The result is null until a record has
// been set.
ZMK3SaveData* ZMK3SaveData::GetCurrent()
{
    return g_current.load(std::memory_order_acquire);
}

// Hands back the former pointer, so that the caller can restore it later or dispose of the record;
// passing null leaves no current record.
ZMK3SaveData* ZMK3SaveData::SetCurrent(ZMK3SaveData* data)
{
    return g_current.exchange(data, std::memory_order_acq_rel);
}

// No profile is active after ClearActiveProfile (the profile screen, before a choice): indexing the four
// profiles by -1 would read and write before them, so the accessors then read defaults and write nothing.
ZMK3SaveData::Profile* ZMK3SaveData::Active()
{
    if (m_activeProfile < 0 || m_activeProfile >= PROFILE_COUNT)
        return nullptr;
    return &m_profiles[static_cast<std::size_t>(m_activeProfile)];
}

// The cast only lets both versions share one range test; the result is const again, so a const
// method cannot change the profile through it.
const ZMK3SaveData::Profile* ZMK3SaveData::Active() const
{
    return const_cast<ZMK3SaveData*>(this)->Active();
}

// Of the four profiles, 0 to 3 can be chosen and 4 is ignored, which leaves the former choice in
// force. The choice alone changes neither volumes nor difficulty: ApplySoundSettings and
// ApplyGameSettings need calls of their own.
void ZMK3SaveData::SetActiveProfile(std::int32_t profile)
{
    const SaveLock hold(SaveDataLock());
    // The active profile stays one of the four or none: callers index the profile lists by it.
    if (profile >= NO_PROFILE && profile < PROFILE_COUNT)
        m_activeProfile = profile;
}

std::int32_t ZMK3SaveData::GetActiveProfile() const
{
    const SaveLock hold(SaveDataLock());
    return m_activeProfile;
}

void ZMK3SaveData::ClearActiveProfile()
{
    SetActiveProfile(NO_PROFILE);
}

bool ZMK3SaveData::IsProfileInUse() const
{
    const SaveLock hold(SaveDataLock());
    const Profile* profile = Active();
    return profile != nullptr && profile->inUse;
}

// Giving up a profile wipes it, so that the next player starts from the defaults; taking one into
// use leaves its contents as they are. Without an active profile nothing happens.
void ZMK3SaveData::SetProfileInUse(bool inUse)
{
    const SaveLock hold(SaveDataLock());
    Profile* profile = Active();
    if (profile == nullptr)
        return;
    if (!inUse)
        profile->Reset();
    profile->inUse = inUse;
}

// The reset also clears inUse, so a caller that goes on with this profile has to call
// SetProfileInUse(true) afterwards.
void ZMK3SaveData::ResetProfile()
{
    const SaveLock hold(SaveDataLock());
    if (Profile* profile = Active())
        profile->Reset();
}

// Returned by value while the lock is held: a reference into the profile could change under the
// caller during a load. Without an active profile the text is empty.
String ZMK3SaveData::GetLastPlayedDate() const
{
    const SaveLock hold(SaveDataLock());
    const Profile* profile = Active();
    return profile != nullptr ? profile->lastPlayedDate : String();
}

// Writes a locked getter and setter for one plain field of Profile. Without an active profile the
// getter gives Type(), that is 0 or false, and the setter drops the value. A field of a class type
// or one with a limit, such as the cash, has methods written out by hand instead.
#define ZMK3_PROFILE_VALUE(Type, Getter, Setter, field)                                                            \
    Type ZMK3SaveData::Getter() const                                                                              \
    {                                                                                                              \
        const SaveLock hold(SaveDataLock());                                                                       \
        const Profile* profile = Active();                                                                         \
        return profile != nullptr ? profile->field : Type();                                                       \
    }                                                                                                              \
    void ZMK3SaveData::Setter(Type value)                                                                          \
    {                                                                                                              \
        const SaveLock hold(SaveDataLock());                                                                       \
        if (Profile* profile = Active())                                                                           \
            profile->field = value;                                                                                \
    }

ZMK3_PROFILE_VALUE(std::int32_t, GetGameMode, SetGameMode, gameMode)
ZMK3_PROFILE_VALUE(std::int32_t, GetSizeOfTeam1, SetSizeOfTeam1, sizeOfTeam1)
ZMK3_PROFILE_VALUE(std::int32_t, GetSizeOfTeam2, SetSizeOfTeam2, sizeOfTeam2)
ZMK3_PROFILE_VALUE(bool, IsInUseWithoutShowTeamMode, SetInUseWithoutShowTeamMode, inUseWithoutShowTeamMode)
#undef ZMK3_PROFILE_VALUE

const std::int32_t* ZMK3SaveData::Slot(const Profile::LineUp& lineUp, std::int32_t mode, std::int32_t team,
                                       std::int32_t member)
{
    // Line-up indexes come from the menus' screens: one outside the blocks would read or write past them.
    if (mode < 0 || mode >= SAVED_MODE_COUNT || team < 0 || team >= TEAM_COUNT || member < 0 || member >= MEMBER_COUNT)
        return nullptr;
    // The order is mode, team, member, the same as the nesting of sections in Profile::Serialize.
    return &lineUp[static_cast<std::size_t>(mode)][static_cast<std::size_t>(team)][static_cast<std::size_t>(member)];
}

// The member pointer names the line-up without needing a profile yet; it is applied only once the
// lock is held and the active profile is known. The generated setters therefore take no lock
// themselves.
void ZMK3SaveData::SetSlot(Profile::LineUp Profile::*lineUp, std::int32_t value, std::int32_t mode, std::int32_t team,
                           std::int32_t member)
{
    const SaveLock hold(SaveDataLock());
    Profile* profile = Active();
    if (profile == nullptr)
        return;
    // Slot takes and returns const so that the getters can share it. Casting it away is allowed
    // here, as the line-up belongs to a profile reached through a non-const pointer. A place
    // outside the line-up gives null and the value is dropped.
    if (const std::int32_t* slot = Slot(profile->*lineUp, mode, team, member))
        *const_cast<std::int32_t*>(slot) = value;
}

// Writes the getter and setter of one line-up. The getter gives 0 without an active profile and
// for a place outside the line-up, so a caller cannot tell these cases from a stored index 0.
#define ZMK3_LINE_UP_VALUE(Getter, Setter, field)                                                                  \
    std::int32_t ZMK3SaveData::Getter(std::int32_t mode, std::int32_t team, std::int32_t member) const           \
    {                                                                                                              \
        const SaveLock hold(SaveDataLock());                                                                       \
        const Profile* profile = Active();                                                                         \
        const std::int32_t* slot = profile != nullptr ? Slot(profile->field, mode, team, member) : nullptr;       \
        return slot != nullptr ? *slot : 0;                                                                        \
    }                                                                                                              \
    void ZMK3SaveData::Setter(std::int32_t value, std::int32_t mode, std::int32_t team, std::int32_t member)      \
    {                                                                                                              \
        SetSlot(&Profile::field, value, mode, team, member);                                                       \
    }

ZMK3_LINE_UP_VALUE(GetPlayerNameIndex, SetPlayerNameIndex, playerNameIndex)
ZMK3_LINE_UP_VALUE(GetCharacterIndex, SetCharacterIndex, characterIndex)
ZMK3_LINE_UP_VALUE(GetOutfitIndex, SetOutfitIndex, outfitIndex)
#undef ZMK3_LINE_UP_VALUE

void ZMK3SaveData::SetSoundVolumes(float voice, float music, float sfx)
{
    // Mind the order of the arguments: voice, music, effects. All three are floats, so a mix-up
    // compiles. The channels keep their volumes until ApplySoundSettings runs.
    const SaveLock hold(SaveDataLock());
    Profile* profile = Active();
    if (profile == nullptr)
        return;
    profile->soundVolumeVoice = voice;
    profile->soundVolumeMusic = music;
    profile->soundVolumeSfx = sfx;
}

// Without an active profile the answer is 0, not the 0.8 of a fresh profile.
float ZMK3SaveData::GetSoundVolumeSfx() const
{
    const SaveLock hold(SaveDataLock());
    const Profile* profile = Active();
    return profile != nullptr ? profile->soundVolumeSfx : 0.0f;
}

float ZMK3SaveData::GetSoundVolumeVoice() const
{
    const SaveLock hold(SaveDataLock());
    const Profile* profile = Active();
    return profile != nullptr ? profile->soundVolumeVoice : 0.0f;
}

// Like the other two volumes 0 without an active profile, where a fresh one has 0.5.
float ZMK3SaveData::GetSoundVolumeMusic() const
{
    const SaveLock hold(SaveDataLock());
    const Profile* profile = Active();
    return profile != nullptr ? profile->soundVolumeMusic : 0.0f;
}

// The lock stays held across the engine calls, so the volumes set here belong to one state of the
// profile even if another thread is waiting to change or load it. Without an active profile the
// channels keep what they have.
void ZMK3SaveData::ApplySoundSettings() const
{
    const SaveLock hold(SaveDataLock());
    const Profile* profile = Active();
    if (profile == nullptr)
        return;
    SoundEngine& engine = *SoundEngine::GetInstance();
    SetChannelVolume(engine, kEffectsChannel, profile->soundVolumeSfx);
    SetChannelVolume(engine, kVoiceChannel, profile->soundVolumeVoice);
    SetChannelVolume(engine, kMusicChannel, profile->soundVolumeMusic);
    // Both effects channels follow the single effects setting; leaving this one out would keep
    // part of the effects at the old volume.
    SetChannelVolume(engine, kSecondEffectsChannel, profile->soundVolumeSfx);
}

// Only stores the two settings; ApplyGameSettings hands them to the minigame manager.
void ZMK3SaveData::SetGameSettings(std::int32_t difficulty, bool firstPersonView)
{
    const SaveLock hold(SaveDataLock());
    Profile* profile = Active();
    if (profile == nullptr)
        return;
    profile->gameDifficulty = difficulty;
    profile->firstPersonView = firstPersonView;
}

std::int32_t ZMK3SaveData::GetGameDifficulty() const
{
    const SaveLock hold(SaveDataLock());
    const Profile* profile = Active();
    // Falls back to the difficulty a reset profile has, rather than to 0 as the plain getters do.
    return profile != nullptr ? profile->gameDifficulty : MiniGameManager::DEFAULT_DIFFICULTY;
}

bool ZMK3SaveData::IsFirstPersonView() const
{
    const SaveLock hold(SaveDataLock());
    const Profile* profile = Active();
    return profile != nullptr && profile->firstPersonView;
}

// The counterpart of ApplySoundSettings for the minigame manager. Without an active profile the
// manager keeps its current difficulty and view.
void ZMK3SaveData::ApplyGameSettings() const
{
    const SaveLock hold(SaveDataLock());
    const Profile* profile = Active();
    if (profile == nullptr)
        return;
    MiniGameManager& manager = *MiniGameManager::GetInstance();
    manager.SetDifficulty(profile->gameDifficulty);
    manager.SetFirstPersonView(profile->firstPersonView);
}

std::uint32_t ZMK3SaveData::GetAvailableCash() const
{
    const SaveLock hold(SaveDataLock());
    const Profile* profile = Active();
    return profile != nullptr ? profile->availableCash : 0;
}

// An amount above the limit is lowered, not refused. The value is unsigned, so a caller must
// compare before it subtracts: 100 minus 150 would wrap to 4294967246 and be stored as the limit.
void ZMK3SaveData::SetAvailableCash(std::uint32_t value)
{
    const SaveLock hold(SaveDataLock());
    if (Profile* profile = Active())
        profile->availableCash = value > MAX_CASH ? MAX_CASH : value;
}

// The reference is always usable. Without an active profile it leads to the scratch record, which
// Serialize does not write, so changes to it are lost. A reference kept across SetActiveProfile
// still leads to the former profile and has to be fetched again.
QuizData& ZMK3SaveData::GetQuizData()
{
    const SaveLock hold(SaveDataLock());
    Profile* profile = Active();
    if (profile != nullptr)
        return profile->quizData;
    // Reset at each call, so that nothing an earlier caller wrote into the scratch record shows up
    // as this caller's data.
    m_scratch.quizData.Reset();
    return m_scratch.quizData;
}

// Falls back like GetQuizData. The reset also rebuilds the variation records, so the scratch
// record answers as a fresh profile would.
UnlockablesData& ZMK3SaveData::GetUnlockables()
{
    const SaveLock hold(SaveDataLock());
    Profile* profile = Active();
    if (profile != nullptr)
        return profile->unlockables;
    m_scratch.unlockables.Reset();
    return m_scratch.unlockables;
}

// An index outside the saved modes is treated like a missing profile and leads to the scratch
// record.
GameProgressData& ZMK3SaveData::GetGameProgress(std::int32_t index)
{
    const SaveLock hold(SaveDataLock());
    Profile* profile = Active();
    if (profile != nullptr && index >= 0 && index < SAVED_MODE_COUNT)
        return profile->gameProgress[static_cast<std::size_t>(index)];
    // One scratch record serves whatever index was asked for.
    m_scratch.gameProgress[0].Reset();
    return m_scratch.gameProgress[0];
}

std::int32_t ZMK3SaveData::GetStatisticInt(const String& name) const
{
    const SaveLock hold(SaveDataLock());
    // Looked up with find because indexing the map would add an entry for each unknown name asked
    // for, and that entry would be saved.
    const auto found = m_statistics.find(name);
    return found != m_statistics.end() ? found->second.intValue : 0;
}

// The int, float and text of a name are separate fields: a value stored with SetStatisticInt is
// not converted for this getter.
float ZMK3SaveData::GetStatisticFloat(const String& name) const
{
    const SaveLock hold(SaveDataLock());
    const auto found = m_statistics.find(name);
    return found != m_statistics.end() ? found->second.floatValue : 0.0f;
}

String ZMK3SaveData::GetStatisticString(const String& name) const
{
    const SaveLock hold(SaveDataLock());
    const auto found = m_statistics.find(name);
    return found != m_statistics.end() ? found->second.text : String();
}

void ZMK3SaveData::SetStatisticInt(const String& name, std::int32_t value)
{
    const SaveLock hold(SaveDataLock());
    // The limit is cast to a signed type for a signed comparison. Compared as unsigned, -1 would
    // turn into 4294967295 and be raised to the limit.
    if (name == String(kTotalMoneyWon) && value > static_cast<std::int32_t>(MAX_CASH))
        value = static_cast<std::int32_t>(MAX_CASH);
    // Indexing creates the entry at the first use of a name and leaves the other two fields as
    // they are.
    m_statistics[name].intValue = value;
}

void ZMK3SaveData::SetStatisticFloat(const String& name, float value)
{
    const SaveLock hold(SaveDataLock());
    m_statistics[name].floatValue = value;
}

void ZMK3SaveData::SetStatisticString(const String& name, const String& text)
{
    const SaveLock hold(SaveDataLock());
    m_statistics[name].text = text;
}

// Counts names, not values: one with both an int and a text counts once.
std::size_t ZMK3SaveData::GetStatisticCount() const
{
    const SaveLock hold(SaveDataLock());
    return m_statistics.size();
}

// Measures the index against the current length of the list, which a load takes from the file. The
// pointer leads into the vector, so it may only be used while the caller holds the lock: a load
// can resize the list.
std::int32_t* ZMK3SaveData::Counter(std::vector<std::int32_t>& counters, std::int32_t index, const char* message)
{
    if (index < 0 || index >= static_cast<std::int32_t>(counters.size()))
    {
        Log(message, index);
        return nullptr;
    }
    return &counters[static_cast<std::size_t>(index)];
}

std::int32_t ZMK3SaveData::GetPlayerNameUsage(std::int32_t index) const
{
    const SaveLock hold(SaveDataLock());
    const std::int32_t* counter =
        Counter(const_cast<std::vector<std::int32_t>&>(m_playerNamesUsage), index, kNameUsageRangeMessage);
    return counter != nullptr ? *counter : 0;
}

void ZMK3SaveData::SetPlayerNameUsage(std::int32_t index, std::int32_t value)
{
    const SaveLock hold(SaveDataLock());
    // An index outside the list is logged and the value dropped; the list does not grow.
    if (std::int32_t* counter = Counter(m_playerNamesUsage, index, kNameUsageRangeMessage))
        *counter = value;
}

std::int32_t ZMK3SaveData::GetPlayedCount(std::int32_t index) const
{
    const SaveLock hold(SaveDataLock());
    // The same lookup as for the name usage, with a message of its own so that the log tells which
    // list was asked.
    const std::int32_t* counter =
        Counter(const_cast<std::vector<std::int32_t>&>(m_playedNumberPerMinigame), index, kPlayedRangeMessage);
    return counter != nullptr ? *counter : 0;
}

void ZMK3SaveData::SetPlayedCount(std::int32_t index, std::int32_t value)
{
    const SaveLock hold(SaveDataLock());
    if (std::int32_t* counter = Counter(m_playedNumberPerMinigame, index, kPlayedRangeMessage))
        *counter = value;
}

void ZMK3SaveData::SetVoiceOverIds(const std::vector<std::uint32_t>& ids)
{
    const SaveLock hold(SaveDataLock());
    m_voiceOverIds = ids;
}

// A copy, so that the caller can walk the ids after the lock is released, even while a load
// replaces the stored ones.
std::vector<std::uint32_t> ZMK3SaveData::GetVoiceOverIds() const
{
    const SaveLock hold(SaveDataLock());
    return m_voiceOverIds;
}

// Overwrites the front of the caller's list and never changes its length. With five entries
// requested and three stored, the first three are replaced and the last two stay as they were;
// stored ids beyond the requested length are ignored.
void ZMK3SaveData::RestoreIndexList(std::vector<std::uint32_t>& list) const
{
    const SaveLock hold(SaveDataLock());
    // A mismatch is only logged; the part that both lists have is still copied.
    if (list.size() != m_voiceOverIds.size())
        Log("Size of saved indices and requested indices do not match, skipping rest. (requested: %d, stored: %d)",
            static_cast<std::int32_t>(list.size()), static_cast<std::int32_t>(m_voiceOverIds.size()));
    const std::size_t count = list.size() < m_voiceOverIds.size() ? list.size() : m_voiceOverIds.size();
    for (std::size_t index = 0; index < count; ++index)
        list[index] = m_voiceOverIds[index];
}

// The lock spans the whole pass, so that a save shows one state of the data and no accessor sees a
// half-filled one. Loaded values are not checked here; Validate is a separate call.
void ZMK3SaveData::Serialize(Serializer& serializer)
{
    const SaveLock hold(SaveDataLock());
    char name[16];
    for (std::int32_t index = 0; index < PROFILE_COUNT; ++index)
    {
        std::snprintf(name, sizeof(name), "Profile%1u", static_cast<unsigned>(index));
        serializer.BeginSection(name);
        // Only the active profile is stamped, and only when writing. With none active the index is
        // -1, matches no profile, and the dates stay untouched.
        m_profiles[static_cast<std::size_t>(index)].Serialize(serializer,
                                                              !serializer.IsReading() && index == m_activeProfile);
        serializer.EndSection();
    }
    // What follows is shared by the profiles and therefore lies outside their sections.
    SerializeList(serializer, "VoiceOverIds", "ID_", m_voiceOverIds);
    SerializeStatistics(serializer);
    SerializeList(serializer, "PlayerNamesUsage", "NAME_", m_playerNamesUsage);
    SerializeList(serializer, "PlayedNumberPerMinigame", "MINIGAME_", m_playedNumberPerMinigame);
}

// Handles both directions in one pass. When writing, the count starts as the length of the list;
// when reading, the serializer replaces it with the one in the file. The prefix and the position
// form the value names, such as ID_0 and ID_1.
template <typename Value>
void ZMK3SaveData::SerializeList(Serializer& serializer, const char* section, const char* prefix,
                                 std::vector<Value>& values)
{
    serializer.BeginSection(section);
    std::uint32_t count = static_cast<std::uint32_t>(values.size());
    serializer.Serialize("Count", count);
    // A damaged count must not reach resize: 4294967295 values of four bytes would ask for about
    // 17 GB.
    if (count > MAX_LIST_VALUES)
    {
        Log("ZMK3SaveData: %u values of %s cannot fit a save file; keeping %u\n", count, section, MAX_LIST_VALUES);
        count = MAX_LIST_VALUES;
    }
    // Makes room for the values about to be read: added elements start at 0 and surplus ones are
    // dropped. When writing a list within the limit this changes nothing.
    values.resize(count, 0);
    char name[32];
    for (std::uint32_t index = 0; index < count; ++index)
    {
        std::snprintf(name, sizeof(name), "%s%u", prefix, index);
        serializer.Serialize(name, values[index]);
    }
    serializer.EndSection();
}

// Shared by reading and writing so that the names agree. Reading fills the name and entry passed
// in, writing takes them from there.
void ZMK3SaveData::SerializeStatistic(Serializer& serializer, std::uint32_t index, String& name, Statistic& entry)
{
    char section[24];
    std::snprintf(section, sizeof(section), "Stat_%u", index);
    serializer.BeginSection(section);
    serializer.Serialize("Name", name);
    serializer.Serialize("Int", entry.intValue);
    serializer.Serialize("Flt", entry.floatValue);
    serializer.Serialize("Str", entry.text);
    serializer.EndSection();
}

// The directions are split because a map cannot be filled in place: its keys are const and its
// entries do not exist before they are read.
void ZMK3SaveData::SerializeStatistics(Serializer& serializer)
{
    serializer.BeginSection("Statistics");
    if (!serializer.IsReading())
    {
        std::uint32_t index = 0;
        for (auto& [key, entry] : m_statistics)
        {
            // The serializer takes a String it may write to, so it gets a copy of the const key.
            String statName = key;
            SerializeStatistic(serializer, index++, statName, entry);
        }
        std::uint32_t count = index;
        // Written after the loop, when index holds the number of entries: three statistics become
        // Stat_0 to Stat_2 with a count of 3.
        serializer.Serialize("Count", count);
        serializer.EndSection();
        return;
    }
    // Names that the file lacks must not survive from the data held before the load.
    m_statistics.clear();
    // Starts at 0, so that no entry is read if the serializer leaves the count unset.
    std::uint32_t count = 0;
    serializer.Serialize("Count", count);
    // Bounds the loop below when the count in the file is damaged.
    if (count > MAX_STATISTICS)
    {
        Log("ZMK3SaveData: %u statistics cannot fit a save file; reading %u\n", count, MAX_STATISTICS);
        count = MAX_STATISTICS;
    }
    for (std::uint32_t index = 0; index < count; ++index)
    {
        // Made anew for each entry, so that a value missing from one cannot be inherited from the
        // entry before it.
        String statName;
        Statistic entry;
        SerializeStatistic(serializer, index, statName, entry);
        // If a name occurs twice in the file, the later entry replaces the earlier one as a whole.
        m_statistics[statName] = entry;
    }
    serializer.EndSection();
}

// Checks every profile, whether in use or not, and returns the sum of their corrections. The
// lists, counters and statistics are not part of it.
std::int32_t ZMK3SaveData::Validate()
{
    const SaveLock hold(SaveDataLock());
    std::int32_t corrections = 0;
    for (std::int32_t index = 0; index < PROFILE_COUNT; ++index)
        corrections += m_profiles[static_cast<std::size_t>(index)].Validate(index);
    return corrections;
}
