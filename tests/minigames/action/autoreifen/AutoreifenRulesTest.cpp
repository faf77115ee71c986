// The tire-rolling game's numbers: the tunables' declarations and defaults, the gap and the aim's offset,
// the indicator's sweep, the kinds of throw and the launch, the rolling step and heading, where the tire
// ends and when the game is decided.
#include "minigames/action/autoreifen/AutoreifenMiniGameInfo.h"
#include "minigames/action/autoreifen/AutoreifenRules.h"

#include "minigames/framework/MiniGameRegistries.h"
#include "tests/minigames/action/common/OwnDeclarations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace TireRules = AutoreifenRules;

// Boxes 2 deep along z, 6 apart, the front plane at x 19: A = 1.425, B = 2.5, C = 4 for a tire 1 wide.
void PlaceTireCourse(AutoreifenMiniGameInfo& settings)
{
    // The boxes' inner faces are at z = 2 and z = -2 and their outer faces at 4 and -4. A tire 1
    // wide fits between them while its centre stays within 1.5 of the middle, so A = 1.425 leaves
    // a small margin and C = 4 reaches the outer face.
    settings.leftBoxPosition = Vector3(20.0f, 0.0f, 3.0f);
    settings.leftBoxDimension = Vector3(2.0f, 1.0f, 2.0f);
    settings.rightBoxPosition = Vector3(20.0f, 0.0f, -3.0f);
    settings.rightBoxDimension = Vector3(2.0f, 1.0f, 2.0f);
}
} // namespace

TEST(AutoreifenMiniGameInfoTest, DeclaresItsFieldsWithTheDifficultySectionsAndDefaults)
{
    // Created by name through the registry, so this also checks that the name leads to the right
    // type; the field checks below use a plain instance.
    std::unique_ptr<MiniGameInfo> created(CreateMiniGameInfo("AutoreifenMiniGame"));
    ASSERT_NE(dynamic_cast<AutoreifenMiniGameInfo*>(created.get()), nullptr);
    AutoreifenMiniGameInfo info;
    const std::vector<std::string> declared = OwnDeclarations(info);
    ASSERT_FALSE(declared.empty());
    std::vector<std::string> fields;
    // Hint lines are dropped and the default is cut off at the equals sign. A section line such as
    // "Begin Easy" has no equals sign, so find returns npos and substr keeps the whole line.
    for (auto line = declared.begin(); line != declared.end(); ++line)
    {
        if (line->rfind("hint ", 0) != 0)
            fields.push_back(line->substr(0, line->find('=')));
    }
    // The vectors are compared element by element, so the order of declaration counts as well as
    // the names.
    std::vector<std::string> expected = {"Vector3 Left Box Position",    "Vector3 Left Box Dimension",
                                         "Vector3 Right Box Position",   "Vector3 Right Box Dimension",
                                         "F32 Gesture Start Force",      "F32 Gesture Sustain Force",
                                         "F32 Force Factor",             "F32 Power Bar Speed",
                                         "F32 Minimum Tire Speed",       "F32 Maximum Tire Speed",
                                         "F32 Tilt Speed",               "F32 Angular Velocity"};
    // The three sections repeat the same five names, and only the Begin and End lines around them
    // tell the difficulties apart.
    for (const char* section : {"Easy", "Medium", "Hard"})
    {
        expected.push_back(std::string("Begin ") + section);
        for (const char* name : {"F32 AI chance to hit", "F32 First Marker Position", "F32 Second Marker Position",
                                 "F32 Direction HUD Speed", "F32 Direction Cone Size"})
            expected.emplace_back(name);
        expected.emplace_back("End");
    }
    EXPECT_EQ(fields, expected);
    // Defaults and hints were stripped from the list of fields, so these two lookups go back to
    // the raw declarations.
    EXPECT_NE(std::find(declared.begin(), declared.end(), "F32 AI chance to hit=50.000000"), declared.end());
    EXPECT_NE(std::find(declared.begin(), declared.end(), "hint Tooltip=The position of the left box."), declared.end());

    // With the defaults both boxes sit at the origin with zero size.
    EXPECT_EQ(info.leftBoxPosition.Length() + info.rightBoxDimension.Length(), 0.0f);
    // Power 0 gives the minimum speed of 10 and power 1 the maximum of 40.
    EXPECT_FLOAT_EQ(info.GetLaunchSpeed(0.0f), 10.0f);
    EXPECT_FLOAT_EQ(info.GetLaunchSpeed(1.0f), 40.0f);
    for (int difficulty = 0; difficulty < 3; ++difficulty)
    {
        // The default cone is 0.33 wide and centred on 0.5, which gives 0.5 - 0.165 = 0.335 and
        // 0.5 + 0.165 = 0.665 at every difficulty.
        EXPECT_NEAR(info.GetConeMinimum(difficulty), 0.335f, 1e-6f);
        EXPECT_NEAR(info.GetConeMaximum(difficulty), 0.665f, 1e-6f);
        EXPECT_EQ(TireRules::KindOfThrow(0.4f, info.firstMarkerPosition[difficulty], info.secondMarkerPosition[difficulty]),
                  TireRules::ThrowKind::Good);
        EXPECT_EQ(TireRules::KindOfThrow(0.7f, info.firstMarkerPosition[difficulty], info.secondMarkerPosition[difficulty]),
                  TireRules::ThrowKind::Good);
    }
}

TEST(AutoreifenRulesTest, TheAimMapsIntoTheGapInsideTheConeAndIntoABoxOutsideIt)
{
    AutoreifenMiniGameInfo course;
    PlaceTireCourse(course);
    const TireRules::Gap gap = TireRules::GapOf(course, 1.0f);
    EXPECT_FLOAT_EQ(gap.a, 1.425f);
    EXPECT_FLOAT_EQ(gap.b, 2.5f);
    EXPECT_FLOAT_EQ(gap.c, 4.0f);
    struct Case
    {
        float aim;
        float offset;
    };
    // The cone's edges are read from the settings so that the edge cases hit them exactly; typed
    // decimals could fall on the wrong side of the jump between gap and box.
    const float low = course.GetConeMinimum(1);
    const float high = course.GetConeMaximum(1);
    // Aims below 0.5 go towards +z, the left box. Inside the cone the offset runs evenly from 0 at
    // the middle to A at the edge, so halfway is 1.425 / 2 = 0.7125. Outside it runs from B at the
    // edge to C at the end of the bar, so halfway is (2.5 + 4) / 2 = 3.25.
    for (const Case& c : {Case{0.5f, 0.0f}, Case{low, 1.425f}, Case{high, -1.425f}, Case{(low + 0.5f) / 2.0f, 0.7125f},
                          Case{0.0f, 4.0f}, Case{low / 2.0f, 3.25f}, Case{1.0f, -4.0f}, Case{(high + 1.0f) / 2.0f, -3.25f}})
    {
        SCOPED_TRACE(c.aim);
        EXPECT_NEAR(TireRules::OffsetOfAim(c.aim, low, high, gap), c.offset, 1e-5f);
    }
    // Here both edges and the aim coincide, so dividing by the cone's width would be 0 / 0. The
    // result has to be the middle of the gap, not NaN.
    EXPECT_EQ(TireRules::OffsetOfAim(0.5f, 0.5f, 0.5f, gap), 0.0f) << "a cone of no width";
    // Just outside the cone the tire already touches a box.
    EXPECT_GT(TireRules::OffsetOfAim(low - 0.001f, low, high, gap), gap.b);
    // The offset jumps from A to beyond B at the cone's edge and skips the values between, so no
    // aim gives a tire that only grazes the gap.
    EXPECT_LT(TireRules::OffsetOfAim(high + 0.001f, low, high, gap), -gap.b);
}

TEST(AutoreifenRulesTest, TheIndicatorSweepsAndReflectsAtBothEnds)
{
    struct Case
    {
        float aim, direction, dt, aimAfter, directionAfter;
    };
    // A step that would leave the range 0 to 1 is dropped and only the direction flips: 0.9 + 0.2
    // would be 1.1, so the aim stays at 0.9 and heads back. The indicator therefore does not carry
    // the excess over as a true reflection would.
    for (const Case& c : {Case{0.5f, 1.0f, 0.25f, 0.75f, 1.0f}, Case{0.9f, 1.0f, 0.2f, 0.9f, -1.0f},
                          Case{0.1f, -1.0f, 0.2f, 0.1f, 1.0f}, Case{0.6f, -1.0f, 0.1f, 0.5f, -1.0f}})
    {
        float aim = c.aim;
        float direction = c.direction;
        // Aim and direction are both passed by reference and changed in place, so the caller has
        // to keep the two together between frames.
        TireRules::SweepAim(aim, direction, 1.0f, c.dt);
        EXPECT_NEAR(aim, c.aimAfter, 1e-6f);
        EXPECT_EQ(direction, c.directionAfter);
    }
}

TEST(AutoreifenRulesTest, ThrowKindsStabilityAndLaunch)
{
    struct Kind
    {
        float power;
        TireRules::ThrowKind kind;
    };
    for (const Kind& k : {Kind{0.0f, TireRules::ThrowKind::Light}, Kind{0.39f, TireRules::ThrowKind::Light},
                          Kind{0.55f, TireRules::ThrowKind::Good}, Kind{0.71f, TireRules::ThrowKind::Strong},
                          Kind{1.0f, TireRules::ThrowKind::Strong}})
        EXPECT_EQ(TireRules::KindOfThrow(k.power, 0.4f, 0.7f), k.kind) << k.power;
    // The values fit 0.1 + (power - marker) / (1 - marker), capped at 1. For 0.85 and a marker of
    // 0.7 that is 0.1 + 0.15 / 0.3 = 0.6; full power would reach 1.1 and is held at 1.
    EXPECT_FLOAT_EQ(TireRules::StrongStability(0.85f, 0.7f), 0.6f);
    EXPECT_FLOAT_EQ(TireRules::StrongStability(1.0f, 0.7f), 1.0f);
    EXPECT_FLOAT_EQ(TireRules::StrongStability(1.0f, 1.0f), 0.1f) << "a second marker at 1 divides by 0.01";

    // The start is 1 unit higher than the target, yet the whole speed goes into x: height is left
    // out before the direction is normalised.
    const Vector3 straight = TireRules::LaunchVelocity(Vector3(0.0f, 1.0f, 0.0f), Vector3(21.0f, 0.0f, 0.0f), 0.0f, 10.0f);
    EXPECT_FLOAT_EQ(straight.x, 10.0f);
    EXPECT_EQ(straight.y, 0.0f);
    // The offset moves the target along z, so the direction is (3, 0, 4) with length 5, and a
    // speed of 10 scales it to (6, 0, 8).
    const Vector3 aside = TireRules::LaunchVelocity(Vector3(0.0f, 0.0f, 0.0f), Vector3(3.0f, 0.0f, 0.0f), 4.0f, 10.0f);
    EXPECT_FLOAT_EQ(aside.x, 6.0f);
    EXPECT_FLOAT_EQ(aside.z, 8.0f);
    // The two points differ only in height, so nothing is left to normalise once height is
    // ignored. The answer must be a zero velocity, not NaN.
    EXPECT_EQ(TireRules::LaunchVelocity(Vector3(3.0f, 0.0f, 0.0f), Vector3(3.0f, 5.0f, 0.0f), 0.0f, 10.0f).Length(), 0.0f);
}

TEST(AutoreifenRulesTest, GoodThrowsKeepTheirSpeedLightOnesSlowAndStrongOnesCurve)
{
    constexpr float kStep = 1.0f / 60.0f;
    // The braces fill position, velocity, acceleration and turning rate in that order. A good
    // throw has neither of the last two, a light one only a braking acceleration and a strong one
    // only a turning rate.
    TireRules::Motion good{Vector3(0, 0, 0), Vector3(20.0f, 0, 0), Vector3(0, 0, 0), 0.0f};
    TireRules::Motion light{Vector3(0, 0, 0), Vector3(10.0f, 0, 0), Vector3(-1.1f, 0, 0), 0.0f};
    TireRules::Motion strong{Vector3(0, 0, 0), Vector3(30.0f, 0, 0), Vector3(0, 0, 0), 0.05f};
    for (int step = 0; step < 60; ++step)
    {
        TireRules::StepTire(good, kStep);
        TireRules::StepTire(light, kStep);
        TireRules::StepTire(strong, kStep);
    }
    // Sixty steps of 1/60 make one second, so each rate can be read off directly: 20 units
    // travelled, 10 - 1.1 = 8.9 left of the light throw's speed, and a turn of 0.05 radians for
    // the strong one.
    EXPECT_NEAR(good.velocity.Length(), 20.0f, 1e-4f);
    EXPECT_NEAR(good.position.x, 20.0f, 1e-3f);
    EXPECT_NEAR(light.velocity.Length(), 8.9f, 1e-3f);
    EXPECT_NEAR(strong.velocity.Length(), 30.0f, 1e-3f);
    // The absolute value checks how far the path has turned but leaves open to which side.
    EXPECT_NEAR(std::fabs(std::atan2(strong.velocity.z, strong.velocity.x)), 0.05f, 1e-4f);

    struct Heading
    {
        Vector3 velocity;
        float angle;
    };
    // Angles are measured from -z. Rolling along +z has to give minus pi, as plus pi would fail
    // here although it is the same direction. A tire at rest has no direction and gets 0, while a
    // speed as small as 0.001 still yields a real heading.
    for (const Heading& h : {Heading{Vector3(5, 0, 0), -1.5707964f}, Heading{Vector3(0, 0, -2), 0.0f},
                             Heading{Vector3(0, 0, 2), -3.1415927f}, Heading{Vector3(0, 0, 0), 0.0f},
                             Heading{Vector3(1e-3f, 0, 0), -1.5707964f}})
        EXPECT_NEAR(TireRules::HeadingOf(h.velocity), h.angle, 1e-5f);
}

TEST(AutoreifenRulesTest, TheWatchingHeadTurnsByWhereItFacesInTheWorld)
{
    constexpr float kLimit = TireRules::HEAD_TURN_LIMIT;
    // The rotation applies first and the translation second, so the character turns on the spot
    // and then stands at (5, 0, 0). In the opposite order it would be swung around the world's
    // origin.
    const Matrix4 turned = Matrix4::Translation(Vector3(5.0f, 0.0f, 0.0f)) * Matrix4::RotationAxis(Vector3::UnitY, 1.5707964f);
    struct Case
    {
        const char* what;
        Matrix4 character;
        Vector3 tire;
        float angle;
    };
    // The head bone looks along the model's -z; turned a quarter about y the character faces -x.
    for (const Case& c : {Case{"facing the tire", Matrix4(), Vector3(0, 0, -10), kLimit},
                          Case{"turned, facing the tire", turned, Vector3(-5, 0, 0), kLimit},
                          Case{"turned, the tire to the side", turned, Vector3(5, 0, -10), 0.0f},
                          Case{"turned, the tire behind", turned, Vector3(15, 0, 0), -kLimit}})
    {
        SCOPED_TRACE(c.what);
        // A value no case expects, so a call that returns true without writing the angle would be
        // noticed.
        float angle = 99.0f;
        ASSERT_TRUE(TireRules::HeadTurnTowards(c.character, Matrix4(), c.tire, angle));
        // The angle follows the facing direction's dot product with the direction to the tire: 1
        // gives the upper limit, 0 gives 0 and -1 the lower limit. The turned rows would fail if
        // the character's world matrix were left out.
        EXPECT_NEAR(angle, c.angle, 1e-5f);
    }
    float angle = 99.0f;
    // The tire is straight above the character, 3 units up, so there is no horizontal direction to
    // turn to and the function has to say so through its return value.
    EXPECT_FALSE(TireRules::HeadTurnTowards(turned, Matrix4(), Vector3(5, 3, 0), angle)) << "the tire right at the character";
}

TEST(AutoreifenRulesTest, TheCheckFindsWideHitsStopsPassesAndMisses)
{
    AutoreifenMiniGameInfo course;
    PlaceTireCourse(course);
    struct Case
    {
        const char* name;
        Vector3 position;
        float speed;
        TireRules::TireOutcome outcome;
    };
    // The boxes' front plane is at x = 19 and the tire reaches 0.5 ahead of its centre, so at 18.5
    // it touches while at 17 it does not. Once the centre is beyond the plane the throw is judged
    // by z alone: 0 passes, 2.5 misses. Wide is reported long before the boxes, at x = 5 already.
    for (const Case& c : {Case{"rolling toward the boxes", Vector3(10, 0, 0), 20.0f, TireRules::TireOutcome::Rolling},
                          Case{"stopped short", Vector3(10, 0, 0), 2.0f, TireRules::TireOutcome::StoppedShort},
                          Case{"into the left box", Vector3(18.5f, 0, 3), 20.0f, TireRules::TireOutcome::HitBox},
                          Case{"into the right box", Vector3(18.5f, 0, -3.5f), 20.0f, TireRules::TireOutcome::HitBox},
                          Case{"before the box's reach", Vector3(17.0f, 0, 3), 20.0f, TireRules::TireOutcome::Rolling},
                          Case{"through the gap", Vector3(19.5f, 0, 0), 20.0f, TireRules::TireOutcome::Passed},
                          Case{"past beside the gap", Vector3(19.5f, 0, 2.5f), 20.0f, TireRules::TireOutcome::Missed},
                          Case{"far left", Vector3(5, 0, 7.5f), 20.0f, TireRules::TireOutcome::Wide},
                          Case{"far right", Vector3(5, 0, -7.5f), 20.0f, TireRules::TireOutcome::Wide}})
    {
        SCOPED_TRACE(c.name);
        const TireRules::Motion motion{c.position, Vector3(c.speed, 0, 0), Vector3(0, 0, 0), 0.0f};
        EXPECT_EQ(TireRules::CheckTire(course, motion, 0.5f), c.outcome);
    }
}

TEST(AutoreifenRulesTest, TheEarlyEndSuddenDeathHudAndDistance)
{
    // Without a tryout the game is decided once the trailing side cannot draw level with the tires
    // it has left. At 3 : 0 with two left the best is 2, so it is over; at 2 : 0 a tie is still
    // possible. In sudden death the second side must get its tire of the pair first, so 3 : 2
    // after eleven stays open. A tryout ends after two tires whatever the score.
    struct Case
    {
        const char* name;
        bool tryout;
        std::uint32_t tires;
        std::int32_t first, second, firstLeft, secondLeft;
        bool decided;
    };
    for (const Case& c : {Case{"3 : 0 after three each", false, 6, 3, 0, 2, 2, true},
                          Case{"2 : 0 after three each", false, 6, 2, 0, 2, 2, false},
                          Case{"0 : 3 after three each", false, 6, 0, 3, 2, 2, true},
                          Case{"3 : 2 after ten", false, 10, 3, 2, 0, 0, true},
                          Case{"2 : 2 after ten", false, 10, 2, 2, 0, 0, false},
                          Case{"sudden death, first of a pair", false, 11, 3, 2, 0, 1, false},
                          Case{"sudden death, pair decided", false, 12, 3, 2, 0, 0, true},
                          Case{"sudden death, pair tied", false, 12, 3, 3, 0, 0, false},
                          Case{"tryout after two", true, 2, 0, 0, 4, 4, true},
                          Case{"tryout after one", true, 1, 0, 0, 4, 5, false}})
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TireRules::IsDecided(c.tryout, c.tires, c.first, c.second, c.firstLeft, c.secondLeft), c.decided);
    }
    EXPECT_EQ(TireRules::HudIndexOf(1, 4), 0);
    // Two tires share one index, so the tenth lands on the fifth and last, 4. Sudden death goes
    // back to 0 for both tires of its pair, which keeps the index within the display.
    EXPECT_EQ(TireRules::HudIndexOf(10, 0), 4);
    EXPECT_EQ(TireRules::HudIndexOf(11, 0), 0);
    EXPECT_EQ(TireRules::HudIndexOf(12, 0), 0);
    // The distance rolled counts whichever side the aim started on.
    EXPECT_EQ(TireRules::RollDistanceIncrease(-5.0f, 40.0f), 3);
    // The distance is the gap between the two values without its sign: 35 here, 30 for 40 and 10,
    // and 45 for -5 and 40 above.
    EXPECT_EQ(TireRules::RollDistanceIncrease(5.0f, 40.0f), 2);
    EXPECT_EQ(TireRules::RollDistanceIncrease(40.0f, 10.0f), 2);
}
