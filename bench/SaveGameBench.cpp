// The save file's three costs, each against a reference doing the same work plainly in the same run:
// - serializing full save data (four profiles in use, 200 statistics, 25 quiz entries) into the image,
//   against writing the same sections and values straight from plain fields with the binary-XML writer;
// - loading that image (header check and body read), against reading the same body straight into plain
//   fields with the binary-XML reader;
// - the crash-safe write of the image (temporary file, sync, backup, rename), against overwriting the
//   file in place.
#include "bench/AlternatingTurns.h"
#include "data/files/File.h"
#include "data/serialization/BinXmlSerializerFromObject.h"
#include "data/serialization/BinXmlSerializerToObject.h"
#include "foundation/memory/Memory.h"
#include "gameflow/save/SaveFileWriter.h"
#include "minigames/framework/MiniGameManager.h"
#include "platform/windows/FileApi.h"
#include "tests/gameflow/SaveTestSupport.h"
#include "tests/support/minigames/MiniGameManagerOnDevice.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The body's fields as plain values, with every name formatted once.
struct PlainProfile
{
    bool inUse = true;
    // Three blocks of 16 values: player name indices from 0, character indices from 16 and outfit
    // indices from 32. Each block has one slot for each of 2 game modes, 2 teams and 4 members.
    std::array<std::int32_t, 48> lineUp{};
    String date = "01.02.2026";
    // In order: game mode, size of team 1, size of team 2 and difficulty.
    std::int32_t numbers[4] = {1, 2, 3, 1};
    bool withoutShow = false;
    float volumes[3] = {0.5f, 0.5f, 0.5f};
    std::uint32_t cash = 1000;
    std::vector<String> quizNames;
    // Two values per quiz, the index at 2 * q and the seed at 2 * q + 1, so this vector must be
    // twice as long as quizNames.
    std::vector<std::int32_t> quizValues;
    std::vector<bool> quizAborted;
    // Each of the six categories has room for 26 flags, the largest count in kItemCounts; smaller
    // categories leave the end of their row unused.
    std::array<std::array<bool, 26>, 6> unlocks{};
    std::array<bool, 13> variations{};
    bool tamo = false;
    std::array<bool, 2> progressInUse{};
    std::array<std::array<String, 16>, 2> progressNames;
    std::array<std::array<std::int32_t, 16>, 2> decisions{};
};

struct PlainData
{
    // The profiles start without quiz entries and the statistics start empty. MakePlainData fills
    // them for writing, while the loading benchmark only sizes them before reading.
    std::array<PlainProfile, 4> profiles;
    // WalkPlain takes one name from Names::ids per id, and there are six, so a longer list needs
    // more names there.
    std::vector<std::uint32_t> voiceOverIds = {3, 1, 4, 1, 5, 9};
    // The four statistics vectors run in parallel: one index picks the name, integer, float and
    // text of the same statistic, so they must have equal lengths.
    std::vector<String> statNames;
    std::vector<std::int32_t> statInts;
    std::vector<float> statFloats;
    std::vector<String> statTexts;
    // The lengths 667 here and 25 below are repeated as literals in WalkPlain and in Names; the
    // three places must change together.
    std::vector<std::int32_t> nameUsage = std::vector<std::int32_t>(667, 1);
    std::vector<std::int32_t> played = std::vector<std::int32_t>(25, 2);
};

// Every section and value name in walking order, formatted once.
struct Names
{
    std::vector<std::string> members, quiz, stats, unlockables, variations, progress, ids, nameUsage, played;

    // The sizes are upper bounds for the loops of WalkPlain, which index these vectors without a
    // check: 25 quizzes, 200 statistics and 26 unlockables per category are the most it can walk.
    Names()
    {
        for (int index = 0; index < 4; ++index)
            members.push_back("Member_" + std::to_string(index));
        for (int index = 0; index < 25; ++index)
            quiz.push_back("Quiz" + std::to_string(index));
        for (int index = 0; index < 200; ++index)
            stats.push_back("Stat_" + std::to_string(index));
        for (int index = 0; index < 26; ++index)
            unlockables.push_back("Unlockable_" + std::to_string(index));
        for (int index = 0; index < 13; ++index)
            variations.push_back("Character" + std::to_string(index) + " Variation1");
        // Pads to two digits: index 9 gives "MiniGame_09" and index 10 gives "MiniGame_10".
        for (int index = 0; index < 16; ++index)
            progress.push_back((index < 10 ? "MiniGame_0" : "MiniGame_") + std::to_string(index));
        for (int index = 0; index < 6; ++index)
            ids.push_back("ID_" + std::to_string(index));
        for (int index = 0; index < 667; ++index)
            nameUsage.push_back("NAME_" + std::to_string(index));
        for (int index = 0; index < 25; ++index)
            played.push_back("MINIGAME_" + std::to_string(index));
    }
};

// Unlockables per category, 75 in total. No count may exceed 26, the width of a row in
// PlainProfile::unlocks and the number of unlockable names.
constexpr std::int32_t kItemCounts[6] = {10, 10, 13, 11, 26, 5};
constexpr const char* kProfiles[4] = {"Profile0", "Profile1", "Profile2", "Profile3"};
constexpr const char* kIndexed[4] = {"_0", "_1", "_2", "_3"};

// The body walked straight from the plain fields, in either direction.
void WalkPlain(Serializer& serializer, PlainData& data, const Names& names)
{
    // One walk serves both directions: the writer takes the values out of the fields and the
    // reader stores into them. Sections and values therefore come in the same order either way,
    // and each BeginSection needs its EndSection at the same depth.
    serializer.BeginSection("ZMK3SaveData");
    for (int p = 0; p < 4; ++p)
    {
        PlainProfile& profile = data.profiles[static_cast<std::size_t>(p)];
        serializer.BeginSection(kProfiles[p]);
        serializer.BeginSection("ProfileData");
        serializer.Serialize("inUse", profile.inUse);
        for (int g = 0; g < 2; ++g)
        {
            serializer.BeginSection((std::string("GameMode") + kIndexed[g]).c_str());
            for (int t = 0; t < 2; ++t)
            {
                serializer.BeginSection((std::string("Team") + kIndexed[t]).c_str());
                for (int m = 0; m < 4; ++m)
                {
                    // Numbers the members across modes and teams: mode 1, team 0, member 2 gives
                    // (1 * 2 + 0) * 4 + 2 = 10, so its values are at 10, 26 and 42 in lineUp.
                    const std::size_t slot = static_cast<std::size_t>((g * 2 + t) * 4 + m);
                    serializer.BeginSection(names.members[static_cast<std::size_t>(m)].c_str());
                    serializer.Serialize("playerNameIndex", profile.lineUp[slot]);
                    serializer.Serialize("characterIndex", profile.lineUp[16 + slot]);
                    serializer.Serialize("outfitIndex", profile.lineUp[32 + slot]);
                    serializer.EndSection();
                }
                serializer.EndSection();
            }
            serializer.EndSection();
        }
        serializer.Serialize("lastPlayedDate", profile.date);
        serializer.Serialize("gameMode", profile.numbers[0]);
        serializer.Serialize("sizeOfTeam1", profile.numbers[1]);
        serializer.Serialize("sizeOfTeam2", profile.numbers[2]);
        serializer.Serialize("gameDifficulty", profile.numbers[3]);
        serializer.Serialize("inUseWithoutShowTeamMode", profile.withoutShow);
        serializer.EndSection();
        serializer.BeginSection("SoundSettings");
        serializer.Serialize("soundVolumeSfx", profile.volumes[0]);
        serializer.Serialize("soundVolumeVoice", profile.volumes[1]);
        serializer.Serialize("soundVolumeMusic", profile.volumes[2]);
        serializer.EndSection();
        serializer.BeginSection("Cash");
        serializer.Serialize("availableCash", profile.cash);
        serializer.EndSection();
        serializer.BeginSection("QuizData");
        // The count goes through a local, so a reader has somewhere to store it, but the loop
        // below runs to the vector's own size. When reading, the caller must size the quiz vectors
        // beforehand.
        std::uint32_t quizCount = static_cast<std::uint32_t>(profile.quizNames.size());
        serializer.Serialize("Number of QuizGames", quizCount);
        for (std::size_t q = 0; q < profile.quizNames.size(); ++q)
        {
            // A std::vector<bool> element is a proxy and cannot bind to a bool reference, so the
            // flag goes through a local and is copied back after the section.
            bool aborted = profile.quizAborted[q];
            serializer.BeginSection(names.quiz[q].c_str());
            serializer.Serialize("Name", profile.quizNames[q]);
            serializer.Serialize("ValueIdx", profile.quizValues[2 * q]);
            serializer.Serialize("ValueSeed", profile.quizValues[2 * q + 1]);
            serializer.Serialize("Aborted", aborted);
            serializer.EndSection();
            profile.quizAborted[q] = aborted;
        }
        serializer.EndSection();
        serializer.BeginSection("UnlockablesData");
        for (int c = 0; c < 6; ++c)
        {
            serializer.BeginSection((std::string("UnlockablesCategory") + std::to_string(c)).c_str());
            // Only the category's own count is walked, not the full row of 26.
            for (int i = 0; i < kItemCounts[c]; ++i)
                serializer.Serialize(names.unlockables[static_cast<std::size_t>(i)].c_str(),
                                     profile.unlocks[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)]);
            serializer.EndSection();
        }
        serializer.BeginSection("TextureVariations");
        for (std::size_t v = 0; v < 13; ++v)
            serializer.Serialize(names.variations[v].c_str(), profile.variations[v]);
        serializer.EndSection();
        serializer.BeginSection("Characters");
        serializer.Serialize("isTamoUnlocked", profile.tamo);
        serializer.EndSection();
        serializer.EndSection();
        for (std::size_t r = 0; r < 2; ++r)
        {
            serializer.BeginSection(r == 0 ? "GameProgressData0" : "GameProgressData1");
            serializer.BeginSection("GameProgress");
            serializer.Serialize("inUse", profile.progressInUse[r]);
            for (std::size_t e = 0; e < 16; ++e)
            {
                serializer.BeginSection(names.progress[e].c_str());
                serializer.Serialize("MiniGameName", profile.progressNames[r][e]);
                serializer.Serialize("Decision", profile.decisions[r][e]);
                serializer.EndSection();
            }
            serializer.EndSection();
            serializer.EndSection();
        }
        serializer.EndSection();
    }
    serializer.BeginSection("VoiceOverIds");
    std::uint32_t idCount = static_cast<std::uint32_t>(data.voiceOverIds.size());
    serializer.Serialize("Count", idCount);
    for (std::size_t i = 0; i < data.voiceOverIds.size(); ++i)
        serializer.Serialize(names.ids[i].c_str(), data.voiceOverIds[i]);
    serializer.EndSection();
    serializer.BeginSection("Statistics");
    // The loop is bounded by the size of statNames, since the count is serialized after the
    // entries here, unlike the quiz section where it comes first.
    for (std::size_t s = 0; s < data.statNames.size(); ++s)
    {
        serializer.BeginSection(names.stats[s].c_str());
        serializer.Serialize("Name", data.statNames[s]);
        serializer.Serialize("Int", data.statInts[s]);
        serializer.Serialize("Flt", data.statFloats[s]);
        serializer.Serialize("Str", data.statTexts[s]);
        serializer.EndSection();
    }
    std::uint32_t statCount = static_cast<std::uint32_t>(data.statNames.size());
    serializer.Serialize("Count", statCount);
    serializer.EndSection();
    serializer.BeginSection("PlayerNamesUsage");
    // A local again because the reader overwrites it; the loop keeps to the fixed 667 whatever
    // count was read.
    std::uint32_t nameCount = 667;
    serializer.Serialize("Count", nameCount);
    for (std::size_t i = 0; i < 667; ++i)
        serializer.Serialize(names.nameUsage[i].c_str(), data.nameUsage[i]);
    serializer.EndSection();
    serializer.BeginSection("PlayedNumberPerMinigame");
    std::uint32_t playedCount = 25;
    serializer.Serialize("Count", playedCount);
    for (std::size_t i = 0; i < 25; ++i)
        serializer.Serialize(names.played[i].c_str(), data.played[i]);
    serializer.EndSection();
    serializer.EndSection();
}

PlainData MakePlainData()
{
    PlainData data;
    for (PlainProfile& profile : data.profiles)
        for (int q = 0; q < 25; ++q)
        {
            // The values differ per quiz: quiz 3 becomes "Quiz03MiniGame" with the values 3 and
            // 1003 and is marked aborted, as odd numbers are.
            profile.quizNames.push_back(String::Format("Quiz%02dMiniGame", q));
            profile.quizValues.push_back(q);
            profile.quizValues.push_back(1000 + q);
            profile.quizAborted.push_back(q % 2 == 1);
        }
    for (int s = 0; s < 200; ++s)
    {
        // Statistic 7, for example, is "stat007" with the integer 49, the float 3.5 and an empty
        // text.
        data.statNames.push_back(String::Format("stat%03d", s));
        data.statInts.push_back(s * 7);
        data.statFloats.push_back(static_cast<float>(s) * 0.5f);
        data.statTexts.push_back(String());
    }
    return data;
}

// The manager made as the game makes it, once, before the first run names any minigame.
bool MakeMiniGameManagerOnAnOpenDevice()
{
    // The static initializer runs on the first call only, so later fixtures in the same process
    // reuse the manager. Returning a bool lets the call stand as a member initializer in the
    // fixture.
    static const bool made = [] {
        MakeMiniGameManagerOnStandInDevice();
        return true;
    }();
    return made;
}

// The save system over a scratch folder with full data: four profiles, 200 statistics, 25 quiz entries.
struct SaveBenchFixture
{
    // Before the known games are named to the manager.
    bool managerMade = MakeMiniGameManagerOnAnOpenDevice();
    // Members are constructed in declaration order and destroyed in reverse, so the threading mode
    // is set before the folder, the known games and the data are made, and outlasts them.
    ScopedThreadingMode inlineWork{ThreadingMode::Inline};
    ScratchSaveFolder folder{"bench"};
    KnownSampleMiniGames known;
    ZMK3SaveData data;
    // The plain values and the names are built with the fixture, outside the timed turns.
    PlainData plain = MakePlainData();
    Names names;
    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(SaveFile::BODY_SIZE);

    // The counts 200 and 25 match those in MakePlainData, so both sides handle the same number of
    // statistics and quiz entries.
    SaveBenchFixture() { FillSaveData(data, 200, 25); }

    // Opens the buffer afresh on each call, so a new body overwrites the previous one from the
    // start. The returned position is the length of the body, which the loading benchmark uses to
    // cut off the unused rest.
    std::uint32_t WritePlain()
    {
        File file;
        file.OpenMemory(buffer.data(), SaveFile::BODY_SIZE, false);
        BinXmlSerializerFromObject writer(file);
        WalkPlain(writer, plain, names);
        return file.Tell();
    }
};

void BM_SerializeSaveData(benchmark::State& state)
{
    SaveBenchFixture fixture;
    SaveGame& game = *SaveGame::GetInstance();
    TimeInAlternatingTurns(
        state, "save", "plain", 1.0, [&] { benchmark::DoNotOptimize(game.SerializeIntoImage(fixture.data)); },
        [&] { benchmark::DoNotOptimize(fixture.WritePlain()); });
}
BENCHMARK(BM_SerializeSaveData);

void BM_LoadSaveData(benchmark::State& state)
{
    SaveBenchFixture fixture;
    SaveGame& game = *SaveGame::GetInstance();
    game.SerializeIntoImage(fixture.data);
    // Loading works from a copy of the image, taken after serializing, so the input does not
    // depend on what the save system does with its own buffer during the turns.
    const std::vector<std::uint8_t> image(game.GetImage(), game.GetImage() + SaveFile::FILE_SIZE);
    const std::uint32_t plainLength = fixture.WritePlain();
    std::vector<std::uint8_t> plainBody(fixture.buffer.begin(), fixture.buffer.begin() + plainLength);
    TimeInAlternatingTurns(
        state, "load", "plain", 1.0,
        [&] {
            // The target is constructed inside the turn, as is the plain one below, so both
            // timings include making an empty object and destroying it.
            ZMK3SaveData loaded;
            benchmark::DoNotOptimize(game.LoadFromImage(image.data(), loaded));
        },
        [&] {
            PlainData read;
            // WalkPlain loops over the sizes of these vectors, so left empty they would read no
            // entries. They are sized for 25 quizzes, with 50 values for the index and seed pairs.
            for (PlainProfile& profile : read.profiles)
            {
                profile.quizNames.resize(25);
                profile.quizValues.resize(50);
                profile.quizAborted.resize(25);
            }
            read.statNames.resize(200);
            read.statInts.resize(200);
            read.statFloats.resize(200);
            read.statTexts.resize(200);
            File file;
            file.OpenMemory(plainBody.data(), static_cast<std::uint32_t>(plainBody.size()), false);
            BinXmlSerializerToObject reader(file, Memory::DefaultHeapId);
            WalkPlain(reader, read, fixture.names);
            // The last statistic's integer, 199 * 7 = 1393 in the written data, is used as the
            // visible result of the read.
            benchmark::DoNotOptimize(read.statInts.back());
        });
}
BENCHMARK(BM_LoadSaveData);

void BM_CrashSafeWrite(benchmark::State& state)
{
    SaveBenchFixture fixture;
    SaveGame& game = *SaveGame::GetInstance();
    game.SerializeIntoImage(fixture.data);
    const String folder = String(fixture.folder.Path().c_str()) + "/";
    // The plain file lies in the same scratch folder, so both sides write to the same disk.
    const std::string plainPath = (fixture.folder.Path() / "plain.sav").string();
    TimeInAlternatingTurns(
        state, "safe", "overwrite", 1.0,
        [&] {
            std::uint32_t written = 0;
            benchmark::DoNotOptimize(
                WriteSaveFileSafely(folder, String(SaveFile::FILE_NAME), game.GetImage(), SaveFile::FILE_SIZE, written));
        },
        [&] {
            // OPEN_ALWAYS creates the file on the first turn and opens the existing one afterwards
            // without truncating it. The same number of bytes is written each time, so old content
            // is replaced in place.
            HANDLE file = CreateFileA(plainPath.c_str(), GENERIC_WRITE, 0, OPEN_ALWAYS, 0);
            std::uint32_t written = 0;
            // The zero offset makes the write begin at the start of the file.
            OVERLAPPED at{0, 0};
            WriteFile(file, game.GetImage(), SaveFile::FILE_SIZE, &written, &at);
            CloseHandle(file);
        });
}
// A fixed count keeps the number of disk writes bounded, where the library would otherwise choose
// the iterations from the measured time.
BENCHMARK(BM_CrashSafeWrite)->Iterations(200);
} // namespace
