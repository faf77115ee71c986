// The toy railway's timing: the train's laps, the wagon windows of a released ball and its retimed roll,
// the computer's aim and release, where landed balls settle, the head turn, and the inning and round
// decisions.
#include "minigames/action/eisenbahn/EisenbahnRules.h"

#include "minigames/action/eisenbahn/EisenbahnMiniGameInfo.h"
#include "tests/scene/particles/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
namespace Rail = EisenbahnRules;

// The drop point of the tests and the train position at which the nominal ball arrives with the
// locomotive at arrival.
constexpr float kRailDrop = 0.5f;

float RailReleaseFor(const EisenbahnMiniGameInfo& settings, float arrival, float trainSpeed)
{
    return arrival + trainSpeed / settings.ballRollingSpeed;
}

// The locomotive's track time when a ball released at trainPosition with the landing's speed drops.
float RailLocomotiveAtDrop(float trainPosition, float trainSpeed, const Rail::Landing& landing)
{
    return Rail::WrapTrackTime(trainPosition - trainSpeed / landing.ballSpeed);
}
} // namespace

TEST(EisenbahnRulesTest, TrainRunsTowardsFallingTrackTimeAndCountsLaps)
{
    float position = 0.3f;
    EXPECT_FALSE(Rail::AdvanceTrain(position, 0.1f, 1.0f));
    EXPECT_NEAR(position, 0.2f, 1e-6f);
    EXPECT_TRUE(Rail::AdvanceTrain(position, 0.1f, 2.5f));
    EXPECT_NEAR(position, 0.95f, 1e-6f);
    // Several loops in one step still count one lap.
    EXPECT_TRUE(Rail::AdvanceTrain(position, 1.0f, 2.0f));
    EXPECT_NEAR(position, 0.95f, 1e-5f);

    const EisenbahnMiniGameInfo settings;
    EXPECT_FLOAT_EQ(Rail::PartTrackTime(settings, 0.2f, 0), 0.2f);
    EXPECT_FLOAT_EQ(Rail::PartTrackTime(settings, 0.2f, 1), 0.231f);
    EXPECT_FLOAT_EQ(Rail::PartTrackTime(settings, 0.2f, 3), 0.305f);
}

TEST(EisenbahnRulesTest, WagonWindowsDecideTheHitAndRetimeIntoTheWagonCentre)
{
    const EisenbahnMiniGameInfo settings;
    const float trainSpeed = 0.1f;
    const float e = settings.engineWagonOffset;
    const float w = settings.wagonWagonOffset;
    // The drop point relative to a wagon's centre at arrival (positive: behind it, towards larger time).
    const struct
    {
        std::int32_t wagon;
        float offset;
        std::int32_t expected;
    } cases[] = {
        {0, 0.0f, 0}, {1, 0.0f, 1}, {2, 0.0f, 2},
        // The coupling gap behind the first two wagons counts for them; behind the last it misses.
        {0, 0.02f, 0}, {1, 0.02f, 1}, {2, 0.02f, -1},
        {2, 0.0134f, 2}, {2, -0.0134f, 2}, {0, -0.0134f, 0}, {1, -0.0136f, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "wagon " << c.wagon << " offset " << c.offset);
        const float arrival = kRailDrop - e - static_cast<float>(c.wagon) * w - c.offset;
        const float train = RailReleaseFor(settings, arrival, trainSpeed);
        const Rail::Landing landing = Rail::TestLanding(settings, train, trainSpeed, kRailDrop);
        EXPECT_NEAR(landing.arrival, arrival, 1e-5f);
        EXPECT_EQ(landing.wagon, c.expected);
        if (c.expected < 0)
        {
            EXPECT_EQ(landing.ballSpeed, settings.ballRollingSpeed);
            continue;
        }
        // Retimed: when the ball drops, the wagon's centre is under the drop point.
        const float locomotive = RailLocomotiveAtDrop(train, trainSpeed, landing);
        EXPECT_NEAR(Rail::PartTrackTime(settings, locomotive, c.expected + 1), kRailDrop, 1e-4f);
    }
}

TEST(EisenbahnRulesTest, BallsHeadedForTheLocomotiveDropJustInFrontOfIt)
{
    const EisenbahnMiniGameInfo settings;
    const float trainSpeed = 0.1f;
    for (const float offset : {-0.013f, 0.0f, 0.01f, 0.017f})
    {
        SCOPED_TRACE(offset);
        // offset: the drop point behind the locomotive's position at arrival.
        const float train = RailReleaseFor(settings, kRailDrop - offset, trainSpeed);
        const Rail::Landing landing = Rail::TestLanding(settings, train, trainSpeed, kRailDrop);
        EXPECT_EQ(landing.wagon, -1);
        EXPECT_NEAR(RailLocomotiveAtDrop(train, trainSpeed, landing),
                    kRailDrop + settings.hitTolerance + Rail::LOCOMOTIVE_CLEARANCE, 1e-4f);
    }
    // In front of the locomotive's tolerance the ball falls where it falls.
    const float ahead = RailReleaseFor(settings, kRailDrop + 0.02f, trainSpeed);
    EXPECT_EQ(Rail::TestLanding(settings, ahead, trainSpeed, kRailDrop).ballSpeed, settings.ballRollingSpeed);
}

TEST(EisenbahnRulesTest, ARetimingThatWouldNeedANegativeRollKeepsTheNominalSpeed)
{
    EisenbahnMiniGameInfo settings;
    settings.ballRollingSpeed = 0.5f;
    const float trainSpeed = 0.01f;
    // The drop point at the far end of the first wagon's window: the train would have to be there 2.35 s
    // before a 2 s roll ends.
    const float arrival = kRailDrop - settings.engineWagonOffset + settings.hitTolerance - settings.wagonWagonOffset;
    const Rail::Landing landing =
        Rail::TestLanding(settings, RailReleaseFor(settings, arrival, trainSpeed), trainSpeed, kRailDrop);
    EXPECT_EQ(landing.wagon, 0);
    EXPECT_EQ(landing.ballSpeed, 0.5f);
}

TEST(EisenbahnRulesTest, AComputerReleaseAimedAtAWagonDropsIntoItsCentre)
{
    EisenbahnMiniGameInfo settings;
    settings.aiChanceOfSuccess[1] = 100;
    for (const float trainSpeed : {0.05f, 0.12f, 0.2f})
    {
        for (const float start : {0.0f, 0.31f, 0.5f, 0.93f})
        {
            for (std::int32_t wagon = 0; wagon < Rail::WAGONS; ++wagon)
            {
                SCOPED_TRACE(testing::Message() << "speed " << trainSpeed << " start " << start << " wagon " << wagon);
                ScriptedRandom random;
                const std::int32_t empty[Rail::WAGONS] = {0, 0, 0};
                random.Script({0.0f, (static_cast<float>(wagon) + 0.5f) / 3.0f});
                const float target = Rail::ComputerTarget(settings, 1, empty, kRailDrop, random);
                const float delay = Rail::ReleaseDelay(settings, start, trainSpeed, target);
                EXPECT_GE(delay, 0.0f);
                EXPECT_LE(delay, 1.0f / trainSpeed);
                float train = start;
                Rail::AdvanceTrain(train, trainSpeed, delay);
                const Rail::Landing landing = Rail::TestLanding(settings, train, trainSpeed, kRailDrop);
                EXPECT_EQ(landing.wagon, wagon);
                const float locomotive = RailLocomotiveAtDrop(train, trainSpeed, landing);
                EXPECT_NEAR(Rail::PartTrackTime(settings, locomotive, wagon + 1), kRailDrop, 1e-4f);
            }
        }
    }
}

TEST(EisenbahnRulesTest, TheComputerAimsByItsChances)
{
    EisenbahnMiniGameInfo settings;
    const float e = settings.engineWagonOffset;
    const float w = settings.wagonWagonOffset;
    const struct
    {
        const char* name;
        std::int32_t difficulty;
        std::int32_t hits[Rail::WAGONS];
        std::vector<float> draws;
        float target;
    } cases[] = {
        // Success (0.49 x 100 < 50): wagons are drawn until one is empty.
        {"success redraws a filled wagon", 1, {1, 0, 2}, {0.49f, 0.0f, 0.9f, 0.5f}, kRailDrop - e - w},
        // Failed success, a filled wagon exists and 0.39 x 100 < 40: drawn until filled.
        {"filled wagon", 1, {0, 3, 0}, {0.5f, 0.39f, 0.0f, 0.5f}, kRailDrop - e - w},
        // Failed both: beside the train, u = 0.01 + 0.5 x 0.03; above 0.5 before the span.
        {"beside before", 1, {0, 3, 0}, {0.5f, 0.4f, 0.5f, 0.6f}, 0.428f - 0.025f},
        {"beside after", 1, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, 0.558f + 0.025f},
        {"beside easy", 0, {0, 0, 0}, {0.25f, 1.0f, 0.0f}, 0.558f + 0.1f},
        {"beside hard", 2, {0, 0, 0}, {0.75f, 0.0f, 0.9f}, 0.428f - 0.001f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScriptedRandom random;
        random.Script(c.draws);
        EXPECT_NEAR(Rail::ComputerTarget(settings, c.difficulty, c.hits, kRailDrop, random), c.target, 1e-6f);
        EXPECT_EQ(random.Remaining(), 0u);
    }
    // A damaged track gives no drop point: the release comes at once instead of never.
    EXPECT_EQ(Rail::ReleaseDelay(settings, 0.5f, 0.1f, std::nanf("")), 0.0f);
    // With every wagon filled the success roll finds no wagon and cannot loop.
    ScriptedRandom random;
    const std::int32_t full[Rail::WAGONS] = {1, 1, 1};
    random.Script({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(Rail::ComputerTarget(settings, 1, full, kRailDrop, random), kRailDrop - e, 1e-6f);
}

TEST(EisenbahnRulesTest, LandedBallsKeepTheirDistanceWithinTenRedraws)
{
    ScriptedRandom random;
    // The first x (0.5 -> 0) lies on the other ball; the redraw moves it to (0.7375, 2.0375 x 0.5).
    const Vector2 others[] = {Vector2(0.0f, 0.0f)};
    random.Script({0.5f, 1.0f, 0.75f});
    const Vector2 placed = Rail::PlaceLandedBall(others, 1, 0.0f, random);
    EXPECT_FLOAT_EQ(placed.x, Rail::WAGON_HALF_WIDTH);
    EXPECT_FLOAT_EQ(placed.y, Rail::WAGON_HALF_LENGTH * 0.5f);
    // A wagon too crowded to find a place stops after ten redraws.
    random.Script(std::vector<float>(40, 0.5f));
    Rail::PlaceLandedBall(others, 1, 0.0f, random);
    EXPECT_EQ(random.Remaining(), 40u - 1u - 2u * Rail::BALL_PLACE_REDRAWS);
}

TEST(EisenbahnRulesTest, HeadTurnsTowardsTheTrainWithinItsLimit)
{
    EXPECT_NEAR(Rail::HeadTurn(Vector2(1.0f, 0.0f), Vector2(1.0f, 0.0f)), Rail::HEAD_TURN_LIMIT, 1e-6f);
    EXPECT_NEAR(Rail::HeadTurn(Vector2(1.0f, 0.0f), Vector2(0.0f, 1.0f)), 0.0f, 1e-6f);
    EXPECT_NEAR(Rail::HeadTurn(Vector2(1.0f, 0.0f), Vector2(std::cos(1.2f), std::sin(1.2f))), 1.5707964f - 1.2f, 1e-5f);
    // A dot product rounded past 1 gives no NaN.
    EXPECT_FALSE(std::isnan(Rail::HeadTurn(Vector2(1.0000001f, 0.0f), Vector2(1.0000001f, 0.0f))));
}

TEST(EisenbahnRulesTest, InningsAndRoundsEndByTheFilledWagons)
{
    EXPECT_EQ(Rail::EndInning(true, 3, 2), Rail::InningEnd::LastChance);
    EXPECT_EQ(Rail::EndInning(true, 3, 1), Rail::InningEnd::CannotWin);
    EXPECT_EQ(Rail::EndInning(true, 3, 0), Rail::InningEnd::CannotWin);
    EXPECT_EQ(Rail::EndInning(true, 2, 2), Rail::InningEnd::PassTurn);
    EXPECT_EQ(Rail::EndInning(false, 3, 2), Rail::InningEnd::PassTurn);

    using Voice = Rail::RoundVoice;
    const struct
    {
        const char* name;
        std::int32_t filled[2];
        std::int32_t balls[2];
        bool tieBreaker;
        std::int32_t rounds;
        bool tryout;
        std::int32_t winner;
        bool tie;
        Voice voice;
    } cases[] = {
        {"both three", {3, 3}, {4, 3}, false, 4, false, -1, true, Voice::None},
        {"one three", {2, 3}, {2, 3}, false, 4, false, 1, false, Voice::None},
        {"open", {2, 1}, {2, 1}, false, 4, false, -1, false, Voice::None},
        {"tie-breaker decides", {1, 0}, {1, 0}, true, 0, false, 0, false, Voice::None},
        {"tie-breaker level", {1, 1}, {1, 1}, true, 0, false, -1, false, Voice::None},
        {"last round wagons", {1, 2}, {5, 2}, false, 9, false, 1, false, Voice::WonByWagons},
        {"last round balls", {2, 2}, {5, 2}, false, 9, false, 0, false, Voice::WonByBalls},
        {"last round level", {2, 2}, {3, 3}, false, 9, false, -1, true, Voice::None},
        // After round 8 one ball each is left: two wagons ahead cannot be caught, one can.
        {"early decision", {2, 0}, {2, 0}, false, 8, false, 0, false, Voice::CannotWin},
        {"still open", {2, 1}, {2, 1}, false, 8, false, -1, false, Voice::None},
        {"tryout never early", {1, 0}, {1, 0}, false, 1, true, -1, false, Voice::None},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Rail::RoundEnd end = Rail::EndRound(c.filled, c.balls, c.tieBreaker, c.rounds, c.tryout);
        EXPECT_EQ(end.winner, c.winner);
        EXPECT_EQ(end.tie, c.tie);
        EXPECT_EQ(end.voice, c.voice);
    }
}
