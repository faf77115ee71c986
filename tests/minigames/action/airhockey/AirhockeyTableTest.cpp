// The air-hockey table: the mallet drive law, magnetism, impacts, the twelve slabs with the centre line,
// goals against bounces, the bounce passes' bound, the out-of-field reset, friction, the foul clock and
// the computer's targets.
#include "minigames/action/airhockey/AirhockeyTable.h"

#include "minigames/action/airhockey/AirhockeyMiniGameInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// The expected values written as something over 60 assume this step of one frame at 60 Hz, so a
// change here means changing them too.
constexpr float kAirhockeyDt = 1.0f / 60.0f;

// Turns each callback into one line of text in a shared log, so that a test can check the kind,
// the order and the number of events with a single comparison of vectors.
class AirhockeyRecorder : public AirhockeyTableEvents
{
public:
    void OnPuckStruck(std::int32_t mallet, float volume) override
    {
        // std::to_string prints a float with six decimals, so a volume of 0.75 is logged as
        // "0.750000" and the expected strings must be written in that form.
        log.push_back("struck " + std::to_string(mallet) + " " + std::to_string(volume));
    }
    void OnPuckBounced(float volume) override { log.push_back("rail " + std::to_string(volume)); }
    void OnGoal(std::int32_t side) override { log.push_back("goal " + std::to_string(side)); }

    std::vector<std::string> log;
};

// The order of the members matters: the table is built from info and events, and members are
// constructed in the order of their declaration. Tests also change info after the table exists and
// expect the new value to count in the next call.
struct AirhockeyTableFixture
{
    AirhockeyMiniGameInfo info;
    AirhockeyRecorder events;
    AirhockeyTable table{info, &events};

    // Only the one body moves: the others are parked far apart, at rest.
    void Place(std::int32_t index, const Vector2& position, const Vector2& velocity)
    {
        const Vector2 parked[3] = {Vector2(-15.0f, -10.0f), Vector2(15.0f, 10.0f), Vector2(0.0f, -12.0f)};
        for (std::int32_t i = 0; i < 3; ++i)
        {
            // All three bodies are reset before the chosen one is set, so a second Place in the
            // same test carries no position or velocity over. The event log, the last hitter, the
            // goal side and the foul clock are not touched here.
            table.GetBody(i).position = parked[i];
            table.GetBody(i).velocity = Vector2(0.0f, 0.0f);
        }
        table.GetBody(index).position = position;
        table.GetBody(index).velocity = velocity;
    }
};
} // namespace

// Runs one call of the drive law per row, without a step, so friction plays no part. A human at
// rest jumps to 5 times the factor, a push along the motion adds 100 per second times the factor
// up to the limit, and a push against it brakes and stops at zero.
TEST(AirhockeyTableTest, TheMalletLawJumpsAcceleratesBrakesAndCaps)
{
    struct Case
    {
        const char* name;
        std::int32_t mallet;
        bool computer;
        std::int32_t direction;
        float start, factor, dt, expected;
    };
    // At 10 of the possible 15 the brake is 50 + 33.33 = 83.33 per second, so one frame takes the
    // speed from 10 to about 8.61.
    const float ratioBrake = 50.0f + 50.0f * (10.0f / 15.0f);
    // The limits are picked to be overshot in one call: 14.9 + 1.67 would be 16.57 and ends at 15,
    // and the computer's 6.9 + 1.67 ends at 7. In the braking rows with a step of 0.1 the brake is
    // worth about 5.17, far more than the 0.5 left, so the speed must end at exactly zero.
    const Case cases[] = {
        {"human at rest jumps", 0, false, AirhockeyTable::DIRECTION_POSITIVE_X, 0.0f, 1.0f, kAirhockeyDt, 5.0f},
        {"human at rest jumps the other way", 0, false, AirhockeyTable::DIRECTION_NEGATIVE_Y, 0.0f, 1.0f, kAirhockeyDt, -5.0f},
        {"jump scaled by the factor", 0, false, AirhockeyTable::DIRECTION_POSITIVE_Y, 0.0f, 0.5f, kAirhockeyDt, 2.5f},
        {"human accelerates at 100", 0, false, AirhockeyTable::DIRECTION_POSITIVE_X, 5.0f, 1.0f, kAirhockeyDt, 5.0f + 100.0f / 60.0f},
        {"human capped at 15", 0, false, AirhockeyTable::DIRECTION_POSITIVE_X, 14.9f, 1.0f, kAirhockeyDt, 15.0f},
        {"human capped at -15", 1, false, AirhockeyTable::DIRECTION_NEGATIVE_X, -14.9f, 1.0f, kAirhockeyDt, -15.0f},
        {"reversal brakes by 50 + 50 m", 0, false, AirhockeyTable::DIRECTION_NEGATIVE_X, 10.0f, 1.0f, kAirhockeyDt,
         10.0f - ratioBrake / 60.0f},
        {"reversal brakes at 100 at full speed", 0, false, AirhockeyTable::DIRECTION_POSITIVE_Y, -15.0f, 1.0f, kAirhockeyDt,
         -15.0f + 100.0f / 60.0f},
        {"braking never passes zero", 0, false, AirhockeyTable::DIRECTION_NEGATIVE_X, 0.5f, 1.0f, 0.1f, 0.0f},
        {"braking never passes zero backwards", 0, false, AirhockeyTable::DIRECTION_POSITIVE_X, -0.5f, 1.0f, 0.1f, 0.0f},
        {"computer never jumps", 1, true, AirhockeyTable::DIRECTION_POSITIVE_X, 0.0f, 1.0f, kAirhockeyDt, 100.0f / 60.0f},
        {"computer factor scales", 1, true, AirhockeyTable::DIRECTION_NEGATIVE_Y, 0.0f, 0.5f, kAirhockeyDt, -50.0f / 60.0f},
        {"computer capped at Easy's 7", 1, true, AirhockeyTable::DIRECTION_POSITIVE_X, 6.9f, 1.0f, kAirhockeyDt, 7.0f},
        {"a human second player jumps", 1, false, AirhockeyTable::DIRECTION_POSITIVE_X, 0.0f, 1.0f, kAirhockeyDt, 5.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AirhockeyTableFixture f;
        // The second argument is the difficulty, which selects the computer's entry in
        // aiMalletVelocity; 0 is Easy. Rows with the flag off must follow the human law, even for
        // mallet 1.
        f.table.SetComputerMallet(c.computer, 0);
        // Relies on both x directions being numbered below DIRECTION_POSITIVE_Y and the negative y
        // direction above it; renumbering the constants would make the test look at the wrong
        // axis.
        const bool alongX = c.direction < AirhockeyTable::DIRECTION_POSITIVE_Y;
        // The other axis gets 3 rather than 0, so that a law that cleared or scaled it would show.
        // It also proves that rest is judged on the driven axis alone: the jump rows still jump
        // although the mallet is moving sideways.
        f.table.GetBody(c.mallet).velocity = alongX ? Vector2(c.start, 3.0f) : Vector2(3.0f, c.start);
        f.table.AccelerateMallet(c.mallet, c.direction, c.dt, c.factor);
        const Vector2 v = f.table.GetBody(c.mallet).velocity;
        EXPECT_NEAR(alongX ? v.x : v.y, c.expected, 1e-5f);
        EXPECT_EQ(alongX ? v.y : v.x, 3.0f) << "the other axis is left alone";
    }
}

// Only the drive law runs, with no step between the calls. Frame 0 gives the jump to 5, each later
// frame adds 1.67, and frame 6 arrives at 5 + 6 × 1.67 = 15, after which the cap holds.
TEST(AirhockeyTableTest, AButtonHeldFromRestReachesTheLimitAfterTheJump)
{
    AirhockeyTableFixture f;
    float previous = 0.0f;
    for (std::int32_t frame = 0; frame < 12; ++frame)
    {
        f.table.AccelerateMallet(0, AirhockeyTable::DIRECTION_POSITIVE_Y, kAirhockeyDt, 1.0f);
        const float c = f.table.GetBody(0).velocity.y;
        EXPECT_NEAR(c, std::min(5.0f + frame * 100.0f / 60.0f, 15.0f), 1e-4f) << frame;
        EXPECT_GE(c, previous);
        previous = c;
    }
    // Exact equality is right here because the cap yields the limit itself, not a value that
    // approaches it.
    EXPECT_EQ(previous, 15.0f);
}

TEST(AirhockeyTableTest, ASpeedLimitOfZeroOrLessCountsAsReached)
{
    // The brake depends on the speed divided by the limit, which has no usable meaning for zero, a
    // negative number or NaN. In all three cases the ratio must be taken as 1.
    for (const float limit : {0.0f, -3.0f, std::nanf("")})
    {
        SCOPED_TRACE(limit);
        AirhockeyTableFixture f;
        f.info.maximumMalletVelocity = limit;
        // Index 1 has to match the difficulty passed to SetComputerMallet on the next line, or
        // mallet 1 would be tested with an ordinary limit.
        f.info.aiMalletVelocity[1] = limit;
        f.table.SetComputerMallet(true, 1);
        // The starting speeds of 2 and 4 are larger than the 1.67 that one frame of braking
        // removes, so the stop at zero does not hide the rate.
        f.table.GetBody(0).velocity = Vector2(-2.0f, 0.0f);
        f.table.AccelerateMallet(0, AirhockeyTable::DIRECTION_POSITIVE_X, kAirhockeyDt, 1.0f);
        // Braking with the ratio taken as 1: 50 + 50.
        EXPECT_NEAR(f.table.GetBody(0).velocity.x, -2.0f + 100.0f / 60.0f, 1e-5f);
        f.table.GetBody(1).velocity = Vector2(0.0f, 4.0f);
        f.table.AccelerateMallet(1, AirhockeyTable::DIRECTION_NEGATIVE_Y, kAirhockeyDt, 1.0f);
        EXPECT_TRUE(std::isfinite(f.table.GetBody(1).velocity.y));
        EXPECT_NEAR(f.table.GetBody(1).velocity.y, 4.0f - 100.0f / 60.0f, 1e-5f);
    }
}

TEST(AirhockeyTableTest, MagnetismPullsOnlyWithinItsRadius)
{
    struct Case
    {
        const char* name;
        Vector2 puck;
        Vector2 expected;
    };
    // The pull is a change of speed of 50 per second, about 0.83 in one frame. It does not depend
    // on the distance: the rows at distance 2 and at distance 3 expect the same amount.
    const float pull = kAirhockeyDt * 50.0f;
    // The radius is 3 and belongs to the field of pull: 3.0 still pulls, 3.1 does not. With the
    // puck on the mallet's centre there is no direction to pull in, so the velocity must stay zero
    // instead of becoming NaN.
    for (const Case& c : {Case{"within", Vector2(-8.0f, 0.0f), Vector2(pull, 0.0f)},
                          Case{"at the radius", Vector2(-10.0f, 3.0f), Vector2(0.0f, pull)},
                          Case{"beyond", Vector2(-10.0f, 3.1f), Vector2(0.0f, 0.0f)},
                          Case{"on the mallet's centre", Vector2(-10.0f, 0.0f), Vector2(0.0f, 0.0f)}})
    {
        SCOPED_TRACE(c.name);
        AirhockeyTableFixture f;
        f.Place(0, Vector2(-10.0f, 0.0f), Vector2(0.0f, 0.0f));
        // Must follow Place, which parks the puck as well as the other mallet.
        f.table.GetPuck().position = c.puck;
        f.table.ApplyMagnetism(0, kAirhockeyDt);
        EXPECT_NEAR(f.table.GetBody(0).velocity.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(f.table.GetBody(0).velocity.y, c.expected.y, 1e-6f);
    }
}

// The centres start 1.5 apart, less than the 2 at which mallet and puck touch, so the step finds
// them overlapping. The impulse of 15 changes the puck by 15, from -10 to 5, and the mallet, three
// times as heavy, by 5.
TEST(AirhockeyTableTest, AMalletStrikesThePuckWithTheImpulseOfOneToThree)
{
    AirhockeyTableFixture f;
    f.Place(0, Vector2(-5.0f, 0.0f), Vector2(0.0f, 0.0f));
    f.table.GetPuck().position = Vector2(-3.5f, 0.0f);
    f.table.GetPuck().velocity = Vector2(-10.0f, 0.0f);
    f.table.Step(kAirhockeyDt);
    // n = (-1, 0); J = 2 × 10 / 1.3333334 = 15: the puck leaves at 5, the mallet gives way at 5.
    ASSERT_EQ(f.events.log, std::vector<std::string>{"struck 0 0.750000"});
    EXPECT_EQ(f.table.GetLastHitter(), 0);
    // The puck is first put back to the contact distance of 2 from the mallet's centre, x = -3,
    // and then moves for the whole step with its new velocity. The move uses the full 5, so
    // friction must come after it, as the next two checks also expect.
    EXPECT_NEAR(f.table.GetPuck().position.x, -3.0f + 5.0f / 60.0f, 1e-5f);
    EXPECT_NEAR(f.table.GetPuck().velocity.x, 5.0f - 2.0f / 60.0f, 1e-5f);
    EXPECT_NEAR(f.table.GetBody(0).velocity.x, -5.0f + 8.0f / 60.0f, 1e-5f);

    // A puck exactly on a mallet's centre is not struck.
    f.events.log.clear();
    // With the centres in the same place there is no contact normal to strike along. Place also
    // moves mallet 0 away, so it cannot cause an event of its own.
    f.Place(1, Vector2(5.0f, 5.0f), Vector2(0.0f, 0.0f));
    f.table.GetPuck().position = Vector2(5.0f, 5.0f);
    f.table.GetPuck().velocity = Vector2(0.0f, 0.0f);
    f.table.Step(kAirhockeyDt);
    EXPECT_TRUE(f.events.log.empty());
}

// Each mallet is driven at the centre line for 120 frames, two seconds, which is ample to cover
// the 5 units from its start. The line acts on the mallet's edge, so its centre must keep a
// distance of 1.
TEST(AirhockeyTableTest, MalletsStayOnTheirSideOfTheCentreLine)
{
    for (std::int32_t mallet = 0; mallet < 2; ++mallet)
    {
        SCOPED_TRACE(mallet);
        AirhockeyTableFixture f;
        // Mirrors mallet 1 onto mallet 0: x times this sign is negative on the mallet's own side
        // for both, so -5 at the start and at most -1 later.
        const float toward = mallet == 0 ? 1.0f : -1.0f;
        f.Place(mallet, Vector2(-5.0f * toward, 0.0f), Vector2(0.0f, 0.0f));
        float closest = 100.0f;
        for (std::int32_t frame = 0; frame < 120; ++frame)
        {
            f.table.AccelerateMallet(mallet, mallet == 0 ? AirhockeyTable::DIRECTION_POSITIVE_X : AirhockeyTable::DIRECTION_NEGATIVE_X,
                                     kAirhockeyDt, 1.0f);
            f.table.Step(kAirhockeyDt);
            const float x = f.table.GetBody(mallet).position.x;
            ASSERT_LE(x * toward, -1.0f) << frame;
            // The smallest distance over all frames is kept because the bound above would also
            // hold for a mallet that stayed where it was; this shows that it really gets to the
            // line.
            closest = std::min(closest, -x * toward);
        }
        EXPECT_NEAR(closest, 1.0f, 0.01f) << "pressed against the line, its edge stays on it";
    }
}

// The puck's centre meets an end wall at x = 19 and a side wall at y = 14. One frame at speed 12
// covers 0.2, so a start 0.1 short of the contact ends 0.1 past it and each row has exactly one
// contact.
TEST(AirhockeyTableTest, AnEndWallWithinTheGoalMouthIsAGoalAndBesideItABounce)
{
    struct Case
    {
        const char* name;
        Vector2 start, velocity;
        std::string event;
        // -1 means that no goal was scored; otherwise 0 is the end at negative x and 1 the end at
        // positive x.
        std::int32_t side;
    };
    // A narrower mouth keeps the tests off the cut corners.
    for (const Case& c : {Case{"centre, positive x", Vector2(18.9f, 0.0f), Vector2(12.0f, 0.0f), "goal 1", 1},
                          Case{"exactly at the mouth's edge", Vector2(18.9f, 5.0f), Vector2(12.0f, 0.0f), "goal 1", 1},
                          Case{"negative x", Vector2(-18.9f, -5.0f), Vector2(-12.0f, 0.0f), "goal 0", 0},
                          Case{"beside the mouth", Vector2(18.9f, 5.5f), Vector2(12.0f, 0.0f), "rail 0.600000", -1},
                          Case{"a side wall", Vector2(3.0f, 13.9f), Vector2(0.0f, 12.0f), "rail 0.600000", -1}})
    {
        SCOPED_TRACE(c.name);
        AirhockeyTableFixture f;
        // Set before the step, and together with the rows it fixes the edge: y = 5 still counts as
        // a goal, y = 5.5 bounces.
        f.info.halfGoalWidth = 5.0f;
        f.Place(AirhockeyTable::PUCK, c.start, c.velocity);
        f.table.Step(kAirhockeyDt);
        EXPECT_EQ(f.events.log, std::vector<std::string>{c.event});
        EXPECT_EQ(f.table.GetGoalSide(), c.side);
        const TableBody& puck = f.table.GetPuck();
        if (c.side >= 0)
        {
            // The step ends at the goal: no friction, and the next steps do nothing.
            EXPECT_EQ(puck.velocity, c.velocity);
            // Once a goal side is set, a further step must leave the puck where it is, although it
            // still has its velocity.
            const Vector2 held = puck.position;
            f.table.Step(kAirhockeyDt);
            EXPECT_EQ(puck.position, held);
            continue;
        }
        // Mirrored at the wall, put back to the contact point and moved on from there.
        EXPECT_NEAR(puck.velocity.Dot(c.velocity), -144.0f + 12.0f * 2.0f / 60.0f, 1e-3f);
        // From 18.9 the puck would reach 19.1; it is put back to 19.0 and then moves a full 0.2
        // the other way, to 18.8, not just the unused half of the step. The side wall leaves x
        // unchanged. The dot product above is -12 × (12 - 2/60), a straight reversal less one
        // frame of friction.
        EXPECT_NEAR(puck.position.x, c.start.x + (c.velocity.x != 0.0f ? 19.0f - 18.9f - 0.2f : 0.0f), 1e-4f);
    }
}

TEST(AirhockeyTableTest, InACornerTheContactFurthestBackDecides)
{
    // Moving along +x near the corner the end wall (contact 0.5 of the step back) and the 30° slab (0.23
    // back) are both penetrated: the end wall decides, so the puck comes straight back.
    AirhockeyTableFixture f;
    // Keeps y = 9 outside the goal mouth, so the end wall answers with a bounce.
    f.info.halfGoalWidth = 5.0f;
    f.Place(AirhockeyTable::PUCK, Vector2(18.9f, 9.0f), Vector2(12.0f, 0.0f));
    const Vector2 n = AirhockeyTable::GetSlabNormal(1);
    const Vector2 moved(19.1f, 9.0f);
    // Guards the setup: where the puck would land, its distance to slab 1 less its radius must be
    // negative. If it did not penetrate the slab, only the end wall would be hit and the test
    // would prove nothing about the choice.
    ASSERT_LT(moved.Dot(n) - (f.table.GetSlabOffset(AirhockeyTable::PUCK, 1) + 1.0f), 0.0f);
    f.table.Step(kAirhockeyDt);
    EXPECT_EQ(f.events.log, std::vector<std::string>{"rail 0.600000"});
    // The slab's normal is tilted, so a bounce off it would have given the puck some speed along
    // y; exactly zero shows that only the end wall acted.
    EXPECT_EQ(f.table.GetPuck().velocity.y, 0.0f);
    EXPECT_NEAR(f.table.GetPuck().position.x, 18.8f, 1e-4f);

}

TEST(AirhockeyTableTest, ABodyBouncesAtMostEightTimesInOneStep)
{
    // A step long enough to cross the field each pass would bounce for ever between the side walls.
    AirhockeyTableFixture f;
    f.Place(AirhockeyTable::PUCK, Vector2(2.0f, 0.0f), Vector2(0.0f, 12.0f));
    // At speed 12 a step of 10 seconds is worth 120 units, while the side walls' contacts are only
    // 28 apart, so every pass ends in another contact until the limit of passes is reached.
    f.table.Step(10.0f);
    EXPECT_EQ(f.events.log.size(), static_cast<std::size_t>(AirhockeyTable::MAX_PASSES));
    // The eighth contact was on the lower wall; friction then stops it.
    EXPECT_NEAR(f.table.GetPuck().position.y, -14.0f, 1e-4f);
    // Friction for the whole step is worth 2 × 10 = 20, more than the speed of 12, so the puck
    // must end at exactly zero and not be turned round.
    EXPECT_EQ(f.table.GetPuck().velocity, Vector2(0.0f, 0.0f));
}

// The rows leave the field over a side and over an end. The bodies are placed there at rest, so
// nothing but the position can trigger the reset, and each returns to its own starting point.
TEST(AirhockeyTableTest, ABodyOutsideTheFieldGoesBackToItsPlaceAtRest)
{
    struct Case
    {
        const char* name;
        std::int32_t body;
        Vector2 position, home;
    };
    for (const Case& c : {Case{"puck", AirhockeyTable::PUCK, Vector2(0.0f, 30.0f), Vector2(0.0f, 0.0f)},
                          Case{"puck beyond an end", AirhockeyTable::PUCK, Vector2(-30.0f, 12.0f), Vector2(0.0f, 0.0f)},
                          Case{"mallet 0", 0, Vector2(-5.0f, -17.0f), Vector2(-8.0f, -3.0f)},
                          Case{"mallet 1", 1, Vector2(25.0f, 0.0f), Vector2(8.0f, 3.0f)}})
    {
        SCOPED_TRACE(c.name);
        AirhockeyTableFixture f;
        f.Place(c.body, c.position, Vector2(0.0f, 0.0f));
        f.table.Step(kAirhockeyDt);
        EXPECT_EQ(f.table.GetBody(c.body).position, c.home);
        EXPECT_EQ(f.table.GetBody(c.body).velocity, Vector2(0.0f, 0.0f));
    }
}

TEST(AirhockeyTableTest, FrictionSlowsMalletsByEightAndThePuckByTwo)
{
    AirhockeyTableFixture f;
    // Place comes first because it zeroes the velocities of the other two bodies. Speeds of 3 and
    // 4 make a length of 5, which lets the loss be read directly from the length.
    f.Place(0, Vector2(-10.0f, 0.0f), Vector2(3.0f, 4.0f));
    f.table.GetBody(1).velocity = Vector2(0.0f, 0.1f);
    f.table.GetPuck().velocity = Vector2(-4.0f, 3.0f);
    f.table.Step(kAirhockeyDt);
    EXPECT_NEAR(f.table.GetBody(0).velocity.Length(), 5.0f - 8.0f / 60.0f, 1e-5f);
    // The ratio of 3 to 4 must survive, so friction works along the direction of motion; taking
    // 8/60 off each axis would change it.
    EXPECT_NEAR(f.table.GetBody(0).velocity.x / f.table.GetBody(0).velocity.y, 0.75f, 1e-5f);
    // One frame of friction is worth 8/60, about 0.133, more than the mallet's 0.1.
    EXPECT_EQ(f.table.GetBody(1).velocity, Vector2(0.0f, 0.0f)) << "a slow mallet stops, never turns";
    EXPECT_NEAR(f.table.GetPuck().velocity.Length(), 5.0f - 2.0f / 60.0f, 1e-5f);
}

// The speed of 50 is scaled down to 20 with its direction kept, giving (12, 16). The position
// moves by 16/60 along y, so the cap applies before the move, and friction takes its 2/60
// afterwards.
TEST(AirhockeyTableTest, ThePuckIsCappedAtItsMaximumSpeed)
{
    AirhockeyTableFixture f;
    f.Place(AirhockeyTable::PUCK, Vector2(0.0f, 0.0f), Vector2(30.0f, 40.0f));
    f.table.Step(kAirhockeyDt);
    EXPECT_NEAR(f.table.GetPuck().velocity.Length(), 20.0f - 2.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(f.table.GetPuck().position.y, 16.0f / 60.0f, 1e-5f);
}

// One frame moves the puck by 0.2: from 0.1 it ends beyond the line, from 0.2 it ends on it, and
// from 5 it stays well inside its half.
TEST(AirhockeyTableTest, TheFoulClockRestartsWhenThePuckTouchesOrCrossesTheCentreLine)
{
    struct Case
    {
        const char* name;
        Vector2 start, velocity;
        float expected;
    };
    for (const Case& c : {Case{"crossing", Vector2(0.1f, 5.0f), Vector2(-12.0f, 0.0f), 15.0f},
                          Case{"landing on it", Vector2(0.2f, 5.0f), Vector2(-12.0f, 0.0f), 15.0f},
                          Case{"resting on it", Vector2(0.0f, 5.0f), Vector2(0.0f, 0.0f), 15.0f},
                          Case{"staying on one half", Vector2(5.0f, 5.0f), Vector2(-12.0f, 0.0f), 3.0f}})
    {
        SCOPED_TRACE(c.name);
        AirhockeyTableFixture f;
        f.Place(AirhockeyTable::PUCK, c.start, c.velocity);
        f.table.SetFoulClock(3.0f);
        f.table.Step(kAirhockeyDt);
        // The last row expects exactly 3, so Step itself must not run the clock down; it only
        // restarts it at 15.
        EXPECT_EQ(f.table.GetFoulClock(), c.expected);
    }
}

// Checks the choice of target alone, without a table, for the mallet that defends the positive x
// end. Going round leads to the corner on the other side of the puck's y, from Medium up.
// Defending stands on y = 0 at one, two or three thirds of w by difficulty. Attacking aims 1
// behind the puck, so a puck at (5, -4) gives (6, -4).
TEST(AirhockeyTableTest, TheComputerGoesRoundDefendsOrAttacks)
{
    struct Case
    {
        const char* name;
        Vector2 mallet, puck, puckVelocity;
        std::int32_t difficulty;
        Vector2 expected;
    };
    const float w = 20.0f;
    const Case cases[] = {
        {"round a puck behind, above", Vector2(10, 0), Vector2(12, 3), Vector2(0, 0), 1, Vector2(w, -15)},
        {"round a puck behind, below", Vector2(10, 0), Vector2(12, -3), Vector2(0, 0), 2, Vector2(w, 15)},
        {"never round on Easy", Vector2(10, 0), Vector2(12, 3), Vector2(0, 0), 0, Vector2(13, 3)},
        {"defend Easy", Vector2(10, 0), Vector2(-5, 2), Vector2(0, 0), 0, Vector2(w / 3.0f, 0)},
        {"defend Medium", Vector2(10, 0), Vector2(-5, 2), Vector2(0, 0), 1, Vector2(2.0f * w / 3.0f, 0)},
        {"defend Hard", Vector2(10, 0), Vector2(-5, 2), Vector2(0, 0), 2, Vector2(w, 0)},
        {"attack a puck touching the line", Vector2(10, 0), Vector2(-0.5f, 2), Vector2(0, 0), 1, Vector2(0.5f, 2)},
        {"defend against a fast crossing", Vector2(10, 0), Vector2(5, 0), Vector2(0, 11), 1, Vector2(2.0f * w / 3.0f, 0)},
        {"attack a fast puck deep in its half", Vector2(15, 0), Vector2(14, 0), Vector2(0, 11), 1, Vector2(15, 0)},
        {"attack", Vector2(10, 0), Vector2(5, -4), Vector2(3, 9), 2, Vector2(6, -4)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TableBody puck{c.puck, c.puckVelocity, 1.0f};
        const Vector2 target = AirhockeyComputerTarget(c.mallet, puck, w, 15.0f, c.difficulty);
        EXPECT_NEAR(target.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(target.y, c.expected.y, 1e-5f);
    }
}

TEST(AirhockeyTableTest, TheComputerDrivesBothAxesByTheirShareAndKeepsItsSpeedLimit)
{
    AirhockeyTableFixture f;
    f.table.SetComputerMallet(true, 0);
    // Puck in the other half: Easy defends at (20/3, 0), 4/3 back along x and 3 down along y.
    f.Place(1, Vector2(8.0f, 3.0f), Vector2(0.0f, 0.0f));
    f.table.GetPuck().position = Vector2(-5.0f, 0.0f);
    f.table.SteerComputerMallet(kAirhockeyDt);
    const Vector2 v = f.table.GetBody(1).velocity;
    // The axis with the longer way, y with 3, is driven at the full 100 per second. The other gets
    // its share of that, (4/3) / 3 = 4/9, and the computer's mallet starts without a jump on both.
    EXPECT_NEAR(v.y, -100.0f / 60.0f, 1e-5f);
    EXPECT_NEAR(v.x, -(4.0f / 9.0f) * 100.0f / 60.0f, 1e-5f);

    // The serve's first target lies on the mallet's diagonal: both axes are driven at the full rate.
    f.Place(1, AirhockeyTable::MALLET_START[1], Vector2(0.0f, 0.0f));
    f.table.GetPuck().position = AirhockeyTable::SERVE_POSITION[1];
    f.table.SteerComputerMallet(kAirhockeyDt);
    EXPECT_NEAR(f.table.GetBody(1).velocity.x, -100.0f / 60.0f, 1e-5f);
    EXPECT_NEAR(f.table.GetBody(1).velocity.y, -100.0f / 60.0f, 1e-5f);

    float fastest = 0.0f;
    f.table.GetPuck().position = Vector2(5.0f, -12.0f);
    for (std::int32_t frame = 0; frame < 120; ++frame)
    {
        f.table.SteerComputerMallet(kAirhockeyDt);
        // Measured between steering and stepping, because the step's friction would already have
        // lowered the speed. The length is taken, so driving both axes at once must not exceed the
        // limit either.
        fastest = std::max(fastest, f.table.GetBody(1).velocity.Length());
        f.table.Step(kAirhockeyDt);
    }
    EXPECT_LE(fastest, 7.0f + 1e-5f);
    // Without this lower bound a mallet that hardly moved would pass the check above.
    EXPECT_GT(fastest, 6.0f);
}
