// The spot-the-difference game's rules without the game: the mark distance, the row reading, the
// computer's mark and the settings table.
#include "data/files/File.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "foundation/core/RandomGenerator.h"
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/quiz/fehlerbilder/FehlerbilderMiniGameInfo.h"
#include "minigames/quiz/fehlerbilder/FehlerbilderRound.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/data/serialization/RecordingSerializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Checks the free functions behind the game and its settings object directly, with no game
// running. The table-driven tests feed points or table cells to one function and compare the
// result, so a new edge case is one more row. The computer's mark is drawn from the shared
// g_randomGenerator, so those tests seed it first and stay repeatable. The last test follows the
// settings from their declared layout through an XML file into the numbers of a QuizAi.
TEST(FehlerbilderRulesTest, AMarkCountsWithinThirtyFiveWholePixels)
{
    struct Case
    {
        Vector2i solution;
        Vector2i mark;
        bool correct;
    };
    // The limit itself is already wrong: 34 counts, 35 does not. The last two rows guard the
    // arithmetic: INT32_MAX - INT32_MIN is 4294967295, which would wrap to -1 in 32 bits and make
    // the farthest mark look one pixel away.
    const Case cases[] = {
        {{100, 100}, {100, 100}, true},
        {{100, 100}, {134, 100}, true},   // 34
        {{100, 100}, {135, 100}, false},  // 35
        {{100, 100}, {100, 65}, false},   // 35 upwards
        {{100, 100}, {124, 124}, true},   // 33.9, truncated 33
        {{100, 100}, {125, 125}, false},  // 35.4, truncated 35
        {{100, 100}, {121, 127}, true},   // 34.2, truncated 34
        {{0, 0}, {-20, -20}, true},       // outside the picture still by distance
        {{0, 0}, {INT32_MIN, INT32_MAX}, false},
        {{INT32_MAX, 0}, {INT32_MIN, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsFehlerbilderMarkCorrect(c.solution, c.mark), c.correct)
            << c.solution.x << "," << c.solution.y << " -> " << c.mark.x << "," << c.mark.y;
}

TEST(FehlerbilderRulesTest, ThePictureDifficultyIsReadExactly)
{
    // Only the three exact upper-case words are recognised. Other case, a stray blank, an empty
    // cell and a null pointer fall back to 1, the same value as MEDIUM.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"EASY", 0}, {"HARD", 2}, {"MEDIUM", 1}, {"easy", 1}, {"Hard", 1}, {" EASY", 1}, {"EASY ", 1}, {"", 1}, {nullptr, 1},
    };
    for (const auto& [cell, difficulty] : cases)
        EXPECT_EQ(FehlerbilderPictureDifficulty(cell), difficulty) << (cell != nullptr ? cell : "(none)");
}

TEST(FehlerbilderRulesTest, TableCoordinatesAreScaledByIntegerDivision)
{
    // The result is cell x 480 / 1024, cut towards zero: 100 gives 46.875 and so 46, and -100
    // gives -46 rather than -47. Text without a number reads as 0. The oversized cell is held at
    // 2147483647, and its expected value is split into quotient and remainder because the direct
    // product would overflow: 2097151 x 480 + 479 = 1006632959.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"0", 0}, {"1", 0}, {"3", 1}, {"100", 46}, {"512", 240}, {"1023", 479}, {"1024", 480}, {"-100", -46},
        {"", 0}, {"abc", 0}, {"99999999999", 2147483647 / 1024 * 480 + (2147483647 % 1024) * 480 / 1024},
    };
    for (const auto& [cell, coordinate] : cases)
        EXPECT_EQ(FehlerbilderMarkCoordinate(cell), coordinate) << cell;
}

TEST(FehlerbilderRulesTest, TheSecondPictureReplacesTheFirstFehler)
{
    EXPECT_EQ(std::string(FehlerbilderSecondPicture(String("GartenFEHLER01.png")).GetCString()), "GartenFEHLERF01.png");
    // Replacing each occurrence would give FEHLERF_FEHLERF.png here.
    EXPECT_EQ(std::string(FehlerbilderSecondPicture(String("FEHLER_FEHLER.png")).GetCString()), "FEHLERF_FEHLER.png");
    // A name without the upper-case marker comes back unchanged, and the search is case-sensitive.
    EXPECT_EQ(std::string(FehlerbilderSecondPicture(String("Hafenblick.png")).GetCString()), "Hafenblick.png");
    EXPECT_EQ(std::string(FehlerbilderSecondPicture(String("fehler.png")).GetCString()), "fehler.png");
}

TEST(FehlerbilderRulesTest, TheComputerMarksTheSolutionOnAHitAndFarAwayOtherwise)
{
    g_randomGenerator->SetSeed(99);
    // Opposite corners, the centre and a point near the left edge: a miss must find room inside
    // the 480 x 240 picture wherever the solution lies.
    const Vector2i solutions[] = {{0, 0}, {479, 239}, {240, 120}, {30, 200}};
    for (const Vector2i& solution : solutions)
    {
        EXPECT_EQ(ChooseFehlerbilderAiMark(solution, 100, *g_randomGenerator), solution);
        // A single miss could land well by luck, so each solution gets 200. A miss has to satisfy
        // both rules at once: too far away to count as correct, yet still inside the picture.
        for (int draw = 0; draw < 200; ++draw)
        {
            const Vector2i mark = ChooseFehlerbilderAiMark(solution, 0, *g_randomGenerator);
            ASSERT_FALSE(IsFehlerbilderMarkCorrect(solution, mark)) << mark.x << "," << mark.y;
            ASSERT_TRUE(mark.x >= 0 && mark.x < 480 && mark.y >= 0 && mark.y < 240) << mark.x << "," << mark.y;
        }
    }
    // About the hit rate: 70 of 100 marks on the solution.
    std::int32_t hits = 0;
    for (int draw = 0; draw < 1000; ++draw)
        hits += ChooseFehlerbilderAiMark({240, 120}, 70, *g_randomGenerator) == Vector2i(240, 120) ? 1 : 0;
    // The spread of 1000 draws at 70 percent is about 14.5, so 60 leaves roughly four times that.
    EXPECT_NEAR(hits, 700, 60);
}

TEST(FehlerbilderRulesTest, TheComputerDrawsItsMarkAcrossFirstThenDown)
{
    // Seed 1 gives 41, 18467, 6334: the roll 41 misses a hit chance of 41 and hits one of 42; a miss
    // then takes x from 18467 (18467 / 32768 x 480 = 270.5) and y from 6334 (6334 / 32768 x 240 = 46.4).
    const Vector2i solution(400, 200);
    g_randomGenerator->SetSeed(1);
    EXPECT_EQ(ChooseFehlerbilderAiMark(solution, 41, *g_randomGenerator), Vector2i(270, 46));
    // The miss above used up three numbers, so the seed is set again to make the next roll 41 as
    // well. The roll must be below the chance to hit.
    g_randomGenerator->SetSeed(1);
    EXPECT_EQ(ChooseFehlerbilderAiMark(solution, 42, *g_randomGenerator), solution);
}

TEST(FehlerbilderRulesTest, SettingsAreGroupedByPictureAndStoredByKindOpponentAndPicture)
{
    FehlerbilderMiniGameInfo info;
    RecordingSerializer recording;
    info.Serialize(recording);
    std::vector<std::string> sections;
    std::size_t values = 0;
    // Each declared number counts once, whichever section it is in; the section names are checked
    // separately from the raw calls.
    for (const std::string& call : recording.Declarations())
    {
        if (call.rfind("S32 ", 0) == 0 || call.rfind("F32 ", 0) == 0)
            ++values;
    }
    for (const std::string& call : recording.calls)
        if (call.rfind("Begin ", 0) == 0 && call.find("Pictures") != std::string::npos)
            sections.push_back(call);
    EXPECT_EQ(sections, (std::vector<std::string>{"Begin Easy Pictures", "Begin Medium Pictures", "Begin Hard Pictures"}));
    // 45 is 5 kinds x 3 opponents x 3 picture difficulties.
    EXPECT_EQ(values, 2u + 45u + 2u) << "the base's two times, the 45 table values and the game's two times";

    TemporaryFolder folder;
    // The file names only two table values and one time, so the checks below can also show that
    // whatever it leaves out keeps its default.
    folder.WriteFile("Settings.xml", "<Root><Section id=\"MiniGameInfo\"><Section id=\"Hard Pictures\">"
                                     "<Int32 id=\"Easy Hit-Rate\" val=\"11\"/><Int32 id=\"Medium No Answer Chance\" val=\"22\"/>"
                                     "</Section><Float id=\"Player Timer Delay\" val=\"3\"/></Section></Root>");
    File file(String((folder / "Settings.xml").c_str()), 1);
    XmlSerializerToObject reader(file, 0);
    SerializeObject(reader, info);
    // The index is kind x 9 + opponent x 3 + picture, here 18 + 0 + 2 = 20. The file groups by
    // picture while the array groups by kind, so a mix-up of the two orders would put the 11
    // elsewhere.
    EXPECT_EQ(info.values[2 * 9 + 0 * 3 + 2], 11) << "hit rate, Easy opponent, hard pictures";
    EXPECT_EQ(info.values[4 * 9 + 1 * 3 + 2], 22) << "no-answer chance, Medium opponent, hard pictures";
    // Same kind and opponent, but easy pictures: the value read for hard pictures must not spill
    // over.
    EXPECT_EQ(info.values[2 * 9 + 0 * 3 + 0], 70);
    EXPECT_EQ(info.playerTimerDelay, 3.0f);
    EXPECT_EQ(info.noBuzzTimeout, 30.0f);

    QuizAi ai(QuizAi::DIFFICULTY_EASY);
    // One call fills the numbers of all three opponents, not just those of the difficulty the
    // QuizAi was created with.
    info.ApplyTo(ai, FehlerbilderMiniGameInfo::PICTURE_HARD);
    EXPECT_EQ(ai.GetDifficultySettings(0).hitChance, 11);
    EXPECT_EQ(ai.GetDifficultySettings(1).noAnswerChance, 22);
    EXPECT_EQ(ai.GetDifficultySettings(2).minBuzzTime, 1);
    // Applying another picture difficulty overwrites the earlier numbers: 11 goes back to 70 and
    // 22 to 0.
    info.ApplyTo(ai, FehlerbilderMiniGameInfo::PICTURE_EASY);
    EXPECT_EQ(ai.GetDifficultySettings(0).hitChance, 70);
    EXPECT_EQ(ai.GetDifficultySettings(1).noAnswerChance, 0);
}
