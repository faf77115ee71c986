// The letter-scramble quiz's host on small boards: the letter it takes, where it drops it, the bonus,
// its copy of the board following a human's drops, and the settings; the scramble's swap of the ends.
#include "minigames/quiz/buchstabensalat/BuchstabensalatAi.h"

#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/buchstabensalat/BuchstabensalatMiniGameInfo.h"
#include "minigames/quiz/buchstabensalat/BuchstabensalatWord.h"
#include "tests/minigames/quiz/common/QuizTestHelpers.h"
#include "tests/scene/particles/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// A vowel wins by place alone and the draw is ignored: in "nbnaea" the a at index 3 is taken,
// although 0.9 would give index 5. Without a lower-case vowel, the draw is scaled over the whole
// string, blanks included, and cut to an index, so 0.5 of the five cells in "x y z" is 2.5, the y
// at 2.
TEST(BuchstabensalatAiTest, TheHostTakesTheFirstFreeVowelElseADrawnFreeLetter)
{
    struct Case
    {
        const char* what;
        std::string free;
        // More than one draw is needed only where the first lands on a blank: 0.3 of five cells is
        // 1.5, the blank at 1, so 0.9 is drawn next and gives 4.
        std::vector<float> draws;
        bool chosen;
        // An index into the bytes of the free letters, not into characters: the two umlauts fill
        // four bytes, and 0.99 picks byte 3. It is 0 when no letter was chosen.
        std::int32_t letter;
    };
    const std::vector<Case> cases = {
        {"the first vowel", "nbnaea", {0.9f}, true, 3},
        {"a vowel after blanks", "  xo", {0.9f}, true, 3},
        {"no vowel: the drawn free letter", "x y z", {0.5f}, true, 2},
        {"no vowel: a blank drawn is drawn again", "x y z", {0.3f, 0.9f}, true, 4},
        {"upper case is no vowel", "BAE", {0.0f}, true, 0},
        {"umlauts count as consonants", "\xC3\xA4\xC3\xB6", {0.99f}, true, 3},
        {"y is a consonant", "y", {0.0f}, true, 0},
        {"no letter left", "   ", {0.0f}, false, 0},
    };
    QuizSystem questions;
    BuchstabensalatMiniGameInfo tunables;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScriptedRandomScope random;
        random->Script(c.draws);
        BuchstabensalatAi host(questions, tunables);
        host.SetLetters(String(c.free));
        EXPECT_EQ(host.ChooseLetter(), c.chosen);
        EXPECT_EQ(host.GetChosenLetter(), c.letter);
    }
}

// The host is left at its initial difficulty, where the chance is 70. A roll below that drops the
// letter on its first open position. Any other roll draws a position that does not hold the
// letter, and this is the one reported, yet the board still closes the right one: for 0.70 in
// "banane" position 5 is reported while the a at 1 is blanked.
TEST(BuchstabensalatAiTest, TheRollDecidesTheDropAndTheBoardResolvesAMissAtTheRightPosition)
{
    struct Case
    {
        const char* what;
        std::string open;
        std::string free;
        // The roll is cut to a whole number: 0.69 gives 69.69, so 69 and a hit, while 0.70 gives
        // 70.7, so 70 and a miss. A position draw scales over the word's length: 0.5 of six is 3,
        // an a and thus not wrong, then 0.9 gives 5.
        std::vector<float> draws; // the roll u (r = 101 u), then the wrong position's draw
        std::int32_t position;
        std::string openAfter;
        std::string freeAfter;
        // Tells a hit from a miss: a draw left over means no wrong position was drawn. The two
        // "right" cases with a roll of 100 still use up the roll itself and leave one.
        std::size_t drawsLeft;
    };
    const std::vector<Case> cases = {
        {"roll 0 < 70: the first open a", "banane", "nbnaea", {0.0f, 0.9f}, 1, "b nane", "nbn ea", 1},
        {"roll 69 < 70", "banane", "nbnaea", {0.69f, 0.9f}, 1, "b nane", "nbn ea", 1},
        // A drawn position that holds the letter (3) is drawn again.
        {"roll 70: a drawn wrong position, the a resolved", "banane", "nbnaea", {0.70f, 0.5f, 0.9f}, 5, "b nane", "nbn ea", 0},
        {"roll 100: the first wrong position", "banane", "nbnaea", {0.999f, 0.0f}, 0, "b nane", "nbn ea", 0},
        {"two letters left: always right", " a  n ", "  n  a", {0.999f, 0.0f}, 1, "    n ", "  n   ", 1},
        {"every open position holds the letter: right", "a a a ", "a a a ", {0.999f, 0.5f}, 0, "  a a ", "  a a ", 1},
        {"a letter no open position holds falls on the first open one", " bc", "xyz", {0.0f}, 1, " bc", " yz", 0},
    };
    QuizSystem questions;
    BuchstabensalatMiniGameInfo tunables;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScriptedRandomScope random;
        BuchstabensalatAi host(questions, tunables);
        host.SetSolution(String(c.open));
        host.SetLetters(String(c.free));
        // Used only when the free letters hold no vowel; for "xyz" it picks the x at 0.
        random->Script({0.0f});
        ASSERT_TRUE(host.ChooseLetter());
        // Replaces the script, so a 0.0 that the vowel rule left unused cannot be taken for the
        // roll.
        random->Script(c.draws);
        ASSERT_TRUE(host.ChoosePosition());
        EXPECT_EQ(host.GetChosenPosition(), c.position);
        EXPECT_EQ(host.GetOpenPositions(), c.openAfter);
        EXPECT_EQ(host.GetFreeLetters(), c.freeAfter);
        EXPECT_EQ(random->Remaining(), c.drawsLeft);
        // One letter used is worth 2, even where it fitted no open position and the board stayed
        // as it was.
        EXPECT_EQ(host.GetBonus(), 2);
    }
}

// Where all open positions hold the same letter there is no wrong one to draw, so a miss that went
// on redrawing would never end. Each turn has to use one letter and close one position, whatever
// was rolled.
TEST(BuchstabensalatAiTest, AWordOfOneRepeatedLetterEndsWithEveryRoll)
{
    QuizSystem questions;
    BuchstabensalatMiniGameInfo tunables;
    g_randomGenerator->SetSeed(3);
    for (const std::string word : {"aaaaaa", "ananas", "anna", "xxxxxxxxxxxxxxxxx"})
    {
        BuchstabensalatAi host(questions, tunables);
        host.SetDifficulty(0);
        host.SetSolution(String(word));
        std::string scrambled = word;
        std::reverse(scrambled.begin(), scrambled.end());
        host.SetLetters(String(scrambled));
        std::size_t drops = 0;
        while (host.ChooseLetter())
        {
            ASSERT_TRUE(host.ChoosePosition());
            // Stops the test if a drop fails to use up its letter; otherwise the loop would run
            // on.
            ASSERT_LE(++drops, word.size());
        }
        EXPECT_EQ(drops, word.size()) << word;
        EXPECT_EQ(host.GetOpenPositions(), std::string(word.size(), ' ')) << word;
    }
}

// The sum is checked before the 2 is added, so it may pass 100: at 95 a bonus of 4 makes 99, which
// still allows 6, and 101 then stops it. At 98 one step is allowed, at 100 none.
TEST(BuchstabensalatAiTest, TheBonusGrowsByTwoPerLetterUpTo20WhileTheSumStaysBelow100)
{
    struct Case
    {
        std::int32_t probability;
        std::vector<std::int32_t> bonuses;
    };
    for (const Case& c : {Case{60, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 20}}, Case{95, {2, 4, 6, 6, 6}},
                          Case{80, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 20}}, Case{98, {2, 2}}, Case{100, {0}}})
    {
        SCOPED_TRACE(c.probability);
        QuizSystem questions;
        BuchstabensalatMiniGameInfo tunables;
        // Index 1 is the difficulty a host has before SetDifficulty is called.
        tunables.placementProbability[1] = c.probability;
        BuchstabensalatAi host(questions, tunables);
        host.SetLetters("abcdefghijklm");
        for (std::size_t use = 0; use < c.bonuses.size(); ++use)
        {
            host.UseLetter(static_cast<std::int32_t>(use));
            EXPECT_EQ(host.GetBonus(), c.bonuses[use]) << "after " << use + 1;
        }
        host.ResetBonus();
        EXPECT_EQ(host.GetBonus(), 0);
    }
}

// Filling a position and using a letter are separate steps, and following a drop takes both: the
// fills leave the letters alone, and UseLetter leaves the positions alone.
TEST(BuchstabensalatAiTest, TheHostsCopyFollowsAHumansDrops)
{
    QuizSystem questions;
    BuchstabensalatMiniGameInfo tunables;
    BuchstabensalatAi host(questions, tunables);
    host.SetSolution("otto");
    host.SetLetters("tots");
    EXPECT_TRUE(host.FillPosition(1));
    EXPECT_FALSE(host.FillPosition(1)) << "filled already";
    EXPECT_FALSE(host.FillPosition(4));
    EXPECT_FALSE(host.FillPosition(-1));
    EXPECT_TRUE(host.FillFirstPositionOf('t'));
    EXPECT_FALSE(host.FillFirstPositionOf('t')) << "no open t left";
    host.UseLetter(0);
    // Past the four letters: nothing is blanked, but the bonus of 4 matches two uses at 2 each.
    host.UseLetter(9);
    EXPECT_EQ(host.GetOpenPositions(), "o  o");
    EXPECT_EQ(host.GetFreeLetters(), " ots");
    EXPECT_EQ(host.GetBonus(), 4);
}

// Either end in its solved place triggers the swap: "acb" starts with the a of "abc" and becomes
// "bca". There is no second check, so "bcaa" for "abca" becomes "acab", whose first letter now
// matches. Equal ends, as in "anna", swap without visible effect.
TEST(BuchstabensalatWordTest, TheScrambleSwapsItsEndsOnceWhenEitherMatchesTheSolution)
{
    struct Case
    {
        const char* solution;
        const char* scrambled;
        const char* swapped;
    };
    for (const Case& c : {Case{"abc", "abc", "cba"}, Case{"abc", "bca", "bca"}, Case{"abc", "acb", "bca"}, Case{"abc", "cab", "cab"},
                          Case{"anna", "naan", "naan"}, Case{"anna", "anna", "anna"}, Case{"abca", "bcaa", "acab"},
                          Case{"a", "a", "a"}, Case{"", "", ""}})
    {
        std::string scrambled = c.scrambled;
        SwapBuchstabensalatEnds(c.solution, scrambled);
        EXPECT_EQ(scrambled, c.swapped) << c.solution << " " << c.scrambled;
    }
    // The order is random, so only the letters are compared: sorted, both words must be equal,
    // with none lost or doubled.
    g_randomGenerator->SetSeed(11);
    for (const std::string word : {"banane", "ananas", "kuchen", "rhabarber"})
    {
        const std::string scrambled = ScrambleBuchstabensalatWord(word);
        std::string sortedWord = word;
        std::string sortedScrambled = scrambled;
        std::sort(sortedWord.begin(), sortedWord.end());
        std::sort(sortedScrambled.begin(), sortedScrambled.end());
        EXPECT_EQ(sortedScrambled, sortedWord) << scrambled;
    }
}

TEST(BuchstabensalatMiniGameInfoTest, TheSettingsDeclareTheProbabilitiesThenTheTimes)
{
    std::unique_ptr<MiniGameInfo> info(CreateMiniGameInfo("BuchstabensalatMiniGame"));
    ASSERT_STREQ(info->GetClassName(), "BuchstabensalatMiniGameInfo");
    const std::vector<std::string> names = DeclaredQuizFields(*info);
    const std::vector<std::string> expected = {"S32 Easy Correct letter placement probability of AI=60",
                                               "S32 Medium Correct letter placement probability of AI=70",
                                               "S32 Hard Correct letter placement probability of AI=80",
                                               "F32 The letter placement time=15.000000", "F32 Mouse Damping=0.050000"};
    // Without five fields the iterator below would start before the beginning of the vector.
    ASSERT_GE(names.size(), expected.size());
    // Only the tail is compared, in order, so fields declared ahead of these five do not matter.
    EXPECT_EQ(std::vector<std::string>(names.end() - static_cast<std::ptrdiff_t>(expected.size()), names.end()), expected);
}
