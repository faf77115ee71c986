// The buzzer quizzes' opponent settings: the four classes by name, the declared fields in order, missing
// fields and the copy into the opponent while a game runs.
#include "minigames/quiz/common/quizopponent/QuizOpponentMiniGameInfos.h"

#include "data/files/File.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "foundation/core/RandomGenerator.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/quiz/QuizAi.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/data/serialization/RecordingSerializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The names of the values the object declares after the base settings' four.
std::vector<std::string> QuizDeclaredNames(MiniGameInfo& info)
{
    // Serializing into a recorder shows names, values and order as the object declares them,
    // without a file in between.
    RecordingSerializer recording;
    info.Serialize(recording);
    std::vector<std::string> names;
    // rfind with position 0 can match at the very start only, so it serves as a starts-with test.
    // Hints are left out because they describe a value and are not one.
    for (const std::string& line : recording.Declarations())
        if (line.rfind("hint ", 0) != 0)
            names.push_back(line);
    // Relies on the base settings declaring their four values first; with fewer than four names
    // the iterator would run past the end.
    return std::vector<std::string>(names.begin() + 4, names.end());
}

// The opponent's fields, then the class's own last field (none when empty).
std::vector<std::string> QuizExpectedNames(const std::string& last)
{
    std::vector<std::string> names;
    // One row per difficulty, with columns in the order of the suffixes below: Easy reacts in 7 to
    // 11 seconds with a hit rate of 70.
    const char* values[3][5] = {{"7", "11", "70", "0", "0"}, {"3", "5", "90", "0", "0"}, {"1", "5", "70", "0", "0"}};
    const char* difficulties[] = {"Easy", "Medium", "Hard"};
    const char* suffixes[] = {" Minimum Reaction Time", " Maximum Reaction Time", " Hit-Rate", " No Buzzing Chance",
                              " No Answer Chance"};
    // Difficulty is the outer loop, so all five Easy values come before the first Medium one. The
    // list begins with "S32 Easy Minimum Reaction Time=7" and has 15 entries here, 18 with the
    // three shared times.
    for (int d = 0; d < 3; ++d)
        for (int s = 0; s < 5; ++s)
            names.push_back(std::string("S32 ") + difficulties[d] + suffixes[s] + "=" + values[d][s]);
    names.insert(names.end(), {"F32 No Buzzing Timeout=30.000000", "F32 Player Timer Delay=7.000000",
                                 "F32 Post Buzzing Delay=0.500000"});
    if (!last.empty())
        names.push_back(last);
    return names;
}
} // namespace

TEST(QuizOpponentMiniGameInfosTest, EachClassIsCreatedByNameAndDeclaresTheOpponentInOrder)
{
    struct Case
    {
        const char* game;
        const char* last;
    };
    const char* typewriter = "S32 Characters per second=15";
    // The first three share the typewriter speed as their last field, the licence-plate quiz adds
    // nothing of its own, and the photo quiz ends with its resolve time.
    for (const Case& c : {Case{"ToveskMiniGame", typewriter}, Case{"StimmtsMiniGame", typewriter},
                          Case{"KopfrechnenMiniGame", typewriter}, Case{"AutokennzeichenMiniGame", ""},
                          Case{"WasIstDasMiniGame", "F32 Resolve Time=10.000000"}})
    {
        SCOPED_TRACE(c.game);
        // The factory hands over a raw pointer, which the unique_ptr owns from here on.
        std::unique_ptr<MiniGameInfo> info(CreateMiniGameInfo(c.game));
        EXPECT_EQ(std::string(info->GetClassName()), std::string(c.game) + "Info");
        // Comparing whole lists also catches an added, dropped or reordered field.
        EXPECT_EQ(QuizDeclaredNames(*info), QuizExpectedNames(c.last));
    }
}

TEST(QuizOpponentMiniGameInfosTest, TheTypewriterSpeedCarriesItsTipAndRange)
{
    ToveskMiniGameInfo info;
    RecordingSerializer recording;
    info.Serialize(recording);
    const std::vector<std::string> declared = recording.Declarations();
    // A value's hints are declared before the value itself, so the last field takes up the last
    // four entries: range, tip, value.
    const std::vector<std::string> tail(declared.end() - 4, declared.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"hint Min=1.000000", "hint Max=100.000000",
                                              "hint Tooltip=The number of characters per second for the typewriter effect.",
                                              "S32 Characters per second=15"}));
    // Every opponent value carries its tip: each value line follows a tool tip.
    for (std::size_t i = 1; i < declared.size(); ++i)
    {
        if (declared[i].rfind("S32 ", 0) == 0)
        {
            // The tip has to be the last hint before its value, since just the line directly above
            // is looked at. The loop starts at 1 so that there is such a line.
            EXPECT_EQ(declared[i - 1].rfind("hint Tooltip=", 0), 0u) << declared[i];
        }
    }
}

TEST(QuizOpponentMiniGameInfosTest, AFileWithoutAFieldKeepsItsDefault)
{
    TemporaryFolder folder;
    // Just two values are given, each for one difficulty, so a reader that reset a whole group of
    // three would be noticed.
    folder.WriteFile("Settings.xml", "<Root><Section id=\"MiniGameInfo\"><Int32 id=\"Medium Hit-Rate\" val=\"50\"/>"
                                     "<Int32 id=\"Hard Minimum Reaction Time\" val=\"2\"/></Section></Root>");
    File file(String((folder / "Settings.xml").c_str()), 1);
    XmlSerializerToObject reader(file, 0);
    StimmtsMiniGameInfo info;
    SerializeObject(reader, info);
    // The defaults are 70, 90, 70, and the file replaces the middle one. In the next line the
    // minimum times 7, 3, 1 become 7, 3, 2 in the same way.
    EXPECT_EQ(info.opponent.hitRate, (QuizOpponentTunables::PerDifficulty{70, 50, 70}));
    EXPECT_EQ(info.opponent.minReactionTime, (QuizOpponentTunables::PerDifficulty{7, 3, 2}));
    EXPECT_EQ(info.opponent.maxReactionTime, (QuizOpponentTunables::PerDifficulty{11, 5, 5}));
    EXPECT_EQ(info.opponent.noBuzzTimeout, 30.0f);
    EXPECT_EQ(info.charactersPerSecond, 15);
}

TEST(QuizOpponentMiniGameInfosTest, TheCopyReachesTheOpponentAsTheGameRuns)
{
    // The answers and buzz times below are random draws, so a fixed seed makes every run check the
    // same ones.
    g_randomGenerator->SetSeed(7);
    QuizOpponentTunables tunables;
    tunables.noBuzzChance = {10, 20, 30};
    tunables.noAnswerChance = {40, 50, 60};

    // The true-or-false quiz hands over times and hit rate only; the others also the two chances.
    QuizAi partial(QuizAi::DIFFICULTY_HARD);
    // The chance stays at 0 although the settings say 30 for Hard, which shows that the narrower
    // copy leaves it alone.
    tunables.ApplyTo(partial, QuizOpponentTunables::Copy::TimesAndHitRate);
    EXPECT_EQ(partial.GetDifficultySettings(2).noBuzzChance, 0);
    QuizAi ai(QuizAi::DIFFICULTY_HARD);
    tunables.ApplyTo(ai, QuizOpponentTunables::Copy::All);
    for (int d = 0; d < 3; ++d)
    {
        const QuizAiSettings& s = ai.GetDifficultySettings(d);
        EXPECT_EQ(s.minBuzzTime, tunables.minReactionTime[d]);
        EXPECT_EQ(s.maxBuzzTime, tunables.maxReactionTime[d]);
        EXPECT_EQ(s.hitChance, tunables.hitRate[d]);
        EXPECT_EQ(s.noBuzzChance, tunables.noBuzzChance[d]);
        EXPECT_EQ(s.noAnswerChance, tunables.noAnswerChance[d]);
    }

    // A Hard hit rate edited between two answers decides the next choice.
    ai.SetAnswerRange(1, 4);
    ai.SetRightAnswer(3);
    // Index 2 is Hard, the difficulty this opponent was created with. The opponent holds a copy,
    // so an edit has no effect until ApplyTo runs again.
    tunables.hitRate[2] = 100;
    tunables.ApplyTo(ai, QuizOpponentTunables::Copy::All);
    EXPECT_EQ(ai.ChooseAnswer(), 3);
    tunables.hitRate[2] = 0;
    tunables.ApplyTo(ai, QuizOpponentTunables::Copy::All);
    // A miss is drawn at random, so a single draw could avoid 3 by luck; twenty make that
    // unlikely.
    for (int i = 0; i < 20; ++i)
        EXPECT_NE(ai.ChooseAnswer(), 3);

    // A minimum above the maximum stays, and the buzz time falls between the two.
    tunables.noBuzzChance[2] = 0;
    tunables.minReactionTime[2] = 5;
    tunables.maxReactionTime[2] = 1;
    tunables.ApplyTo(ai, QuizOpponentTunables::Copy::All);
    EXPECT_EQ(ai.GetDifficultySettings(2).minBuzzTime, 5);
    for (int i = 0; i < 20; ++i)
    {
        // Each start draws a new time, so the range is tested on twenty draws and not on one.
        ai.StartBuzzTimer();
        EXPECT_GE(ai.GetBuzzTimer(), 1.0f);
        EXPECT_LE(ai.GetBuzzTimer(), 5.0f);
    }
    // The generator is global, so it is left in a known state for the tests that follow.
    g_randomGenerator->SetSeed(1);
}
