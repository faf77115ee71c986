/*
 * Checks the line-up of games for a show: alternating quiz and action games, main-stage games at
 * the end, and saved shows that are taken up again. The fixtures build named games, Pointers turns
 * them into the lists the draw works on, and Joined flattens a result into one string to compare.
 * A generator that picks index 0 makes exact line-ups predictable, while seeded random draws check
 * the rules that hold for whatever order comes out.
 */
#include "foundation/core/RandomGenerator.h"
#include "gameflow/mainmenu/MiniGameDraw.h"
#include "gameflow/save/GameProgressData.h"
#include "minigames/framework/MiniGameDescription.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// Always draws the first game of the list, so a line-up follows from the lists alone.
class FirstGameGenerator final : public RandomGenerator
{
public:
    void SetSeed(std::uint32_t /*seed*/) override {}
    float GetFloat() override { return 0.0f; }
    float GetFloatSigned() override { return 0.0f; }
    std::int32_t GetInt(std::int32_t min, std::int32_t /*max*/) override { return min; }
    // Index 0 takes the front game of a list, so games come out in name order; the count lets a
    // test prove that no draw was made.
    std::int32_t GetIndex(std::int32_t /*n*/) override
    {
        ++draws;
        return 0;
    }
    int draws = 0;
};

// count games named prefix + two digits in name order; those listed in mainStage play on "MainStage".
std::vector<MiniGameDescription> MiniGameFixtures(const char* prefix, int count, std::set<int> mainStage)
{
    std::vector<MiniGameDescription> games(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        // The two digits equal the game's index in the vector, so a test can get from a drawn name
        // back to its description: "A10" is games[10].
        games[static_cast<std::size_t>(i)].name = String::Format("%s%02d", prefix, i);
        games[static_cast<std::size_t>(i)].stage = mainStage.count(i) != 0 ? "MainStage" : "SmallStage";
    }
    return games;
}

// The pointers lead into the caller's vector, which must outlive the list and must not be resized
// meanwhile.
std::vector<const MiniGameDescription*> Pointers(const std::vector<MiniGameDescription>& games)
{
    std::vector<const MiniGameDescription*> pointers;
    for (const MiniGameDescription& game : games)
        pointers.push_back(&game);
    return pointers;
}

std::string Joined(const std::vector<String>& names)
{
    std::string text;
    for (const String& name : names)
        text += std::string(text.empty() ? "" : " ") + name.GetCString();
    return text;
}

// Places 0 to 13 of a show, seven games of each type, with quiz games on the even places.
const std::string kAlternatingStart = "Q00 A00 Q01 A01 Q02 A02 Q03 A03 Q04 A04 Q05 A05 Q06 A06";
} // namespace

TEST(MiniGameDrawTest, FreshDrawsAlternateTypesAndKeepMainStageGamesForTheEnd)
{
    // In the first case Q07 to Q12 and A07 to A10 are left after 14 places. Taking the types in
    // turn from Q07 and dropping small-stage games, the eighth draw is A10, the first main-stage
    // game met, and Q12 follows. In the last case two quiz games and 14 of the 15 action games
    // fill the 16 places, so A14 is left over.
    const struct
    {
        const char* what;
        int quiz;
        std::set<int> quizMainStage;
        int action;
        std::set<int> actionMainStage;
        std::string expected;
    } cases[] = {
        {"dropped draws switch the type until main-stage games come", 13, {12}, 11, {10},
         kAlternatingStart + " A10 Q12"},
        {"without main-stage games left the draws stand", 13, {}, 11, {}, kAlternatingStart + " Q07 A07"},
        {"no quiz games: action games everywhere, a shorter show", 0, {}, 11, {},
         "A00 A01 A02 A03 A04 A05 A06 A07 A08 A09 A10"},
        {"quiz games run out: action games take the even places", 2, {}, 15, {},
         "Q00 A00 Q01 A01 A02 A03 A04 A05 A06 A07 A08 A09 A10 A11 A12 A13"},
    };
    for (const auto& test : cases)
    {
        const auto quiz = MiniGameFixtures("Q", test.quiz, test.quizMainStage);
        const auto action = MiniGameFixtures("A", test.action, test.actionMainStage);
        // The lists are built anew for each case, as Draw gets them as changeable variables.
        auto quizList = Pointers(quiz);
        auto actionList = Pointers(action);
        FirstGameGenerator random;
        EXPECT_EQ(test.expected, Joined(MiniGameDraw::Draw(quizList, actionList, random))) << test.what;
    }
}

TEST(MiniGameDrawTest, SeededDrawsOfTheFullGameNeverRepeatAGame)
{
    // 14 quiz and 11 action games as in the full game; a few main-stage games of each type.
    const auto quiz = MiniGameFixtures("Q", 14, {1, 5, 9, 13});
    const auto action = MiniGameFixtures("A", 11, {2, 6, 10});
    std::set<std::string> lineUps;
    for (std::uint32_t seed = 1; seed <= 20; ++seed)
    {
        RandomGeneratorStd random;
        random.SetSeed(seed);
        auto quizList = Pointers(quiz);
        auto actionList = Pointers(action);
        const std::vector<String> names = MiniGameDraw::Draw(quizList, actionList, random);
        ASSERT_EQ(16u, names.size());
        std::set<std::string> distinct;
        for (std::size_t place = 0; place < names.size(); ++place)
        {
            distinct.insert(names[place].GetCString());
            // The type is checked only for the first 14 places; the last two go by stage, so
            // either type may stand there.
            if (place < 14)
            {
                EXPECT_EQ(place % 2 == 0 ? 'Q' : 'A', names[place].GetCString()[0]) << "seed " << seed;
            }
        }
        EXPECT_EQ(16u, distinct.size()) << "seed " << seed;
        for (const String& last : {names[14], names[15]})
        {
            // The first letter picks the list and the digits after it the index, so "Q13" is
            // looked up as quiz[13].
            const auto& games = last.GetCString()[0] == 'Q' ? quiz : action;
            EXPECT_STREQ("MainStage", games[static_cast<std::size_t>(std::stoi(last.GetCString() + 1))].stage.GetCString())
                << "seed " << seed << ": " << last.GetCString();
        }
        lineUps.insert(Joined(names));
    }
    EXPECT_GT(lineUps.size(), 10u) << "the seed decides the line-up";
}

TEST(MiniGameDrawTest, AShowInProgressPlaysOnAndAFreshOneIsRecorded)
{
    const auto quiz = MiniGameFixtures("Q", 1, {});
    const auto action = MiniGameFixtures("A", 1, {});
    GameProgressData progress;
    FirstGameGenerator random;
    EXPECT_EQ("Q00 A00", Joined(MiniGameDraw::Choose(progress, Pointers(quiz), Pointers(action), random)));
    EXPECT_TRUE(progress.IsInUse());
    EXPECT_STREQ("A00", progress.GetEntry(1).miniGameName.GetCString());
    EXPECT_STREQ("", progress.GetEntry(2).miniGameName.GetCString()) << "a shorter show leaves the rest empty";

    for (std::int32_t place = 0; place < MiniGameDraw::GAME_COUNT; ++place)
    {
        // The saved names are in neither list, so they can only come from the progress data. They
        // count down, from Saved15 at place 0 to Saved00 at place 15, which shows that the saved
        // order is kept.
        progress.SetMiniGameName(place, String::Format("Saved%02d", 15 - place));
        progress.SetDecision(place, place < 3 ? 0 : -1);
    }
    // The first Choose has already drawn with this generator, so the count starts again from zero
    // here.
    random.draws = 0;
    const std::vector<String> names = MiniGameDraw::Choose(progress, Pointers(quiz), Pointers(action), random);
    ASSERT_EQ(16u, names.size());
    EXPECT_STREQ("Saved15", names.front().GetCString());
    EXPECT_STREQ("Saved00", names.back().GetCString());
    EXPECT_EQ(0, random.draws) << "nothing is drawn";
    EXPECT_EQ(0, progress.GetDecision(0)) << "decisions are kept";
}
