/*
 * Checks the complete save data object: its defaults, its four profiles, the statistics and
 * counters they share, and the correction of loaded values. Data is filled by a helper or written
 * by hand as a body, read into another object, and compared through the public getters. Profile
 * getters and setters act on whichever profile is active, so the order of SetActiveProfile calls
 * decides what a check looks at. Log checks depend on order too, since captured messages add up
 * while the capture lives.
 */
#include "audio/engine/SoundChannel.h"
#include "audio/engine/SoundEngine.h"
#include "minigames/framework/MiniGameManager.h"
#include "platform/windows/ManualClock.h"
#include "tests/gameflow/SaveBodyFixture.h"
#include "tests/gameflow/SaveTestSupport.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Compares two objects through their getters, profile by profile and then for the data outside the
// profiles. It switches the active profile of both objects, which is why they are not const, and
// leaves profile 0 active; a caller that needs another one must select it again. The first-person
// view is left out because it is not stored.
void ExpectSameData(ZMK3SaveData& a, ZMK3SaveData& b)
{
    for (std::int32_t profile = 0; profile < ZMK3SaveData::PROFILE_COUNT; ++profile)
    {
        SCOPED_TRACE(profile);
        a.SetActiveProfile(profile);
        b.SetActiveProfile(profile);
        EXPECT_EQ(a.IsProfileInUse(), b.IsProfileInUse());
        for (std::int32_t mode = 0; mode < 2; ++mode)
            for (std::int32_t team = 0; team < 2; ++team)
                for (std::int32_t member = 0; member < 4; ++member)
                {
                    EXPECT_EQ(a.GetPlayerNameIndex(mode, team, member), b.GetPlayerNameIndex(mode, team, member));
                    EXPECT_EQ(a.GetCharacterIndex(mode, team, member), b.GetCharacterIndex(mode, team, member));
                    EXPECT_EQ(a.GetOutfitIndex(mode, team, member), b.GetOutfitIndex(mode, team, member));
                }
        EXPECT_STREQ(a.GetLastPlayedDate().GetCString(), b.GetLastPlayedDate().GetCString());
        EXPECT_EQ(a.GetGameMode(), b.GetGameMode());
        EXPECT_EQ(a.GetSizeOfTeam1(), b.GetSizeOfTeam1());
        EXPECT_EQ(a.GetSizeOfTeam2(), b.GetSizeOfTeam2());
        EXPECT_EQ(a.IsInUseWithoutShowTeamMode(), b.IsInUseWithoutShowTeamMode());
        // Exact comparison is intended: a volume has to come back from the body unchanged, not
        // just close.
        EXPECT_EQ(a.GetSoundVolumeSfx(), b.GetSoundVolumeSfx());
        EXPECT_EQ(a.GetSoundVolumeVoice(), b.GetSoundVolumeVoice());
        EXPECT_EQ(a.GetSoundVolumeMusic(), b.GetSoundVolumeMusic());
        EXPECT_EQ(a.GetGameDifficulty(), b.GetGameDifficulty());
        EXPECT_EQ(a.GetAvailableCash(), b.GetAvailableCash());
        EXPECT_EQ(a.GetQuizData().GetEntryCount(), b.GetQuizData().GetEntryCount());
        // The entry count above covers all quiz entries, while the values are sampled from one.
        // Data without that entry compares equal through the neutral values.
        EXPECT_EQ(a.GetQuizData().GetValueSeed("Quiz01MiniGame"), b.GetQuizData().GetValueSeed("Quiz01MiniGame"));
        EXPECT_EQ(a.GetQuizData().IsAborted("Quiz01MiniGame"), b.GetQuizData().IsAborted("Quiz01MiniGame"));
        for (std::int32_t category = 0; category < UnlockablesInfo::CATEGORY_COUNT; ++category)
            for (std::int32_t item = 0; item < UnlockablesInfo::GetItemCount(category); ++item)
                EXPECT_EQ(a.GetUnlockables().IsUnlocked(category, item), b.GetUnlockables().IsUnlocked(category, item));
        EXPECT_EQ(a.GetUnlockables().IsTamoUnlocked(), b.GetUnlockables().IsTamoUnlocked());
        for (std::int32_t record = 0; record < 2; ++record)
        {
            EXPECT_EQ(a.GetGameProgress(record).IsInUse(), b.GetGameProgress(record).IsInUse());
            for (std::int32_t entry = 0; entry < GameProgressData::ENTRY_COUNT; ++entry)
            {
                EXPECT_STREQ(a.GetGameProgress(record).GetEntry(entry).miniGameName.GetCString(),
                             b.GetGameProgress(record).GetEntry(entry).miniGameName.GetCString());
                EXPECT_EQ(a.GetGameProgress(record).GetDecision(entry), b.GetGameProgress(record).GetDecision(entry));
            }
        }
    }
    // Everything below is held once for the whole object, whatever profile is active.
    a.SetActiveProfile(0);
    b.SetActiveProfile(0);
    EXPECT_EQ(a.GetVoiceOverIds(), b.GetVoiceOverIds());
    EXPECT_EQ(a.GetStatisticCount(), b.GetStatisticCount());
    EXPECT_EQ(a.GetStatisticInt("stat010"), b.GetStatisticInt("stat010"));
    EXPECT_EQ(a.GetStatisticFloat("stat011"), b.GetStatisticFloat("stat011"));
    EXPECT_STREQ(a.GetStatisticString("stat000").GetCString(), b.GetStatisticString("stat000").GetCString());
    for (std::int32_t index = 0; index < ZMK3SaveData::PLAYER_NAME_COUNT; ++index)
        EXPECT_EQ(a.GetPlayerNameUsage(index), b.GetPlayerNameUsage(index));
    for (std::int32_t index = 0; index < ZMK3SaveData::MINIGAME_COUNT; ++index)
        EXPECT_EQ(a.GetPlayedCount(index), b.GetPlayedCount(index));
}

// Reads a body whose only section is "PlayerNamesUsage" with the given count and NAME_1 = 3.
void ReadPlayerNamesUsage(ZMK3SaveData& data, std::uint32_t count)
{
    // The names count from 0, so NAME_1 is the second counter. NAME_0 is left out to show what
    // happens to a counter the body lacks.
    const std::vector<std::uint8_t> body = WriteBody([&](Serializer& out) {
        std::uint32_t stated = count;
        std::int32_t second = 3;
        out.BeginSection("Root");
        out.BeginSection("PlayerNamesUsage");
        out.Serialize("Count", stated);
        out.Serialize("NAME_1", second);
        out.EndSection();
        out.EndSection();
    });
    // The reader has to open the same "Root" section the writer opened, as the data itself handles
    // just the sections inside it.
    ReadBody<ZMK3SaveData>(body, data, [](Serializer& in, ZMK3SaveData& target) {
        in.BeginSection("Root");
        target.Serialize(in);
        in.EndSection();
    });
}

// Pins the defaults a new player starts with; validation falls back on the same 0.8 for an
// unusable voice volume.
TEST(ZMK3SaveDataTest, ConstructionResetsFourProfilesWithProfileZeroActive)
{
    ZMK3SaveData data;
    EXPECT_EQ(data.GetActiveProfile(), 0);
    EXPECT_FALSE(data.IsProfileInUse());
    EXPECT_EQ(data.GetCharacterIndex(1, 1, 3), 1);
    EXPECT_EQ(data.GetPlayerNameIndex(0, 0, 0), 0);
    EXPECT_FLOAT_EQ(data.GetSoundVolumeSfx(), 0.8f);
    EXPECT_FLOAT_EQ(data.GetSoundVolumeVoice(), 0.8f);
    EXPECT_FLOAT_EQ(data.GetSoundVolumeMusic(), 0.5f);
    EXPECT_EQ(data.GetGameDifficulty(), 1);
    EXPECT_TRUE(data.GetVoiceOverIds().empty());
    EXPECT_EQ(data.GetStatisticCount(), 0u);
    // 666 and 24 are the last valid indices of the two counter lists, which start with 667 and 25
    // counters.
    EXPECT_EQ(data.GetPlayerNameUsage(666), 0);
    EXPECT_EQ(data.GetPlayedCount(24), 0);
}

// Writing also stamps today's date on the active profile, so the clock is fixed to make the result
// predictable.
TEST(ZMK3SaveDataTest, RoundTripKeepsEveryValueAndStampsTheActiveProfile)
{
    ManualClock clock;
    // The third number is the day of the week (6 for Saturday) and the fourth the day of the
    // month, which gives 07.03.2026.
    clock.SetLocalTime({2026, 3, 6, 7, 12, 0, 0, 0});
    ZMK3SaveData written;
    FillSaveData(written);
    // The stamp goes to the profile active at the time of writing, so this must come before the
    // round trip.
    written.SetActiveProfile(2);
    ZMK3SaveData read;
    RoundTrip(written, read);
    read.SetActiveProfile(2);
    EXPECT_STREQ(read.GetLastPlayedDate().GetCString(), "07.03.2026");
    read.SetActiveProfile(1);
    EXPECT_STREQ(read.GetLastPlayedDate().GetCString(), "") << "only the active profile is stamped";
    EXPECT_FALSE(read.IsFirstPersonView()) << "the view is not stored";
    // The dates match as well, because writing puts the stamp into the written object itself and
    // not just into the body.
    ExpectSameData(written, read);

    // Untouched data must survive too, with its empty lists and unused profiles.
    ZMK3SaveData fresh;
    ZMK3SaveData freshRead;
    RoundTrip(fresh, freshRead);
    ExpectSameData(fresh, freshRead);
}

// One incomplete body shows how each kind of list treats gaps: voice-over ids are filled with 0,
// statistics are replaced as a whole, and counters keep what they had.
TEST(ZMK3SaveDataTest, ReadingHandWrittenBodies)
{
    ZMK3SaveData data;
    // Values set before reading, so that replacing and keeping can be told apart afterwards.
    data.SetStatisticInt("kept", 1);
    data.SetPlayedCount(3, 9);
    const std::vector<std::uint8_t> body = WriteBody([](Serializer& out) {
        // The count promises three ids but only ID_0 follows, so the result is 42, 0, 0.
        std::uint32_t count = 3;
        std::uint32_t first = 42;
        out.BeginSection("Root");
        out.BeginSection("VoiceOverIds");
        out.Serialize("Count", count);
        out.Serialize("ID_0", first);
        out.EndSection();
        out.BeginSection("Statistics");
        for (std::int32_t index = 0; index < 2; ++index)
        {
            // Both entries carry the same name with the values 10 and 11. They end up as one
            // statistic holding 11.
            String name = "dup";
            std::int32_t value = 10 + index;
            out.BeginSection(index == 0 ? "Stat_0" : "Stat_1");
            out.Serialize("Name", name);
            out.Serialize("Int", value);
            out.EndSection();
        }
        // Written after the entries it counts, and still found when reading.
        std::uint32_t stats = 2;
        out.Serialize("Count", stats);
        out.EndSection();
        out.BeginSection("PlayedNumberPerMinigame");
        // More than the 25 counters the list starts with, so reading has to lengthen it.
        std::uint32_t wrongCount = 30;
        std::int32_t played = 5;
        out.Serialize("Count", wrongCount);
        out.Serialize("MINIGAME_1", played);
        out.EndSection();
        out.EndSection();
    });
    CapturedLog log;
    ReadBody<ZMK3SaveData>(body, data, [](Serializer& in, ZMK3SaveData& target) {
        in.BeginSection("Root");
        target.Serialize(in);
        in.EndSection();
    });
    EXPECT_EQ(data.GetVoiceOverIds(), (std::vector<std::uint32_t>{42, 0, 0}));
    EXPECT_EQ(data.GetStatisticCount(), 1u);
    EXPECT_EQ(data.GetStatisticInt("dup"), 11) << "the later duplicate wins";
    EXPECT_EQ(data.GetStatisticInt("kept"), 0) << "reading replaces the statistics";
    EXPECT_EQ(data.GetPlayedCount(1), 5);
    EXPECT_EQ(data.GetPlayedCount(3), 9) << "a missing counter keeps its value";
    EXPECT_EQ(data.GetPlayedCount(29), 0) << "the list grows to the 30 counters of the file";
    // Has to follow the lookup of counter 29, which would have logged a message if the list had
    // stayed at 25.
    EXPECT_FALSE(log.Contains("out of range"));
    EXPECT_FALSE(data.IsProfileInUse()) << "missing profile sections keep their values";
}

// The length in the file wins over the built-in 667, whether it is shorter (2) or longer (700),
// and the next write keeps it.
TEST(ZMK3SaveDataTest, ACounterListTakesTheCountOfTheFileAndWritesItBack)
{
    for (const std::uint32_t fileCount : {2u, 700u})
    {
        SCOPED_TRACE(fileCount);
        ZMK3SaveData data;
        data.SetPlayerNameUsage(0, 7);
        CapturedLog log;
        ReadPlayerNamesUsage(data, fileCount);
        EXPECT_EQ(data.GetPlayerNameUsage(0), 7) << "a missing counter keeps its value";
        EXPECT_EQ(data.GetPlayerNameUsage(1), 3);
        // With 2 counters the last one is NAME_1 itself, so 3; with 700 it is counter 699, which
        // the body lacks, so 0.
        EXPECT_EQ(data.GetPlayerNameUsage(static_cast<std::int32_t>(fileCount) - 1), fileCount == 2 ? 3 : 0);
        EXPECT_FALSE(log.Contains("out of range"));
        // Called for its log message alone: the first index past the new length must be refused.
        // The check that nothing was logged has to come before it.
        data.GetPlayerNameUsage(static_cast<std::int32_t>(fileCount));
        EXPECT_TRUE(log.Contains("out of range"));

        const std::vector<std::uint8_t> written = WriteBody([&](Serializer& out) {
            out.BeginSection("Root");
            data.Serialize(out);
            out.EndSection();
        });
        // Starts at 0, which neither pass expects, so a count that is not found fails the check
        // below.
        std::uint32_t writtenCount = 0;
        ReadBody<std::uint32_t>(written, writtenCount, [](Serializer& in, std::uint32_t& count) {
            in.BeginSection("Root");
            in.BeginSection("PlayerNamesUsage");
            in.Serialize("Count", count);
            in.EndSection();
            in.EndSection();
        });
        EXPECT_EQ(writtenCount, fileCount) << "the next save keeps the length read";
    }
}

// A count from a file is limited before the list grows, so a damaged value cannot demand memory
// for four billion counters.
TEST(ZMK3SaveDataTest, ACounterListNeverGrowsPastWhatASaveFileHolds)
{
    ZMK3SaveData data;
    CapturedLog log;
    ReadPlayerNamesUsage(data, 0xFFFFFFFFu);
    EXPECT_TRUE(log.Contains("cannot fit a save file"));
    // The list stops at MAX_LIST_VALUES entries: the last of them reads 0 without a message, and
    // the next index is out of range.
    const auto last = static_cast<std::int32_t>(ZMK3SaveData::MAX_LIST_VALUES) - 1;
    EXPECT_EQ(data.GetPlayerNameUsage(last), 0);
    EXPECT_FALSE(log.Contains("out of range"));
    data.GetPlayerNameUsage(last + 1);
    EXPECT_TRUE(log.Contains("out of range"));
}

// Covers three cases: a change stays in its profile, taking a profile out of use resets it, and
// without an active profile setters store nothing.
TEST(ZMK3SaveDataTest, ProfileAccessorsActOnTheActiveProfileOnly)
{
    ZMK3SaveData data;
    FillSaveData(data);
    data.SetActiveProfile(1);
    // Cash is capped at 99999999, the largest eight-digit amount.
    data.SetAvailableCash(150000000);
    EXPECT_EQ(data.GetAvailableCash(), 99999999u);
    data.SetProfileInUse(false);
    EXPECT_FALSE(data.IsProfileInUse());
    EXPECT_EQ(data.GetAvailableCash(), 0u);
    // The helper had stored 101 here (100 * 1 + 1), so a 0 proves the reset.
    EXPECT_EQ(data.GetPlayerNameIndex(1, 1, 1), 0);
    EXPECT_FALSE(data.GetUnlockables().IsUnlocked(1, 6));
    EXPECT_FALSE(data.GetGameProgress(0).IsInUse());
    EXPECT_EQ(data.GetQuizData().GetEntryCount(), 0u);
    data.SetActiveProfile(2);
    EXPECT_TRUE(data.IsProfileInUse()) << "the other profiles stay";
    // The helper gives profile 2 the amount 1000 * (2 + 1).
    EXPECT_EQ(data.GetAvailableCash(), 3000u);
    EXPECT_TRUE(data.GetUnlockables().IsUnlocked(1, 6));

    data.ClearActiveProfile();
    data.SetSoundVolumes(0.1f, 0.1f, 0.1f);
    data.SetGameSettings(2, true);
    data.SetAvailableCash(5);
    data.SetPlayerNameIndex(5, 0, 0, 0);
    // Without an active profile the getter still returns a usable record, but a change to it is
    // gone by the next call.
    data.GetQuizData().SetValueIdx("x", 1);
    EXPECT_EQ(data.GetAvailableCash(), 0u);
    EXPECT_EQ(data.GetPlayerNameIndex(0, 0, 0), 0);
    EXPECT_EQ(data.GetQuizData().GetEntryCount(), 0u) << "a scratch record, not stored";
    data.SetActiveProfile(0);
    // Still the helper's value, so the 0.1 set without an active profile did not land in profile
    // 0.
    EXPECT_FLOAT_EQ(data.GetSoundVolumeSfx(), 0.75f);
    EXPECT_EQ(data.GetPlayerNameIndex(0, 0, 5), 0) << "a member outside the team reads neutral";
}

// Stored settings take effect only when applied. The sound engine and the minigame manager are
// shared instances, so the test puts back what it created or switched on.
TEST(ZMK3SaveDataTest, SettingsReachTheSoundChannelsAndTheManager)
{
    SoundEngine& engine = *SoundEngine::GetInstance();
    for (std::int32_t id = 0; id < 4; ++id)
        engine.CreateChannel(id);
    ZMK3SaveData data;
    // The arguments are voice, music and effects, in that order. Channel 1 therefore gets 0.6,
    // channel 2 gets 0.9, and channels 0 and 3 both get the effects volume 0.3.
    data.SetSoundVolumes(0.6f, 0.9f, 0.3f);
    data.ApplySoundSettings();
    EXPECT_FLOAT_EQ(engine.FindChannel(0)->GetVolume(), 0.3f);
    EXPECT_FLOAT_EQ(engine.FindChannel(1)->GetVolume(), 0.6f);
    EXPECT_FLOAT_EQ(engine.FindChannel(2)->GetVolume(), 0.9f);
    EXPECT_FLOAT_EQ(engine.FindChannel(3)->GetVolume(), 0.3f);
    for (std::int32_t id = 3; id >= 0; --id)
        engine.DestroyChannel(id);

    MiniGameManager& manager = *MiniGameManager::GetInstance();
    data.SetGameSettings(2, true);
    data.ApplyGameSettings();
    EXPECT_EQ(manager.GetDifficulty(), 2);
    EXPECT_TRUE(manager.IsFirstPersonView());
    data.ClearActiveProfile();
    data.SetGameSettings(0, false);
    // Differs from the 2 applied before and from the 0 requested just above, so applying either of
    // them would show.
    manager.SetDifficulty(1);
    data.ApplyGameSettings();
    EXPECT_EQ(manager.GetDifficulty(), 1) << "nothing without an active profile";
    manager.SetFirstPersonView(false);
}

// Statistics are created by setters alone, and counters refuse a bad index with a log message
// instead of touching memory outside the list.
TEST(ZMK3SaveDataTest, StatisticsAndCounters)
{
    ZMK3SaveData data;
    EXPECT_EQ(data.GetStatisticInt("never"), 0);
    EXPECT_EQ(data.GetStatisticFloat("never"), 0.0f);
    EXPECT_STREQ(data.GetStatisticString("never").GetCString(), "");
    EXPECT_EQ(data.GetStatisticCount(), 0u) << "lookups create nothing";
    // The cap belongs to this one name; the same amount under another name is stored in full.
    data.SetStatisticInt("totalMoneyWon", 150000000);
    data.SetStatisticInt("lapsOfTheTrain", 150000000);
    EXPECT_EQ(data.GetStatisticInt("totalMoneyWon"), 99999999);
    EXPECT_EQ(data.GetStatisticInt("lapsOfTheTrain"), 150000000);
    data.SetStatisticFloat("lapsOfTheTrain", 2.5f);
    EXPECT_EQ(data.GetStatisticInt("lapsOfTheTrain"), 150000000) << "one entry, two fields";

    CapturedLog log;
    data.SetPlayerNameUsage(667, 1);
    EXPECT_EQ(data.GetPlayerNameUsage(-1), 0);
    data.SetPlayedCount(25, 1);
    EXPECT_EQ(data.GetPlayedCount(-3), 0);
    // Reads and writes both report a bad index, one message per call and in call order.
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"Index for player names usage is out of range. (given index: 667)",
                                        "Index for player names usage is out of range. (given index: -1)",
                                        "Index for played number per minigame is out of range. (given index: 25)",
                                        "Index for played number per minigame is out of range. (given index: -3)"}));
}

// The caller's list keeps its size: the shorter of the two lists decides how many ids are copied.
TEST(ZMK3SaveDataTest, RestoreIndexListCopiesWhatBothListsHold)
{
    ZMK3SaveData data;
    data.SetVoiceOverIds({1, 2, 3});
    std::vector<std::uint32_t> longer(5, 9);
    CapturedLog log;
    data.RestoreIndexList(longer);
    // Three ids are stored, so the last two places keep their 9.
    EXPECT_EQ(longer, (std::vector<std::uint32_t>{1, 2, 3, 9, 9}));
    EXPECT_TRUE(log.Contains("Size of saved indices and requested indices do not match, skipping rest. "
                             "(requested: 5, stored: 3)"));
    EXPECT_FALSE(log.Contains("\n"));
    std::vector<std::uint32_t> shorter(2, 0);
    data.RestoreIndexList(shorter);
    EXPECT_EQ(shorter, (std::vector<std::uint32_t>{1, 2}));
}

// Setters take out-of-range values as they are, as a loaded file could supply them; Validate
// corrects them later and returns how many corrections it made.
TEST(ZMK3SaveDataTest, ValidationBringsLoadedValuesIntoRange)
{
    // Without these descriptions the minigames named by the helper would be unknown, and Validate
    // would reset the progress records that the next check expects to pass.
    const KnownSampleMiniGames known;
    ZMK3SaveData data;
    FillSaveData(data);
    data.SetActiveProfile(0);
    EXPECT_EQ(data.Validate(), 0) << "the program's own values need no correction";

    data.SetGameSettings(7, false);
    data.SetPlayerNameIndex(900, 0, 0, 0);
    data.SetCharacterIndex(-2, 0, 0, 1);
    data.SetOutfitIndex(3, 0, 0, 2);
    // NaN compares false with either limit, so it is replaced by the default instead of being
    // moved to the nearest limit.
    data.SetSoundVolumes(std::numeric_limits<float>::quiet_NaN(), 1.5f, -0.5f);
    data.GetGameProgress(0).SetDecision(3, 5);
    data.SetActiveProfile(1);
    data.GetGameProgress(1).SetInUse(true);
    data.GetGameProgress(1).SetMiniGameName(2, "NoSuchMiniGame");
    // Created after the bad values are set, so the message count at the end covers this Validate
    // call alone.
    CapturedLog log;
    // Profile 0 needs eight corrections (difficulty, name, character, outfit, three volumes, one
    // decision) and profile 1 needs one. Profile 1 is active here, so Validate must look beyond
    // the active profile.
    EXPECT_EQ(data.Validate(), 9);
    EXPECT_FALSE(data.GetGameProgress(1).IsInUse()) << "a record naming an unknown minigame is reset";
    data.SetActiveProfile(0);
    EXPECT_EQ(data.GetGameDifficulty(), 2);
    // Numbers go to the nearest limit: 900 becomes 666, character -2 becomes 0 and outfit 3
    // becomes 2. A bad decision becomes -1 instead, the value for none made.
    EXPECT_EQ(data.GetPlayerNameIndex(0, 0, 0), 666);
    EXPECT_EQ(data.GetCharacterIndex(0, 0, 1), 0);
    EXPECT_EQ(data.GetOutfitIndex(0, 0, 2), 2);
    EXPECT_FLOAT_EQ(data.GetSoundVolumeVoice(), 0.8f) << "not a number becomes the default";
    EXPECT_FLOAT_EQ(data.GetSoundVolumeMusic(), 1.0f);
    EXPECT_FLOAT_EQ(data.GetSoundVolumeSfx(), 0.0f);
    EXPECT_EQ(data.GetGameProgress(0).GetDecision(3), -1);
    EXPECT_TRUE(log.Contains("ZMK3SaveData: profile 0: difficulty 7 out of range, now 2\n"));
    EXPECT_EQ(log.Messages().size(), 9u) << "one line per correction";
}
} // namespace
