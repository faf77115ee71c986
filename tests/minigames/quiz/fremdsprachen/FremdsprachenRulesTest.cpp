// The foreign-words game's settings table and its orders of languages and answers.
#include "data/files/File.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "foundation/core/RandomGenerator.h"
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/quiz/fremdsprachen/FremdsprachenMiniGameInfo.h"
#include "minigames/quiz/fremdsprachen/FremdsprachenQuestion.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/data/serialization/RecordingSerializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Checks the shuffle used for languages and answers, and the settings table from its declared
// layout to the opponent's numbers. The shuffle draws from the shared g_randomGenerator, so each
// part of that test sets a seed before drawing. The settings are first recorded, then partly
// overwritten from an XML file, then applied to a QuizAi one language at a time. Each step builds
// on the same settings object, so their order matters.
TEST(FremdsprachenRulesTest, OrdersArePermutationsThatChangeFromDrawToDraw)
{
    for (const std::uint32_t seed : {1u, 2u, 4711u})
    {
        g_randomGenerator->SetSeed(seed);
        const std::vector<std::int32_t> first = ShuffledFremdsprachenOrder(12);
        // The second draw goes on from where the first left the generator, which is why it must
        // differ.
        const std::vector<std::int32_t> second = ShuffledFremdsprachenOrder(12);
        std::vector<std::int32_t> sorted = first;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})) << seed;
        EXPECT_NE(first, second) << seed;
        // Going back to the seed must repeat the first order exactly.
        g_randomGenerator->SetSeed(seed);
        EXPECT_EQ(ShuffledFremdsprachenOrder(12), first) << "one seed, one order";
    }
    // Every answer reaches every button over a few questions.
    g_randomGenerator->SetSeed(5);
    std::vector<std::int32_t> rightPlaces(4, 0);
    for (int question = 0; question < 200; ++question)
    {
        const std::vector<std::int32_t> shown = ShuffledFremdsprachenOrder(4);
        // The place of answer 0 is the button it landed on: for 2, 0, 3, 1 it is button 1. A
        // permutation of four always contains 0, so the search cannot run off the end.
        ++rightPlaces[static_cast<std::size_t>(std::find(shown.begin(), shown.end(), 0) - shown.begin())];
    }
    // 200 questions over 4 buttons give 50 each on average; 30 to 70 is accepted.
    for (const std::int32_t count : rightPlaces)
        EXPECT_NEAR(count, 50, 20);
}

TEST(FremdsprachenRulesTest, SettingsArePerLanguageAndReachTheOpponentForTheCurrentOne)
{
    FremdsprachenMiniGameInfo info;
    RecordingSerializer recording;
    info.Serialize(recording);
    std::vector<std::string> groups;
    for (const std::string& call : recording.calls)
        if (call.rfind("Begin ", 0) == 0 && call != "Begin AdditionalData")
            groups.push_back(call.substr(6));
    // The order of the sections is also the order of the language indices, from SPANISH at 0 to
    // ENGLISH at 11.
    EXPECT_EQ(groups, (std::vector<std::string>{"SPANISH", "FRENCH", "NORWEGIAN", "ESTONIAN", "DUTCH", "ROMANIAN",
                                                "CROATIAN", "PORTUGUESE", "POLISH", "RUSSIAN", "ITALIAN", "ENGLISH"}));
    const std::vector<std::string> declared = recording.Declarations();
    // The three times are declared last, after the whole table, and are found at every second of
    // these six entries.
    const std::vector<std::string> tail(declared.end() - 6, declared.end());
    EXPECT_EQ(tail[1], "F32 No Buzzing Timeout=30.000000");
    EXPECT_EQ(tail[3], "F32 Player Timer Delay=7.000000");
    EXPECT_EQ(tail[5], "F32 Post Buzzing Delay=0.500000");

    TemporaryFolder folder;
    folder.WriteFile("Settings.xml", "<Root><Section id=\"MiniGameInfo\"><Section id=\"ENGLISH\">"
                                     "<Int32 id=\"Hard Hit-Rate\" val=\"5\"/><Int32 id=\"Easy No Buzzing Chance\" val=\"40\"/>"
                                     "<Int32 id=\"Easy No Answer Chance\" val=\"60\"/></Section>"
                                     "<Float id=\"Post Buzzing Delay\" val=\"1.5\"/></Section></Root>");
    File file(String((folder / "Settings.xml").c_str()), 1);
    XmlSerializerToObject reader(file, 0);
    SerializeObject(reader, info);
    // The index is language x 3 + opponent, here 33 + 2 = 35.
    EXPECT_EQ(info.hitRate[11 * 3 + 2], 5);
    EXPECT_EQ(info.noBuzzChance[11 * 3 + 0], 40);
    EXPECT_EQ(info.noAnswerChance[11 * 3 + 0], 60);
    // The file has no SPANISH section, so that language keeps its default of 70.
    EXPECT_EQ(info.hitRate[0 * 3 + 2], 70);
    EXPECT_EQ(info.postBuzzDelay, 1.5f);

    QuizAi ai(QuizAi::DIFFICULTY_HARD);
    info.ApplyTo(ai, FremdsprachenMiniGameInfo::LANGUAGE_ENGLISH);
    EXPECT_EQ(ai.GetDifficultySettings(2).hitChance, 5);
    // The numbers of the easy opponent arrive too, although the QuizAi was created as hard.
    EXPECT_EQ(ai.GetDifficultySettings(0).noBuzzChance, 40);
    EXPECT_EQ(ai.GetDifficultySettings(0).noAnswerChance, 60);
    EXPECT_EQ(ai.GetDifficultySettings(0).minBuzzTime, 7);
    info.ApplyTo(ai, 0);
    EXPECT_EQ(ai.GetDifficultySettings(2).hitChance, 70);
    // 12 is one past the last language and must be ignored. The 70 is still that of language 0,
    // applied just before.
    info.ApplyTo(ai, 12);
    EXPECT_EQ(ai.GetDifficultySettings(2).hitChance, 70) << "no language, no change";
}
