// One shuffleboard shot without the game: the cursor's aim, the aim angle, the power bar, the computer's
// faults, the push's velocity, the push speed for a point, free paths and the computer's choice of target.
#include "minigames/action/shuffleboard/ShuffleboardShot.h"

#include "foundation/core/RandomGenerator.h"
#include "minigames/action/shuffleboard/Disc.h"
#include "minigames/action/shuffleboard/ShuffleboardBoard.h"
#include "minigames/action/shuffleboard/ShuffleboardMiniGameInfo.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

namespace
{
constexpr float kShotPi = 3.14159265f;

// Eight discs at the near end, none shot; the board on the default settings.
class ShuffleboardShotTest : public ::testing::Test
{
protected:
    ShuffleboardShotTest() : m_board(m_settings)
    {
        m_board.Rebuild();
        for (std::int32_t index = 0; index < ShuffleboardPhysics::DISCS; ++index)
        {
            m_discs[index] = std::make_unique<Disc>(&m_settings, 0u);
            m_discs[index]->position = Vector2(-58.0f, 70.0f + static_cast<float>(index));
            m_view[index] = m_discs[index].get();
        }
    }

    // The disc shot and lying at (x, z).
    void Lay(std::int32_t index, float x, float z)
    {
        m_discs[index]->position = Vector2(x, z);
        m_discs[index]->shot = true;
    }

    ShuffleboardShot::AiShot Choose(std::int32_t disc, std::int32_t counter)
    {
        m_discs[disc]->position = Vector2(-55.8f, 79.572f);
        return ShuffleboardShot::ChooseAiShot(m_settings, m_board, m_view, disc, 1, counter, m_settings.discRadius,
                                              m_settings.discMass, *g_randomGenerator);
    }

    ShuffleboardMiniGameInfo m_settings;
    ShuffleboardBoard m_board;
    std::array<std::unique_ptr<Disc>, ShuffleboardPhysics::DISCS> m_discs;
    ShuffleboardShot::Discs m_view{};
};
} // namespace

TEST(ShuffleboardAimTest, TheCursorAimsAcrossTheFarDeadLine)
{
    ShuffleboardMiniGameInfo settings;
    const struct
    {
        float cursor;
        float z;
    } cases[] = {{0.0f, 75.0f + 9.144f}, {640.0f, 75.0f}, {1280.0f, 75.0f - 9.144f}, {320.0f, 75.0f + 4.572f},
                 {-300.0f, 75.0f + 9.144f}, {5000.0f, 75.0f - 9.144f}};
    for (const auto& test : cases)
    {
        const Vector3 aim = ShuffleboardShot::MouseAimPoint(settings, test.cursor);
        EXPECT_FLOAT_EQ(aim.x, 18.288f) << test.cursor;
        EXPECT_EQ(aim.y, 0.0f);
        EXPECT_NEAR(aim.z, test.z, 1e-4f) << test.cursor;
    }
}

TEST(ShuffleboardAimTest, TheAimAngleIsSignedAboutWorldY)
{
    const struct
    {
        Vector3 point;
        float angle;
    } cases[] = {
        {{10.0f, 0.0f, 0.0f}, 0.0f},          {{10.0f, 0.0f, -10.0f}, kShotPi / 4.0f}, {{10.0f, 0.0f, 10.0f}, -kShotPi / 4.0f},
        {{-10.0f, 0.0f, 0.0f}, kShotPi},      {{0.0f, 0.0f, 0.0f}, 0.0f},              {{1.0f, 0.0f, 1e-8f}, 0.0f},
    };
    for (const auto& test : cases)
    {
        const float angle = ShuffleboardShot::AimAngle(Vector2(0.0f, 0.0f), test.point);
        EXPECT_FALSE(std::isnan(angle));
        EXPECT_NEAR(angle, test.angle, 1e-5f) << test.point.x << " " << test.point.z;
        // Turning world x by the aim angle points at the point.
        if (test.point.x != 0.0f)
        {
            const Vector2 turned = ShuffleboardShot::TurnAboutY(Vector2(1.0f, 0.0f), angle);
            Vector2 want(test.point.x, test.point.z);
            want.Normalize();
            EXPECT_NEAR(turned.x, want.x, 1e-5f);
            EXPECT_NEAR(turned.y, want.y, 1e-5f);
        }
    }
}

TEST(ShuffleboardAimTest, ThePowerBarReflectsAtBothEnds)
{
    float power = 0.0f;
    float direction = 1.0f;
    const struct
    {
        std::int32_t frames;
        float power;
        float direction;
    } marks[] = {{60, 0.25f, 1.0f}, {180, 1.0f, 1.0f}, {1, 1.0f - 0.25f / 60.0f, -1.0f}, {239, 0.0f, -1.0f}, {1, 0.25f / 60.0f, 1.0f}};
    for (const auto& mark : marks)
    {
        for (std::int32_t frame = 0; frame < mark.frames; ++frame)
            ShuffleboardShot::AdvancePower(power, direction, 25.0f, 1.0f / 60.0f);
        EXPECT_NEAR(power, mark.power, 1e-4f);
        EXPECT_EQ(direction, mark.direction);
    }
    // A step past the end comes back by what it overshot.
    power = 0.9f;
    direction = 1.0f;
    ShuffleboardShot::AdvancePower(power, direction, 25.0f, 1.0f);
    EXPECT_NEAR(power, 0.85f, 1e-6f);
    EXPECT_EQ(direction, -1.0f);
}

TEST(ShuffleboardAimTest, TheComputersFaultsShrinkWithTheDifficulty)
{
    ShuffleboardMiniGameInfo settings;
    const struct
    {
        std::int32_t difficulty;
        float factor;
    } cases[] = {{0, 1.0f}, {1, 0.5f}, {2, 0.05f}};
    for (const auto& test : cases)
    {
        EXPECT_NEAR(ShuffleboardShot::GetAngleFault(settings, test.difficulty), 1.1f * kShotPi / 180.0f * test.factor, 1e-7f);
        EXPECT_NEAR(ShuffleboardShot::GetStrengthFault(settings, test.difficulty), 0.1f * test.factor, 1e-7f);
    }
    // Hard: a drawn error never exceeds 0.05 x "Max Angle Fault" degrees.
    g_randomGenerator->SetSeed(5);
    for (std::int32_t draw = 0; draw < 200; ++draw)
    {
        const float error = g_randomGenerator->GetFloatSigned() * ShuffleboardShot::GetAngleFault(settings, 2);
        EXPECT_LE(std::fabs(error) * 180.0f / kShotPi, 0.05f * 1.1f + 1e-6f);
    }
}

TEST(ShuffleboardAimTest, TheRequiredSpeedStopsTheDiscOneRadiusBeyondThePoint)
{
    ShuffleboardMiniGameInfo settings;
    settings.minVelocity = 5.0f;
    settings.maxVelocity = 60.0f;
    const float a = 0.1f * 0.425f * 98.1f;
    const struct
    {
        float x;
        float speed;
    } cases[] = {{100.0f - 0.762f, std::sqrt(2.0f * a * 100.0f)}, {0.0f, 5.0f}, {1000.0f, 60.0f}};
    for (const auto& test : cases)
        EXPECT_NEAR(ShuffleboardShot::RequiredSpeed(settings, 0.762f, 0.425f, Vector2(0.0f, 75.0f), Vector3(test.x, 0.0f, 75.0f)),
                    test.speed, 1e-3f)
            << test.x;
}

TEST(ShuffleboardAimTest, ThePushGoesAlongTheAimAndARaisedAimPointSlowsIt)
{
    // The disc at (0, 75); the push speed is 40. The aim point's height counts in the direction's length,
    // so only the horizontal part of the speed slides the disc; the computer's turn turns +x towards -z.
    const struct
    {
        const char* what;
        Vector3 point;
        float angle;
        Vector2 velocity;
    } cases[] = {
        {"level, ahead", {30.0f, 0.0f, 75.0f}, 0.0f, {40.0f, 0.0f}},
        {"level, to the side", {30.0f, 0.0f, 115.0f}, 0.0f, {24.0f, 32.0f}},
        {"raised by 40 over 30", {30.0f, 40.0f, 75.0f}, 0.0f, {24.0f, 0.0f}},
        {"raised and turned a quarter", {30.0f, 40.0f, 75.0f}, kShotPi / 2.0f, {0.0f, -24.0f}},
        {"on the disc", {0.0f, 0.0f, 75.0f}, 0.0f, {40.0f, 0.0f}},
    };
    for (const auto& test : cases)
    {
        const Vector2 velocity = ShuffleboardShot::PushVelocity(Vector2(0.0f, 75.0f), test.point, test.angle, 40.0f);
        EXPECT_NEAR(velocity.x, test.velocity.x, 1e-4f) << test.what;
        EXPECT_NEAR(velocity.y, test.velocity.y, 1e-4f) << test.what;
    }
}

TEST_F(ShuffleboardShotTest, APathIsFreeOfEveryShotActiveDiscBy2R)
{
    const Vector2 from(0.0f, 75.0f);
    const Vector3 to(40.0f, 0.0f, 75.0f);
    const struct
    {
        float z;
        bool shot;
        bool active;
        bool free;
    } cases[] = {{76.5f, true, true, true}, {76.5f, true, false, true}, {76.5f, false, true, true}, {76.5f, true, true, false}};
    // The third disc lies 1.5 from the segment (less than 2R = 1.524) in the first three cases too, but is
    // not in play; the last case is a shot disc just inside.
    for (const auto& test : cases)
    {
        m_discs[2]->position = Vector2(20.0f, test.shot && test.active && !test.free ? 76.5f : 76.53f);
        m_discs[2]->shot = test.shot;
        m_discs[2]->active = test.active;
        EXPECT_EQ(ShuffleboardShot::IsPathFree(m_view, from, to, 0.762f), test.free || !test.shot || !test.active);
    }
    // Beyond the segment's end only the distance to the end point counts.
    Lay(3, 41.6f, 75.0f);
    m_discs[2]->shot = false;
    EXPECT_TRUE(ShuffleboardShot::IsPathFree(m_view, from, to, 0.762f));
}

TEST_F(ShuffleboardShotTest, TheLastDiscAimsAtTheTenPointWhenItsPathIsFree)
{
    for (const std::int32_t counter : {6, 7})
    {
        const ShuffleboardShot::AiShot shot = Choose(7, counter);
        EXPECT_EQ(shot.target, 0) << counter;
        EXPECT_EQ(shot.aimPoint, m_board.GetAimPoints()[0]);
        EXPECT_EQ(shot.power, 0.0f) << "Min equals Max";
    }
    // A disc in the way of the ten point: the first free aim point in the fixed order.
    const Vector3& ten = m_board.GetAimPoints()[0];
    Lay(0, ten.x - 5.0f, 75.0f);
    // The path to the left eight passes it within 2R too; the right eight is next.
    EXPECT_EQ(Choose(7, 7).target, 2);
}

TEST_F(ShuffleboardShotTest, OtherDiscsTryTheAimPointsInAShuffledOrder)
{
    std::array<std::int32_t, ShuffleboardBoard::AIM_POINTS> seen{};
    for (std::uint32_t seed = 1; seed <= 40; ++seed)
    {
        g_randomGenerator->SetSeed(seed);
        const ShuffleboardShot::AiShot shot = Choose(4, 0);
        ASSERT_GE(shot.target, 0);
        ++seen[shot.target];
    }
    for (std::int32_t index = 0; index < ShuffleboardBoard::AIM_POINTS; ++index)
        EXPECT_GT(seen[index], 0) << index;
    g_randomGenerator->SetSeed(9);
    const ShuffleboardShot::AiShot first = Choose(4, 1);
    g_randomGenerator->SetSeed(9);
    EXPECT_EQ(Choose(4, 1).target, first.target);
}

TEST_F(ShuffleboardShotTest, BehindByMoreThanTenTheComputerKnocksTheBestDiscTowardsTheMinusTenZone)
{
    m_settings.minVelocity = 10.0f;
    m_settings.maxVelocity = 60.0f;
    Lay(0, 50.292f, 71.952f); // 7
    Lay(1, 32.004f, 75.0f);   // 10
    Lay(2, 41.148f, 77.286f); // 8: 25 against the computer's 0
    const ShuffleboardShot::AiShot shot = Choose(4, 2);
    EXPECT_EQ(shot.target, -1);
    EXPECT_EQ(shot.aimPoint, Vector3(32.004f, 0.0f, 75.0f));
    const Vector3 minusTen(54.864f + 4.572f / 2.0f, 0.0f, 75.0f);
    const float speed = ShuffleboardShot::RequiredSpeed(m_settings, 0.762f, 0.425f, Vector2(-55.8f, 79.572f), minusTen);
    EXPECT_NEAR(shot.power, (speed - 10.0f) / 50.0f, 1e-5f);
    // Ten behind is close enough to play for points.
    Lay(2, -100.0f, 75.0f);
    Lay(5, 50.292f, 78.048f); // 7 against 17
    EXPECT_GE(Choose(6, 7).target, 0);
}

TEST_F(ShuffleboardShotTest, WithNoOpponentDiscInPlayAndNoFreePathTheComputerAimsAtTheCentre)
{
    // One of its own discs just ahead of the shooter blocks every path.
    Lay(4, -50.0f, 79.3f);
    const ShuffleboardShot::AiShot shot = Choose(7, 7);
    EXPECT_EQ(shot.target, -1);
    EXPECT_EQ(shot.aimPoint, m_settings.boardCenter);
}

TEST(ShuffleboardAimTest, TheHeadTurnsTowardsTheDiscWithinItsLimit)
{
    const struct
    {
        Vector3 facing;
        Vector2 disc;
        bool turns;
        float angle;
    } cases[] = {
        {{0.0f, 0.0f, -1.0f}, {0.0f, -10.0f}, true, 0.0f},
        {{0.0f, 0.0f, -1.0f}, {1.0f, -10.0f}, true, std::atan(0.1f)},
        {{0.0f, 0.0f, -1.0f}, {10.0f, 0.0f}, true, 0.62831855f},
        {{0.0f, 0.0f, -1.0f}, {-10.0f, 0.0f}, true, -0.62831855f},
        {{0.0f, -1.0f, 0.0f}, {5.0f, 5.0f}, false, 0.0f},
        {{0.0f, 0.0f, -1.0f}, {0.0f, 0.0f}, false, 0.0f},
        {{3e-20f, 0.0f, -1.0f}, {0.0f, -1e30f}, true, 0.0f},
    };
    for (const auto& test : cases)
    {
        float angle = 99.0f;
        EXPECT_EQ(ShuffleboardShot::HeadTurn(test.facing, Vector2(0.0f, 0.0f), test.disc, angle), test.turns);
        if (test.turns)
            EXPECT_NEAR(angle, test.angle, 1e-5f) << test.disc.x << " " << test.disc.y;
        else
            EXPECT_EQ(angle, 99.0f);
    }
}
