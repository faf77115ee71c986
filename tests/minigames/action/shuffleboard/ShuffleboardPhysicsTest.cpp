// The shuffleboard's zones and scoring, the disc's friction and slide sound, the time of impact, the
// collisions and the physics step.
#include "minigames/action/shuffleboard/Disc.h"
#include "minigames/action/shuffleboard/ShuffleboardBoard.h"
#include "minigames/action/shuffleboard/ShuffleboardMiniGameInfo.h"
#include "minigames/action/shuffleboard/ShuffleboardPhysics.h"

#include "foundation/memory/Memory.h"
#include "tests/audio/SoundFixture.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Checks the board from its settings up: tests build a board, call Rebuild, then read its
// triangles, aim points and scores. The impact tests call the static functions of
// ShuffleboardPhysics on bare vectors, and the fixture tests run the same rules through whole
// steps on eight discs, with SetDiscs before the first Step. Radius and mass are shared by all
// discs, so code here that creates discs sets them first and puts 0.762 and 0.425 back at the end.
// Expected numbers are worked out by hand from the default settings at sixty steps a second.
constexpr float kShuffleStep = 1.0f / 60.0f;

// Eight discs on the default settings, all laid far apart and at rest; the shared disc values restored.
class ShuffleboardPhysicsTest : public ::testing::Test
{
protected:
    // The shared radius and mass are set before any disc is built. The discs are parked 10 apart
    // at x = -100, far more than the contact distance of 1.524, so a test that places only two of
    // them gets no stray impacts from the other six.
    ShuffleboardPhysicsTest()
    {
        Disc::SetShared(m_settings.discRadius, m_settings.discMass);
        for (std::int32_t index = 0; index < ShuffleboardPhysics::DISCS; ++index)
        {
            m_discs[index] = std::make_unique<Disc>(&m_settings, 0u);
            m_discs[index]->position = Vector2(-100.0f, 10.0f * static_cast<float>(index));
            m_pointers[index] = m_discs[index].get();
        }
        m_physics.SetDiscs(m_pointers);
    }
    // The radius and mass belong to the Disc class and outlive the fixture, so they are put back
    // here for whichever test runs next.
    ~ShuffleboardPhysicsTest() override { Disc::SetShared(0.762f, 0.425f); }

    // Moves a parked disc into play. It counts as shot unless the caller says otherwise, because a
    // disc that is not shot does not step. The active flag is left as it was, so a test that needs
    // another value sets it after this call.
    Disc& At(std::int32_t index, Vector2 position, Vector2 velocity, bool shot = true)
    {
        Disc& disc = *m_discs[index];
        disc.position = position;
        disc.velocity = velocity;
        disc.shot = shot;
        return disc;
    }

    // Declared first so that it is destroyed last: every disc is built with a pointer to these
    // settings.
    ShuffleboardMiniGameInfo m_settings;
    std::array<std::unique_ptr<Disc>, ShuffleboardPhysics::DISCS> m_discs;
    // Plain views of the discs owned by m_discs, in the same index order.
    std::array<Disc*, ShuffleboardPhysics::DISCS> m_pointers{};
    ShuffleboardPhysics m_physics;
};
} // namespace

// The corners follow from the zone lengths and half widths around z = 75. The eight triangle's
// base lies two thirds of the way from the tip to the main base, 27.432 + 18.288 = 45.72, and its
// corners at 75 ± 6.096. The minus-ten triangle is the main one moved 4.572 along x.
TEST(ShuffleboardBoardTest, RebuildsTheTrianglesAndAimPointsFromTheDefaults)
{
    // Written from the zone formulas: T = 27.432, h = 9.144, h8 = 6.096, h10 = 3.048, b = 54.864.
    ShuffleboardMiniGameInfo settings;
    ShuffleboardBoard board(settings);
    board.Rebuild();
    struct Corner
    {
        const Triangle3* triangle;
        float x[3];
        float z[3];
    } corners[] = {
        {&board.GetMainTriangle(), {54.864f, 27.432f, 54.864f}, {84.144f, 75.0f, 65.856f}},
        {&board.GetMinusTenTriangle(), {59.436f, 32.004f, 59.436f}, {84.144f, 75.0f, 65.856f}},
        {&board.GetEightTriangle(), {45.72f, 27.432f, 45.72f}, {81.096f, 75.0f, 68.904f}},
        {&board.GetTenTriangle(), {36.576f, 27.432f, 36.576f}, {78.048f, 75.0f, 71.952f}},
    };
    for (const Corner& corner : corners)
    {
        for (std::int32_t index = 0; index < 3; ++index)
        {
            EXPECT_NEAR(corner.triangle->corners[index].x, corner.x[index], 1e-3f);
            EXPECT_EQ(corner.triangle->corners[index].y, 0.0f);
            EXPECT_NEAR(corner.triangle->corners[index].z, corner.z[index], 1e-3f);
        }
    }
    // Index 0 is the ten, 1 and 2 the eights, 3 to 6 the sevens. Each x lies halfway through its
    // zone, for example (36.576 + 45.72) / 2 = 41.148 for the eights. The half width there is
    // (41.148 - 27.432) / 3 = 4.572, and half of that gives z = 75 ± 2.286.
    const float aim[ShuffleboardBoard::AIM_POINTS][2] = {{32.004f, 75.0f},   {41.148f, 72.714f}, {41.148f, 77.286f},
                                                         {50.292f, 68.904f}, {50.292f, 81.096f}, {50.292f, 71.952f},
                                                         {50.292f, 78.048f}};
    for (std::int32_t index = 0; index < ShuffleboardBoard::AIM_POINTS; ++index)
    {
        EXPECT_NEAR(board.GetAimPoints()[index].x, aim[index][0], 1e-3f) << index;
        EXPECT_NEAR(board.GetAimPoints()[index].z, aim[index][1], 1e-3f) << index;
    }
    // The centre is a Vector2, whose second component holds the board's z.
    EXPECT_EQ(board.GetCenter(), Vector2(0.0f, 75.0f));
}

// A disc scores only when its whole circle, radius 0.762, lies inside one zone. At (36.3, 77) the
// ten's base is just 0.276 away, so it gets nothing although its centre is in the ten. In the
// eight and seven zones the centre line divides left from right, so a disc within 0.762 of z = 75
// scores 0 there, while the ten and minus-ten zones have no such divide.
TEST(ShuffleboardBoardTest, ScoresADiscByTheZoneItFills)
{
    // Every triangle's sides lie on the same two lines (slope 1/3 from the tip at x = 27.432).
    struct Case
    {
        float x;
        float z;
        float lineWidth;
        std::int32_t score;
        const char* where;
    } cases[] = {
        {33.0f, 75.0f, 0.0f, 10, "ten zone on the centre line"},
        {32.004f, 75.5f, 0.0f, 10, "ten zone beside the centre line"},
        {36.3f, 77.0f, 0.0f, 0, "centre in the ten zone near its base, fully inside the eight triangle"},
        {36.0f, 77.3f, 0.0f, 0, "centre in the ten zone near its side, not fully inside the eight triangle"},
        {41.148f, 72.714f, 0.0f, 8, "eight zone"},
        {41.0f, 75.0f, 0.0f, 0, "eight zone on the centre line"},
        {41.0f, 75.7f, 0.0f, 0, "eight zone touching the centre line"},
        {50.292f, 71.952f, 0.0f, 7, "seven zone"},
        {50.292f, 75.0f, 0.0f, 0, "seven zone on the centre line"},
        {53.5f, 71.952f, 0.0f, 7, "seven zone near the base line"},
        {53.5f, 71.952f, 2.0f, 0, "the same disc on a painted base line 2 wide"},
        {46.0f, 71.952f, 0.0f, 0, "on the eight triangle's base line"},
        {57.0f, 75.0f, 0.0f, -10, "beyond the base line in the minus-ten triangle"},
        {55.2f, 75.0f, 0.0f, 0, "on the base line"},
        {58.9f, 75.0f, 0.0f, 0, "on the minus-ten triangle's far line"},
        {62.0f, 75.0f, 0.0f, 0, "past the minus-ten zone"},
        {0.0f, 75.0f, 0.0f, 0, "the board's centre"},
        {50.292f, 90.0f, 0.0f, 0, "off the board's side"},
    };
    for (const Case& test : cases)
    {
        ShuffleboardMiniGameInfo settings;
        // The painted width takes room from the zones. At x = 53.5 the disc is 1.364 from the base
        // line, 0.602 more than its radius, so it scores 7 on a line without width. Half of a
        // width of 2 already uses up more than that.
        settings.lineWidth = test.lineWidth;
        ShuffleboardBoard board(settings);
        board.Rebuild();
        EXPECT_EQ(board.Score(Vector2(test.x, test.z), settings.discRadius), test.score) << test.where;
    }
}

// Zero lengths and widths must leave a board that scores 0 everywhere instead of one with broken
// zones. The sampled x values run across the places where the default seven, base line and
// minus-ten zone lie.
TEST(ShuffleboardBoardTest, TrianglesWithoutLengthHaveNoZones)
{
    CapturedLog log;
    ShuffleboardMiniGameInfo settings;
    settings.sevenLength = 0.0f;
    settings.eightWidth = 0.0f;
    settings.tenLength = 0.0f;
    ShuffleboardBoard board(settings);
    board.Rebuild();
    // The second Rebuild is deliberate: the count below expects the message once in total, not
    // once for each call.
    board.Rebuild();
    EXPECT_FALSE(board.HasZones());
    for (const float x : {50.0f, 54.0f, 54.864f, 57.0f})
        EXPECT_EQ(board.Score(Vector2(x, 75.0f), settings.discRadius), 0) << x;
    const std::vector<std::string> messages = log.Messages();
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const std::string& m) { return m.find("no scoring zones") != std::string::npos; }),
              1);
    // A zero length or width used as a divisor would show up here as an infinity or a NaN.
    for (const Vector3& point : board.GetAimPoints())
        EXPECT_TRUE(std::isfinite(point.z));
}

// At 4.16925 / 60 = 0.0694875 lost per step, a speed of 50 lasts 719.6 steps, so the disc rests on
// step 720. The exact distance is 2500 / 8.3385 = 299.8. Slowing the disc before moving it in each
// step makes that about 0.4 shorter, hence 299.4; moving it first would give about 300.2 and fail.
TEST_F(ShuffleboardPhysicsTest, FrictionBringsADiscPushedAt50ToRestAfterTwelveSeconds)
{
    Disc& disc = At(0, Vector2(0.0f, 0.0f), Vector2(50.0f, 0.0f));
    for (std::int32_t step = 0; step < 60; ++step)
        disc.Step(kShuffleStep);
    // 0.1 x 0.425 x 98.1 = 4.16925 units per second each second.
    EXPECT_NEAR(disc.velocity.x, 50.0f - 4.16925f, 1e-3f);
    std::int32_t steps = 60;
    // The cap of 2000 ends the loop if the disc never rests, and the step count below then fails.
    while (disc.IsMoving() && steps < 2000)
    {
        disc.Step(kShuffleStep);
        ++steps;
    }
    EXPECT_EQ(steps, 720);
    EXPECT_NEAR(disc.position.x, 299.4f, 0.5f);
    EXPECT_EQ(disc.position.y, 0.0f);
    // About 0.0385 of speed is left before the last step, less than friction takes in one, so the
    // step has to stop at exactly zero and not reverse the disc.
    EXPECT_EQ(disc.velocity, Vector2(0.0f, 0.0f)) << "never past rest";
}

TEST_F(ShuffleboardPhysicsTest, OnlyAnActiveShotDiscSteps)
{
    const struct
    {
        bool shot;
        bool active;
        bool moves;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const auto& test : cases)
    {
        Disc& disc = At(0, Vector2(0.0f, 0.0f), Vector2(10.0f, 0.0f), test.shot);
        disc.active = test.active;
        disc.Step(kShuffleStep);
        EXPECT_EQ(disc.position.x > 0.0f, test.moves) << test.shot << test.active;
    }
}

namespace
{
// The slide sound on the engine's channel, played by the stand-in sound library.
class ShuffleboardSlideSoundTest : public SoundFixture
{
};
} // namespace

// From a speed of 0.5 the disc rests on its eighth step, so the three steps checked while the
// sound plays all come before the stop.
TEST_F(ShuffleboardSlideSoundTest, LoopsWhileTheDiscMovesAtItsSpeedsVolumeAndStopsAtRest)
{
    WriteWav("sfx_puck_slide_loop.wav", 500);
    ShuffleboardMiniGameInfo settings;
    Disc::SetShared(settings.discRadius, settings.discMass);
    SoundSampleData* sample = Engine().LoadSound("[CP]/sfx_puck_slide_loop.wav");
    ASSERT_NE(sample, nullptr);
    {
        // The disc and its slide sound live in this inner block so that they are gone before the
        // sample is unloaded and released.
        Disc disc(&settings, 0u);
        disc.CreateSlideSound(sample);
        SoundControl* sound = disc.GetSlideSound();
        ASSERT_NE(sound, nullptr);
        disc.shot = true;
        disc.velocity = Vector2(0.0f, 0.5f);
        disc.Step(kShuffleStep);
        EXPECT_EQ(sound->GetState(), SoundControl::PLAYING);
        EXPECT_EQ(sound->GetLoopCount(), 0) << "endless";
        // The volume comes from the speed left after the step's friction: 0.5 - 0.0695 = 0.4305
        // gives 0.4305 / 50 x 0.01 = 8.6e-5. The speed before the step would give 1e-4, far
        // outside the tolerance.
        EXPECT_NEAR(sound->GetVolume(), disc.velocity.Length() / 50.0f * 0.01f, 1e-7f);
        disc.Step(kShuffleStep);
        disc.Step(kShuffleStep);
        const std::vector<SndlibStandIn::EventKind> kinds = PlayedKinds();
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), SndlibStandIn::EventKind::Start), 1)
            << "a playing loop is not restarted";
        for (std::int32_t step = 0; step < 60 && disc.IsMoving(); ++step)
            disc.Step(kShuffleStep);
        EXPECT_FALSE(disc.IsMoving());
        EXPECT_EQ(sound->GetState(), SoundControl::STOPPED);
    }
    Engine().UnloadSound(sample);
    sample->Release();
    Disc::SetShared(0.762f, 0.425f);
}

// g(t) is the distance between the centres at time t less 2r, and an impact is where it falls to
// zero within the step. From 2.024 apart the gap is 0.5, closed at 60 per second after 0.00833 s.
// From 3.0 apart the gap is 1.476, more than the 1.0 covered in one step, so there is none.
TEST(ShuffleboardImpactTest, FindsTheTimeOfImpactWithinTheStep)
{
    const float r = 0.762f;
    const float dt = kShuffleStep;
    struct Case
    {
        Vector2 pa, va, pb, vb;
        float time;
        const char* what;
    } cases[] = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}, {1.524f, 0.0f}, {0.0f, 0.0f}, ShuffleboardPhysics::NO_IMPACT, "touching at rest: g(0) = 0"},
        {{0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, 0.0f, "overlapping"},
        {{0.0f, 0.0f}, {30.0f, 0.0f}, {1.524f, 0.0f}, {0.0f, 0.0f}, 1e-9f, "touching, closing: at the start"},
        {{0.0f, 0.0f}, {50.0f, 0.0f}, {1.52f, 0.0f}, {0.0f, 0.0f}, 0.0f, "overlapping a little, closing"},
        {{0.0f, 0.0f}, {60.0f, 0.0f}, {2.024f, 0.0f}, {0.0f, 0.0f}, 0.5f / 60.0f, "closing 0.5 at 60/s"},
        {{0.0f, 0.0f}, {30.0f, 0.0f}, {2.024f, 0.0f}, {-30.0f, 0.0f}, 0.5f / 60.0f, "both moving"},
        {{0.0f, 0.0f}, {60.0f, 0.0f}, {3.0f, 0.0f}, {0.0f, 0.0f}, ShuffleboardPhysics::NO_IMPACT, "too far for one step"},
        {{0.0f, 0.0f}, {60.0f, 0.0f}, {2.024f, 1.6f}, {0.0f, 0.0f}, ShuffleboardPhysics::NO_IMPACT, "passing beside"},
        {{0.0f, 0.0f}, {-60.0f, 0.0f}, {2.024f, 0.0f}, {0.0f, 0.0f}, ShuffleboardPhysics::NO_IMPACT, "moving apart"},
    };
    for (const Case& test : cases)
    {
        const ShuffleboardPhysics::Impact impact = ShuffleboardPhysics::TimeOfImpact(test.pa, test.va, test.pb, test.vb, r, dt);
        // No impact and an overlap at the start are both settled without bisecting, so they must
        // match exactly and report no midpoints. The touching and closing case expects 1e-9
        // instead of 0 to keep it out of this branch: its time is about zero, but it has to come
        // from the bisection.
        if (test.time == ShuffleboardPhysics::NO_IMPACT || test.time == 0.0f)
        {
            EXPECT_EQ(impact.time, test.time) << test.what;
            EXPECT_EQ(impact.midpoints, 0) << test.what;
            continue;
        }
        EXPECT_NEAR(impact.time, test.time, 1e-6f) << test.what;
        EXPECT_GE(impact.midpoints, 1) << test.what;
        EXPECT_LE(impact.midpoints, ShuffleboardPhysics::MAX_MIDPOINTS) << test.what;
        // Puts the discs where they are at the returned time. The remaining gap must be within
        // 1e-6 unless the midpoints ran out.
        const float gap = ((test.pb - test.pa) + (test.vb - test.va) * impact.time).Length() - 2.0f * r;
        EXPECT_TRUE(std::fabs(gap) <= 1e-6f || impact.midpoints == ShuffleboardPhysics::MAX_MIDPOINTS) << test.what;
    }
}

TEST(ShuffleboardImpactTest, TheBisectionEndsAtTheTwentySeventhMidpoint)
{
    // At a closing speed of 1e5 units per second the 27th interval still spans 1.2e-5 units of g: the
    // bisection runs out before |g| falls within 1e-6.
    const ShuffleboardPhysics::Impact impact =
        ShuffleboardPhysics::TimeOfImpact({0.0f, 0.0f}, {1e5f, 0.0f}, {1666.0f, 0.3f}, {0.0f, 0.0f}, 0.762f, kShuffleStep);
    ASSERT_GT(impact.time, 0.0f);
    EXPECT_LT(impact.time, kShuffleStep);
    // The discs pass 0.3 off centre, so they touch when their x distance is sqrt(1.524² - 0.3²) =
    // 1.494, after (1666 - 1.494) / 1e5 = 0.016645 s, just inside the step of 0.016667 s.
    EXPECT_NEAR(impact.time, (1666.0f - std::sqrt(1.524f * 1.524f - 0.09f)) / 1e5f, 1e-7f);
    EXPECT_EQ(impact.midpoints, ShuffleboardPhysics::MAX_MIDPOINTS);
}

// The discs weigh the same, so they swap the velocity parts along the line between their centres
// and keep the parts across it. With (10, 5) hitting a resting disc along x, the 10 passes over
// and the 5 stays. Coincident centres give no direction, so x is used: the 10 passes over and the
// other disc keeps its own 3 along y.
TEST(ShuffleboardImpactTest, CollisionsExchangeTheNormalVelocities)
{
    struct Case
    {
        Vector2 pa, va, pb, vb;
        Vector2 aAfter, bAfter;
        const char* what;
    } cases[] = {
        {{0.0f, 0.0f}, {50.0f, 0.0f}, {1.524f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {50.0f, 0.0f}, "head-on on a resting disc"},
        {{0.0f, 0.0f}, {10.0f, 0.0f}, {1.524f, 0.0f}, {-4.0f, 0.0f}, {-4.0f, 0.0f}, {10.0f, 0.0f}, "head-on, both moving"},
        {{0.0f, 0.0f}, {10.0f, 5.0f}, {1.524f, 0.0f}, {0.0f, 0.0f}, {0.0f, 5.0f}, {10.0f, 0.0f}, "tangential part kept"},
        {{0.0f, 0.0f}, {10.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 3.0f}, {0.0f, 0.0f}, {10.0f, 3.0f}, "coincident: normal (1, 0)"},
        {{1.0f, 1.0f}, {-10.0f, -10.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {-10.0f, -10.0f}, "diagonal"},
    };
    for (const Case& test : cases)
    {
        // Collide writes the new velocities into its arguments, so it works on copies.
        Vector2 va = test.va;
        Vector2 vb = test.vb;
        ShuffleboardPhysics::Collide(test.pa, va, test.pb, vb);
        EXPECT_NEAR(va.x, test.aAfter.x, 1e-4f) << test.what;
        EXPECT_NEAR(va.y, test.aAfter.y, 1e-4f) << test.what;
        EXPECT_NEAR(vb.x, test.bAfter.x, 1e-4f) << test.what;
        EXPECT_NEAR(vb.y, test.bAfter.y, 1e-4f) << test.what;
    }
}

// The bounds 0.3, 0.2 and 0.1 belong to the weaker side: 0.31 gives sound 2 but 0.3 gives 1. The
// strength is the mean of the two speeds over the maximum, (20 + 10) / 2 / 50 = 0.3.
TEST(ShuffleboardImpactTest, TheImpactSoundFollowsTheMeanSpeedAfterTheImpact)
{
    const struct
    {
        float k;
        std::int32_t sound;
    } cases[] = {{0.9f, 2}, {0.31f, 2}, {0.3f, 1}, {0.21f, 1}, {0.2f, 0}, {0.11f, 0}, {0.1f, 3}, {0.0f, 3}};
    for (const auto& test : cases)
        EXPECT_EQ(ShuffleboardPhysics::ImpactSoundIndex(test.k), test.sound) << test.k;
    EXPECT_FLOAT_EQ(ShuffleboardPhysics::ImpactStrength({20.0f, 0.0f}, {0.0f, 10.0f}, 50.0f), 0.3f);
}

// The gap of 2.024 - 1.524 = 0.5 closes at 50 per second after 0.01 s. The hitter stops there at x
// = 0.5, and the hit disc slides for the remaining 0.00667 s, to about 2.357.
TEST_F(ShuffleboardPhysicsTest, AHeadOnHitStopsTheHitterAndSendsTheRestingDiscOn)
{
    At(0, Vector2(0.0f, 0.0f), Vector2(50.0f, 0.0f));
    At(1, Vector2(2.024f, 0.0f), Vector2(0.0f, 0.0f));
    EXPECT_FALSE(m_physics.Step(kShuffleStep));
    EXPECT_EQ(m_physics.GetImpactCount(), 1);
    EXPECT_EQ(m_discs[0]->velocity, Vector2(0.0f, 0.0f));
    // The hit disc took the velocity at the impact (after 0.01 s of friction) and slid on for the rest.
    EXPECT_NEAR(m_discs[1]->velocity.x, 50.0f - 4.16925f / 60.0f, 1e-3f);
    EXPECT_NEAR(m_discs[0]->position.x, 0.5f, 1e-3f);
    EXPECT_NEAR(m_discs[1]->position.x, 2.024f + 50.0f * (1.0f / 60.0f - 0.01f), 2e-3f);
}

TEST_F(ShuffleboardPhysicsTest, ADiscNotYetShotStaysStillWhenHitAndDoesNotHoldUpTheRest)
{
    // A disc hit backwards into one of the discs laid out and not yet shot.
    At(0, Vector2(0.0f, 0.0f), Vector2(-30.0f, 0.0f));
    // The gap is 2 - 1.524 = 0.476 and the hitter covers 0.5 in a step, so the impact falls late
    // in this same step, at about 0.0159 s.
    Disc& waiting = At(1, Vector2(-2.0f, 0.0f), Vector2(0.0f, 0.0f), false);
    m_physics.Step(kShuffleStep);
    EXPECT_EQ(m_physics.GetImpactCount(), 1);
    EXPECT_EQ(waiting.velocity, Vector2(0.0f, 0.0f));
    EXPECT_EQ(waiting.position, Vector2(-2.0f, 0.0f));
    EXPECT_TRUE(m_physics.AllDiscsAtRest()) << "the hitter gave its velocity away, the hit disc kept none";
    EXPECT_TRUE(m_physics.Step(kShuffleStep));
}

// The impacts are due at 0 s for discs 4 and 5, 0.2 / 60 = 0.0033 s for 2 and 3, and 0.8 / 60 =
// 0.0133 s for 0 and 1. The earliest pair has the highest indices, so a search that took pairs in
// index order would fail.
TEST_F(ShuffleboardPhysicsTest, TakesTheEarliestImpactFirstAndEachPairOncePerStep)
{
    // Disc 2 runs into disc 3 earlier than disc 0 into disc 1; discs 4 and 5 overlap at the start.
    At(0, Vector2(0.0f, 0.0f), Vector2(60.0f, 0.0f));
    At(1, Vector2(2.324f, 0.0f), Vector2(0.0f, 0.0f));
    At(2, Vector2(0.0f, 20.0f), Vector2(60.0f, 0.0f));
    At(3, Vector2(1.724f, 20.0f), Vector2(0.0f, 0.0f));
    At(4, Vector2(0.0f, 40.0f), Vector2(10.0f, 0.0f));
    At(5, Vector2(1.0f, 40.0f), Vector2(0.0f, 0.0f));
    // None of these starting values can pass for a result: no disc has index -1, and 1.0 is longer
    // than the step.
    std::int32_t a = -1;
    std::int32_t b = -1;
    float time = 1.0f;
    ASSERT_TRUE(m_physics.FindFirstCollision(kShuffleStep, a, b, time));
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(time, 0.0f);
    // Discs 4 and 5 are still 1.0 apart after their collision and so still overlap. Colliding them
    // again would hand the speed back to disc 4.
    m_physics.Step(kShuffleStep);
    // Each pair collided once: the overlapping pair is not taken again within the step.
    EXPECT_EQ(m_physics.GetImpactCount(), 3);
    EXPECT_EQ(m_discs[4]->velocity, Vector2(0.0f, 0.0f));
    EXPECT_GT(m_discs[5]->velocity.x, 9.9f);
    EXPECT_EQ(m_discs[0]->velocity, Vector2(0.0f, 0.0f));
    EXPECT_EQ(m_discs[2]->velocity, Vector2(0.0f, 0.0f));
}

// The cluster's nearest neighbours are 1.6 apart, so no disc touches another before the break.
TEST_F(ShuffleboardPhysicsTest, ABreakIntoAClusterEndsAtRestWithoutAllocating)
{
    At(0, Vector2(-20.0f, 75.0f), Vector2(50.0f, 0.0f));
    const Vector2 cluster[] = {{10.0f, 75.0f}, {11.6f, 74.2f}, {11.6f, 75.8f}, {13.2f, 73.4f},
                               {13.2f, 75.0f}, {13.2f, 76.6f}, {14.8f, 74.2f}};
    for (std::int32_t index = 1; index < ShuffleboardPhysics::DISCS; ++index)
        At(index, cluster[index - 1], Vector2(0.0f, 0.0f));
    HeapStatistics before{};
    // Read after the discs are placed, so that only the stepping lies between the two readings.
    Memory::GetHeapStatistics(Memory::DefaultHeapId, &before);
    std::int32_t restingFrom = -1;
    for (std::int32_t step = 0; step < 1000; ++step)
    {
        if (m_physics.Step(kShuffleStep) && restingFrom < 0)
            restingFrom = step;
    }
    HeapStatistics after{};
    Memory::GetHeapStatistics(Memory::DefaultHeapId, &after);
    EXPECT_EQ(after.used, before.used) << "a thousand steps allocate nothing";
    // The count runs on across steps; the last steps, with all discs at rest, add nothing and do
    // not clear it.
    EXPECT_GT(m_physics.GetImpactCount(), 3);
    EXPECT_GT(restingFrom, 0);
    // A single disc at 50 slides for 720 steps, and sharing its speed among the others should not
    // take much longer.
    EXPECT_LT(restingFrom, 800);
    // No two discs rest inside each other.
    for (std::int32_t a = 0; a < ShuffleboardPhysics::DISCS; ++a)
        for (std::int32_t b = a + 1; b < ShuffleboardPhysics::DISCS; ++b)
            EXPECT_GE((m_discs[a]->position - m_discs[b]->position).Length(), 2.0f * 0.762f - 1e-3f) << a << " " << b;
}

namespace
{
// One disc shot down the board, then one shot into a cluster of three; the positions and what happened,
// as text, once all discs rest after each shot.
std::string ShuffleboardTwoShots()
{
    // Everything is built anew in each call, so two calls start from the same state and any
    // difference in the text comes from the simulation.
    ShuffleboardMiniGameInfo settings;
    Disc::SetShared(settings.discRadius, settings.discMass);
    std::array<std::unique_ptr<Disc>, ShuffleboardPhysics::DISCS> discs;
    std::array<Disc*, ShuffleboardPhysics::DISCS> pointers{};
    for (std::size_t index = 0; index < discs.size(); ++index)
    {
        discs[index] = std::make_unique<Disc>(&settings, 0u);
        // Parked 2 apart and 2.7 behind the shooting position at x = -55.8, so a disc about to be
        // shot touches none of them.
        discs[index]->position = Vector2(-58.5f, 66.0f + 2.0f * static_cast<float>(index));
        pointers[index] = discs[index].get();
    }
    ShuffleboardPhysics physics;
    physics.SetDiscs(pointers);
    const Vector2 cluster[] = {{10.0f, 75.0f}, {11.6f, 74.2f}, {11.6f, 75.8f}};
    for (std::size_t index = 0; index < 3; ++index)
    {
        discs[index + 2]->position = cluster[index];
        // Discs 2 to 4 must count as shot, or they would stay still when hit.
        discs[index + 2]->shot = true;
    }
    std::string text;
    char line[160];
    for (std::size_t shooter : {0u, 1u})
    {
        Disc& disc = *discs[shooter];
        // The first disc runs along z = 78, 2.2 from the nearest cluster disc and so clear of the
        // 1.524 needed to touch. The second runs at 75.1, 0.1 off the front disc's centre, so it
        // strikes at a slight angle.
        disc.position = Vector2(-55.8f, 75.0f + (shooter == 0 ? 3.0f : 0.1f));
        disc.velocity = Vector2(shooter == 0 ? 30.0f : 40.0f, 0.0f);
        disc.shot = true;
        // Starts at 1 because the step that finds all discs at rest ends the loop without running
        // its body.
        std::int32_t steps = 1;
        while (!physics.Step(1.0f / 60.0f) && steps < 5000)
            ++steps;
        std::snprintf(line, sizeof line, "shot %zu at rest after %d steps, %d impacts\n", shooter, steps, physics.GetImpactCount());
        text += line;
        for (std::size_t index = 0; index < discs.size(); ++index)
        {
            std::snprintf(line, sizeof line, "  disc %zu (%.4f, %.4f)%s\n", index, static_cast<double>(discs[index]->position.x),
                          static_cast<double>(discs[index]->position.y), discs[index]->shot ? " shot" : "");
            text += line;
        }
    }
    Disc::SetShared(0.762f, 0.425f);
    return text;
}
} // namespace

// The texts are compared whole, so step counts, impact counts and every position to four decimals
// must agree between the two runs.
TEST(ShuffleboardTwoShotsTest, AShotAndABreakIntoAClusterRestAlikeTwice)
{
    const std::string once = ShuffleboardTwoShots();
    EXPECT_EQ(once, ShuffleboardTwoShots());
    // The first shot slides alone; the second breaks into the cluster.
    EXPECT_NE(once.find(", 0 impacts\n  disc 0"), std::string::npos);
    const std::size_t second = once.find("shot 1 at rest after ");
    ASSERT_NE(second, std::string::npos);
    const std::string line = once.substr(second, once.find('\n', second) - second);
    // 5000 is the loop's cap, so finding it would mean the discs never came to rest.
    EXPECT_EQ(line.find(" 5000 steps"), std::string::npos) << line;
    EXPECT_EQ(line.find(", 0 impacts"), std::string::npos) << line;
    std::printf("%s", once.c_str());
}
