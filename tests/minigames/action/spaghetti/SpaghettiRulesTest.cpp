// The spaghetti duel's rules: outcome by the second press's delay, grab timing (also with a desired grab
// time of 0), the computer's planned press per difficulty, the scorer after fouls and ties, the hand-out
// of the pieces, the strand's pieces laid at its centre and a hand bone the character lacks.
#include "minigames/action/spaghetti/SpaghettiRules.h"

#include "minigames/action/spaghetti/SpaghettiMiniGame.h"
#include "minigames/action/spaghetti/SpaghettiMiniGameInfo.h"
#include "models/sampling/WorldPose.h"
#include "tests/scene/particles/ScriptedRandom.h"

#include <gtest/gtest.h>

TEST(SpaghettiRulesTest, TheSecondPressesDelayDecidesTheOutcome)
{
    struct Case
    {
        float elapsed;
        bool sameFrame;
        SpaghettiOutcome expected;
    };
    // With a tie time of 0.05 and a desired grab time of 0.2, delays below 0.05 tie, those from
    // 0.05 to below 0.125 let both grab, and from 0.125 on the second is too late. Pressing in the
    // same frame ties even at 0.1.
    for (const Case& c : {Case{0.0f, true, SpaghettiOutcome::Tie}, Case{0.1f, true, SpaghettiOutcome::Tie},
                          Case{0.049f, false, SpaghettiOutcome::Tie}, Case{0.05f, false, SpaghettiOutcome::BothGrab},
                          Case{0.124f, false, SpaghettiOutcome::BothGrab}, Case{0.125f, false, SpaghettiOutcome::SecondTooLate},
                          Case{0.199f, false, SpaghettiOutcome::SecondTooLate}, Case{1.4f, false, SpaghettiOutcome::SecondTooLate}})
    {
        SCOPED_TRACE(c.elapsed);
        EXPECT_EQ(SpaghettiOutcomeOfSecondPress(c.elapsed, c.sameFrame, 0.05f, 0.2f), c.expected);
    }
}

TEST(SpaghettiRulesTest, TheFirstGrabReachesTheSpaghettiAfterTheDesiredGrabTime)
{
    for (const float grabTime : {0.136f, 0.133f})
    {
        const float speed = SpaghettiGrabSpeed(grabTime, 0.2f);
        EXPECT_FLOAT_EQ(speed, grabTime / 0.2f);
        // At speed 0.68 the clip stands at 0.1292 s after 0.19 s, short of 0.136. The later check
        // uses 0.2001 and not 0.2, so that rounding cannot decide it.
        EXPECT_FALSE(SpaghettiGrabReached(grabTime, speed, 0.19f, 0.2f));
        EXPECT_TRUE(SpaghettiGrabReached(grabTime, speed, 0.2001f, 0.2f));
    }
    // A desired grab time of 0 or less grabs at the press instead of dividing by zero.
    for (const float desired : {0.0f, -1.0f})
    {
        EXPECT_EQ(SpaghettiGrabSpeed(0.136f, desired), 1.0f);
        EXPECT_TRUE(SpaghettiGrabReached(0.136f, 1.0f, 0.0f, desired));
    }
    // The second hand catches up with the first, at most twice as fast; at once when the first is there.
    EXPECT_FLOAT_EQ(SpaghettiSecondGrabSpeed(0.133f, 0.136f, 0.68f, 0.1f), 0.133f / 0.1f);
    EXPECT_EQ(SpaghettiSecondGrabSpeed(0.133f, 0.136f, 0.68f, 0.19f), 2.0f);
    EXPECT_EQ(SpaghettiSecondGrabSpeed(0.133f, 0.136f, 0.68f, 0.3f), 1.0f);
}

TEST(SpaghettiRulesTest, TheComputerFoulsOrReactsWithinItsDifficultysWindow)
{
    SpaghettiMiniGameInfo settings;
    struct Case
    {
        const char* name;
        std::int32_t difficulty;
        // The first draw decides on a foul, the second places the press in time.
        std::vector<float> draws;
        bool foul;
        float time;
    };
    // The signal comes at 4 s. Easy fouls in 30 percent, so 0.29 fouls and 0.3 does not. A foul
    // falls at the draw times 3.9, the signal less 0.1 s: 0.5 gives 1.95. A reaction is
    // interpolated within the window: medium at 0.5 gives 4 + 0.2 + 0.5 * 0.1 = 4.25.
    for (const Case& c : {
             Case{"easy foul", 0, {0.29f, 0.5f}, true, 0.5f * 3.9f},
             Case{"easy reacts", 0, {0.3f, 0.0f}, false, 4.0f + 0.4f},
             Case{"easy slowest", 0, {0.9f, 1.0f}, false, 4.0f + 0.8f},
             Case{"medium foul", 1, {0.0999f, 1.0f}, true, 3.9f},
             Case{"medium reacts", 1, {0.1f, 0.5f}, false, 4.0f + 0.25f},
             Case{"hard never fouls", 2, {0.0f, 0.0f}, false, 4.0f + 0.15f},
             Case{"hard slowest", 2, {0.0f, 1.0f}, false, 4.0f + 0.25f},
         })
    {
        SCOPED_TRACE(c.name);
        ScriptedRandom random;
        random.Script(c.draws);
        const SpaghettiComputerPress press = SpaghettiPlanComputerPress(settings, c.difficulty, 4.0f, random);
        EXPECT_EQ(press.foul, c.foul);
        EXPECT_FLOAT_EQ(press.time, c.time);
        // Both draws are used in each case, even on hard, where no foul is possible.
        EXPECT_EQ(random.Remaining(), 0u);
    }
    // A signal within 0.1 s of the start leaves a fouling computer pressing at once.
    settings.aiChanceOfFoul[0] = 100;
    ScriptedRandom random;
    // The span 0.05 - 0.1 is negative, so without a lower limit a draw of 0.9 would plan a time
    // before the start.
    random.Script({0.5f, 0.9f});
    EXPECT_EQ(SpaghettiPlanComputerPress(settings, 0, 0.05f, random).time, 0.0f);
}

TEST(SpaghettiRulesTest, FoulsTiesAndGrabsGiveThePointToTheRightSide)
{
    struct Case
    {
        const char* name;
        bool foul;
        std::int32_t first, second;
        SpaghettiOutcome outcome;
        // The player who gets the point, or -1 for nobody. A lone foul gives it to the other
        // player and two fouls to neither, whatever the outcome says. Without a foul it goes to
        // the first presser, except in a tie.
        std::int32_t scorer;
    };
    for (const Case& c : {
             Case{"human foul alone", true, 0, -1, SpaghettiOutcome::FirstAlone, 1},
             Case{"computer foul alone", true, 1, -1, SpaghettiOutcome::FirstAlone, 0},
             Case{"both fouled", true, 0, 1, SpaghettiOutcome::Tie, -1},
             Case{"computer fouled, human pressed as well", true, 1, 0, SpaghettiOutcome::SecondTooLate, -1},
             Case{"tie", false, 1, 0, SpaghettiOutcome::Tie, -1},
             Case{"first alone", false, 1, -1, SpaghettiOutcome::FirstAlone, 1},
             Case{"both grab", false, 0, 1, SpaghettiOutcome::BothGrab, 0},
             Case{"second too late", false, 1, 0, SpaghettiOutcome::SecondTooLate, 1},
             Case{"nobody", false, -1, -1, SpaghettiOutcome::Undecided, -1},
         })
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SpaghettiScorer(c.foul, c.first, c.second, c.outcome), c.scorer);
    }
}

TEST(SpaghettiRulesTest, ThePiecesAreHandedOutByTheOutcome)
{
    struct Case
    {
        const char* name;
        SpaghettiOutcome outcome;
        std::int32_t first, second;
        // Indexed by piece, with the player who gets it or -1 for nobody.
        std::array<std::int32_t, 3> holder;
        std::array<bool, 3> launched;
    };
    // The middle piece goes with the first presser, while the end pieces belong to a side: piece 0
    // to player 0, piece 2 to player 1. In these cases a piece is launched exactly when nobody
    // holds it.
    for (const Case& c : {
             Case{"first alone", SpaghettiOutcome::FirstAlone, 1, 0, {1, 1, 1}, {false, false, false}},
             Case{"tie", SpaghettiOutcome::Tie, 0, 1, {-1, -1, -1}, {true, true, true}},
             Case{"both grab, player one first", SpaghettiOutcome::BothGrab, 0, 1, {0, 0, 1}, {false, false, false}},
             Case{"both grab, player two first", SpaghettiOutcome::BothGrab, 1, 0, {0, 1, 1}, {false, false, false}},
             Case{"too late, player one first", SpaghettiOutcome::SecondTooLate, 0, 1, {0, 0, -1}, {false, false, true}},
             Case{"too late, player two first", SpaghettiOutcome::SecondTooLate, 1, 0, {-1, 1, 1}, {true, false, false}},
         })
    {
        SCOPED_TRACE(c.name);
        const SpaghettiHandout handout = SpaghettiHandOut(c.outcome, c.first, c.second);
        EXPECT_EQ(handout.holder, c.holder);
        EXPECT_EQ(handout.launched, c.launched);
    }
}

TEST(SpaghettiRulesTest, TheStrandLiesAtTheCentreInThreePieces)
{
    // A centre away from the origin shows whether the pieces are really laid relative to it.
    const Vector3 center(5.0f, 1.0f, -2.0f);
    SpaghettiPiece pieces[3];
    for (std::int32_t i = 0; i < 3; ++i)
        SpaghettiLayPiece(pieces[i], i, center);
    EXPECT_FLOAT_EQ(pieces[0].position.x, 5.0f - 1.14f);
    EXPECT_EQ(pieces[1].position, center);
    EXPECT_FLOAT_EQ(pieces[2].position.x, 5.0f + 1.14f);
    // The three lengths must add up to the whole strand, so a changed piece length has to be
    // balanced by the others.
    EXPECT_FLOAT_EQ(pieces[0].length + pieces[1].length + pieces[2].length, 3.8f);
}

TEST(SpaghettiRulesTest, AHandBoneThePoseLacksHoldsThePieceAtTheCharactersOrigin)
{
    WorldPose pose(3);
    Matrix4 moved = Matrix4::Translation(Vector3(1.0f, 2.0f, 3.0f));
    pose.SetBoneMatrix(2, moved);
    Matrix4 hand;
    EXPECT_TRUE(SpaghettiMiniGame::HandBoneMatrix(&pose, 2, hand));
    EXPECT_EQ(hand.GetTranslation(), Vector3(1.0f, 2.0f, 3.0f));
    // These are the indices just outside a pose of three bones. The matrix still holds (1, 2, 3)
    // from the call above, so a zero translation shows that a failed lookup overwrites it.
    for (const std::int32_t bone : {-1, 3})
    {
        EXPECT_FALSE(SpaghettiMiniGame::HandBoneMatrix(&pose, bone, hand));
        EXPECT_EQ(hand.GetTranslation(), Vector3());
    }
    // A missing pose is reported like a missing bone, even for index 0.
    EXPECT_FALSE(SpaghettiMiniGame::HandBoneMatrix(nullptr, 0, hand));
}
