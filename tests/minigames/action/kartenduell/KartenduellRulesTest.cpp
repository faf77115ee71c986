// The card duel's rules: comparison, the host's card lines, card faces, the end of the game, the clear
// lead and the computer's hand.
#include "minigames/action/kartenduell/KartenduellRules.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace KartenduellRules;

namespace
{
// Ten draws, one for each swap of an eleven-card hand (i = 1 to 10). Several exceed the range of
// their swap, so the expected order also depends on the modulo.
std::int32_t g_cardsDraws[] = {7, 0, 3, 12, 5, 1, 9, 30, 2, 4};
std::size_t g_cardsDrawIndex = 0;

// Stands in for the random source. The index is global and keeps counting between calls, wrapping
// after the tenth draw, so a test that expects a certain order must first set it to 0.
std::int32_t CardsScriptedDraw()
{
    return g_cardsDraws[g_cardsDrawIndex++ % std::size(g_cardsDraws)];
}
} // namespace

TEST(KartenduellRulesTest, TheHigherCardWinsEqualCardsDraw)
{
    struct Case
    {
        std::int32_t one, two;
        RoundResult result;
    };
    // Cards are given by index, 0 to 10, and the value is one more: index 0 is card 1 and index 10
    // is card 11.
    const Case cases[] = {
        {10, 0, RoundResult::PlayerOne}, {0, 10, RoundResult::PlayerTwo}, {5, 5, RoundResult::Draw},
        {0, 0, RoundResult::Draw},       {6, 5, RoundResult::PlayerOne}, {4, 5, RoundResult::PlayerTwo},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Compare(c.one, c.two), c.result) << c.one << " vs " << c.two;
    // Card 1 never wins, card 11 never loses.
    for (std::int32_t other = 0; other < CARD_COUNT; ++other)
    {
        // Both argument orders are checked, so a comparison that favours one side would show up.
        // Against itself each of these cards draws, which none of the four expectations excludes.
        EXPECT_NE(Compare(0, other), RoundResult::PlayerOne);
        EXPECT_NE(Compare(other, 0), RoundResult::PlayerTwo);
        EXPECT_NE(Compare(10, other), RoundResult::PlayerTwo);
        EXPECT_NE(Compare(other, 10), RoundResult::PlayerOne);
    }
}

TEST(KartenduellRulesTest, CardLinesAreNumberedByTheCardsValue)
{
    struct Case
    {
        std::int32_t index;
        bool won;
        VoiceOverId id;
    };
    // The line's number is the index plus one: a winning index 5 gives ID_KART6W, a losing index 4
    // gives ID_KART5L. Card 1 cannot win and card 11 cannot lose, so those cases, like indices
    // outside 0 to 10, fall back to ID_KART2W or ID_KART1L.
    const Case cases[] = {
        {1, true, VoiceOverId::ID_KART2W},   {5, true, VoiceOverId::ID_KART6W},  {10, true, VoiceOverId::ID_KART11W},
        {0, true, VoiceOverId::ID_KART2W},   {11, true, VoiceOverId::ID_KART2W}, {-1, true, VoiceOverId::ID_KART2W},
        {0, false, VoiceOverId::ID_KART1L},  {4, false, VoiceOverId::ID_KART5L}, {9, false, VoiceOverId::ID_KART10L},
        {10, false, VoiceOverId::ID_KART1L}, {-1, false, VoiceOverId::ID_KART1L},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CardVoiceOver(c.index, c.won), c.id) << c.index << (c.won ? " won" : " lost");
}

TEST(KartenduellRulesTest, FacesLieSideBySideInTheTexture)
{
    // The offset grows by 0.083984375 per index, for example 5 * 0.083984375 = 0.419921875.
    const std::pair<std::int32_t, float> cases[] = {{0, 0.0f}, {1, 0.083984375f}, {5, 0.419921875f}, {10, 0.83984375f}};
    for (const auto& [index, offset] : cases)
        EXPECT_FLOAT_EQ(FaceOffset(index), offset) << index;
    // The last face still lies inside the texture.
    EXPECT_LE(FaceOffset(10) + FACE_STEP, 1.0f);
    for (const std::int32_t card : {-1, 11, 100})
        EXPECT_FALSE(IsCard(card)) << card;
    EXPECT_TRUE(IsCard(0));
    EXPECT_TRUE(IsCard(10));
}

TEST(KartenduellRulesTest, TheGameEndsAtSixPointsAfterElevenRoundsWithUnequalScoresOrAfterThreeTryoutRounds)
{
    struct Case
    {
        bool tryout;
        std::int32_t rounds, one, two;
        bool over;
    };
    // Six points end a normal game at once, as in 6:0 after 6 rounds. Without six points it takes
    // at least eleven rounds and a difference: 5:4 ends it after 11 but not after 10, and 5:5 goes
    // on even after 12. A tryout ends at its third round even when tied.
    const Case cases[] = {
        {false, 6, 6, 0, true},   {false, 8, 2, 6, true},   {false, 10, 5, 5, false}, {false, 11, 5, 5, false},
        {false, 11, 5, 4, true},  {false, 12, 6, 5, true},  {false, 12, 5, 5, false}, {false, 13, 5, 6, true},
        {false, 3, 2, 1, false},  {true, 2, 2, 0, false},   {true, 3, 1, 1, true},    {true, 3, 0, 0, true},
        {false, 10, 5, 4, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsGameOver(c.tryout, c.rounds, c.one, c.two), c.over)
            << (c.tryout ? "tryout " : "") << c.rounds << " rounds " << c.one << ":" << c.two;
}

TEST(KartenduellRulesTest, AClearLeadIsAnyPointAgainstNone)
{
    EXPECT_TRUE(IsClearLead(1, 0));
    EXPECT_TRUE(IsClearLead(5, 0));
    EXPECT_FALSE(IsClearLead(0, 0));
    EXPECT_FALSE(IsClearLead(5, 1));
    // One point behind does not count as trailing here: 1 against 3 does, 2 against 3 does not.
    EXPECT_TRUE(WinnerStillTrails(1, 3));
    EXPECT_FALSE(WinnerStillTrails(2, 3));
    EXPECT_FALSE(WinnerStillTrails(4, 1));
}

TEST(KartenduellRulesTest, TheHandShufflesTheRuntimesWayAndLosesTheLaidCard)
{
    // The expected order holds only if the first draw is the 7.
    g_cardsDrawIndex = 0;
    std::vector<std::int32_t> hand = FullHand();
    ASSERT_EQ(hand.size(), 11u);
    ShuffleHand(hand, &CardsScriptedDraw);
    // i = 1 swaps with 7 % 2 = 1, i = 2 with 0, i = 3 with 3, i = 4 with 12 % 5 = 2, ... (worked out by hand)
    const std::vector<std::int32_t> expected = {2, 7, 9, 8, 10, 5, 1, 6, 3, 4, 0};
    EXPECT_EQ(hand, expected);
    // Sorting a copy shows that the shuffle neither loses nor doubles a card, while the hand keeps
    // its order for the removals.
    std::vector<std::int32_t> sorted = hand;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, FullHand());

    EXPECT_TRUE(RemoveCard(hand, 5));
    EXPECT_EQ(hand.size(), 10u);
    EXPECT_EQ(std::count(hand.begin(), hand.end(), 5), 0);
    // Each card is in the hand once, so a second removal finds nothing and reports false.
    EXPECT_FALSE(RemoveCard(hand, 5));
    // A single card has no partner to swap with, so the result does not depend on where the draw
    // index stands.
    std::vector<std::int32_t> one = {3};
    ShuffleHand(one, &CardsScriptedDraw);
    EXPECT_EQ(one, std::vector<std::int32_t>{3});
}
