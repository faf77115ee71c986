// The slingshot's shooting arithmetic: point areas, the human's landing by pull, the computer's wanted
// areas and bands, band scoring, the bounded placement, the floor lines, the aim, the flight and the early
// decision.
#include "minigames/action/flitschen/FlitschenShooting.h"

#include "foundation/core/RandomGenerator.h"
#include "foundation/math/Scalar.h"
#include "minigames/action/common/spline/CatmullRomSpline.h"
#include "minigames/action/flitschen/FlitschenMiniGameInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// A table centred at (30, 1, 0) rising away from the shooter along x by the slope (radians).
void SlingTable(FlitschenMiniGameInfo& info, float slope)
{
    const Vector3 center(30.0f, 1.0f, 0.0f);
    info.GetTargetCenter().SetPosition(center);
    info.GetTablePoint1().SetPosition(center + Vector3(0.0f, 0.0f, 1.0f));
    info.GetTablePoint2().SetPosition(center + Vector3(std::cos(slope), std::sin(slope), 0.0f));
    // The plane is worked out from the centre and the two points set above, so this call must come
    // after them. TableArea, Axes and the band placement read that plane, and a later change to a
    // point would need another call.
    info.UpdateTablePlane();
}

// The point at table coordinates (a across, b up the table).
Vector3 SlingAt(const FlitschenMiniGameInfo& info, float a, float b)
{
    // The axes come from the plane's normal, so SlingTable has to run first. With a slope of 0.35
    // the depth axis climbs with the table, which makes b a distance along the sloped surface and
    // not along world x.
    const FlitschenShooting::TableAxes axes = FlitschenShooting::Axes(info.GetTableNormal());
    return info.GetTargetCenterPosition() + axes.across * a + axes.depth * b;
}

// Bones in a small ring (radius r) in the band model's lying plane, the same for all three variants.
FlitschenShooting::EndPoses SlingRing(float radius)
{
    std::vector<Vector3> ring;
    for (int bone = 0; bone < 6; ++bone)
    {
        // Six bones stand 60 degrees apart, so the ring reaches its full radius in several
        // directions and some bone is the first to cross an edge whichever way the band is turned.
        const float angle = 2.0f * Pi * static_cast<float>(bone) / 6.0f;
        ring.emplace_back(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
    }
    // One ring serves as all three variants, so the variant the random generator picks cannot
    // change a test's result.
    return {ring, ring, ring};
}

// The shooter stands at negative x and the table at x = 30, so a shot flies along positive x and
// the table's far edge is the one with the greater x.
const Vector3 kSlingShooter(-1.5f, 0.0f, 0.0f);
} // namespace

TEST(FlitschenShootingTest, PointAreasFollowTheStripesAndAnEdgeIsOnTheTable)
{
    FlitschenMiniGameInfo info;
    SlingTable(info, 0.35f);
    struct Case
    {
        float a;
        float b;
        std::int32_t area;
    };
    // The rows pin the stripes by b: 1 point from -3.5 to about -0.5, 2 points up to 1.5 and 3
    // points up to 3.5. At 1.5 exactly the higher stripe wins, while 3.5 and an a of 5 or -5 still
    // count as table. A step of 0.01 beyond any of these outer edges gives 0.
    const Case cases[] = {
        {0.0f, -3.5f, 1},  {0.0f, -0.51f, 1}, {0.0f, -0.499f, 2}, {0.0f, 1.49f, 2}, {0.0f, 1.5f, 3}, {0.0f, 3.5f, 3},
        {0.0f, 3.51f, 0},  {0.0f, -3.51f, 0}, {5.0f, 0.0f, 2},  {-5.0f, 0.0f, 2}, {5.01f, 0.0f, 0}, {-5.01f, 2.0f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "a " << c.a << " b " << c.b);
        EXPECT_EQ(FlitschenShooting::TableArea(info, SlingAt(info, c.a, c.b)), c.area);
    }
}

TEST(FlitschenShootingTest, AFlatTableStillHasAxesAcrossWorldZ)
{
    FlitschenMiniGameInfo info;
    // Without a slope the normal is vertical and has no horizontal part to tell which way the
    // table faces, so a cross product with world up would vanish. Axes must still give usable
    // directions here.
    SlingTable(info, 0.0f);
    const FlitschenShooting::TableAxes axes = FlitschenShooting::Axes(info.GetTableNormal());
    EXPECT_EQ(axes.across, Vector3(0.0f, 0.0f, 1.0f));
    // Only the size of the depth axis along x is checked, because its sign on a flat table is left
    // open.
    EXPECT_NEAR(std::fabs(axes.depth.x), 1.0f, 1e-6f);
    EXPECT_EQ(FlitschenShooting::TableArea(info, info.GetTargetCenterPosition()), 2);
}

TEST(FlitschenShootingTest, AHumansPullMovesTheLandingAlongTheTablesRise)
{
    FlitschenMiniGameInfo info;
    SlingTable(info, 0.35f);
    const Vector3 eye(-5.0f, 4.0f, 0.0f);
    const Vector3 aim = SlingAt(info, 0.0f, 0.5f);
    // The look point lies one unit from the eye towards the aim, so the view ray meets the table
    // plane at b = 0.5, the point from which the pull then shifts the landing.
    const Vector3 look = eye + (aim - eye) * (1.0f / (aim - eye).Length());
    struct Case
    {
        float pull;
        float along;
    };
    // A pull of 0.5 lands at the aim, and each 0.1 more or less shifts the landing by 4.2 along
    // the table. For example, 0.6 gives 0.5 + 4.2 = 4.7. The extremes shift it by 21, far beyond
    // the edges, and the landing is not clamped to the table.
    for (const Case& c : {Case{0.5f, 0.0f}, Case{0.6f, 4.2f}, Case{0.4f, -4.2f}, Case{1.0f, 21.0f}, Case{0.0f, -21.0f}})
    {
        SCOPED_TRACE(c.pull);
        std::int32_t sideMiss = 0;
        const Vector3 landing = FlitschenShooting::HumanLandingPoint(info, eye, look, c.pull, sideMiss);
        const Vector2 table = FlitschenShooting::TableCoordinates(info, landing);
        EXPECT_NEAR(table.x, 0.0f, 1e-3f);
        EXPECT_NEAR(table.y, 0.5f + c.along, 1e-2f);
        EXPECT_EQ(sideMiss, 0);
    }
    // An aim beyond the far edge by more than the table's width, or as far short of it, is a side miss.
    for (const auto& [b, miss] : {std::pair{7.5f, 2}, std::pair{-7.5f, 1}, std::pair{6.5f, 0}})
    {
        std::int32_t sideMiss = 0;
        const Vector3 far = SlingAt(info, 0.0f, b);
        // The look point is only a hundredth of the way to the aim, so it is the direction that
        // counts and not its length. With the pull at 0.5 nothing is added. At b = 7.5 the aim is
        // 4 beyond the far edge and gives 2, the same distance short gives 1, and 6.5 is only 3
        // beyond and gives 0.
        FlitschenShooting::HumanLandingPoint(info, eye, eye + (far - eye) * 0.01f, 0.5f, sideMiss);
        EXPECT_EQ(sideMiss, miss) << b;
    }
    // A ray that misses the plane lands from the origin.
    std::int32_t sideMiss = 0;
    // The eye is above the plane and looks level towards negative x, where the plane falls away,
    // so the two never meet. The origin comes back unchanged because a pull of 0.5 adds no shift.
    const Vector3 away = FlitschenShooting::HumanLandingPoint(info, eye, eye - Vector3(1.0f, 0.0f, 0.0f), 0.5f, sideMiss);
    EXPECT_EQ(away, Vector3(0.0f, 0.0f, 0.0f));
}

TEST(FlitschenShootingTest, TheComputerWantsTheAreaItsRollFallsIn)
{
    const FlitschenMiniGameInfo info;
    struct Case
    {
        std::int32_t difficulty;
        float roll;
        std::int32_t area;
    };
    // Medium: 1 point below 40, 2 below 60, 3 below 75, else nothing.
    const Case cases[] = {{1, 0.0f, 1},   {1, 39.9f, 1}, {1, 40.0f, 2}, {1, 59.9f, 2}, {1, 60.0f, 3},
                          {1, 74.9f, 3},  {1, 75.0f, 0}, {1, 99.9f, 0}, {0, 50.0f, 0}, {0, 49.9f, 2},
                          {2, 99.99f, 3}, {2, 0.0f, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(FlitschenShooting::WantedArea(info, c.difficulty, c.roll), c.area) << c.difficulty << " " << c.roll;
}

TEST(FlitschenShootingTest, BandsScoreTheirBestBoneAndAreOffWhenOneBoneIs)
{
    FlitschenMiniGameInfo info;
    SlingTable(info, 0.35f);
    const std::vector<Vector3> bones = {Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f)};
    struct Case
    {
        Vector2 first;
        Vector2 second;
        std::int32_t score;
        bool off;
    };
    // The score and the off flag are independent. In the third row the bone at b = 3.4 earns 3
    // points while the one at 3.6 hangs over the edge, so the band scores 3 and is off as well. In
    // the last row no bone is on the table, which leaves 0.
    const Case cases[] = {
        {Vector2(0.0f, 1.4f), Vector2(0.0f, 1.6f), 3, false},
        {Vector2(0.0f, -2.0f), Vector2(0.0f, -0.4f), 2, false},
        {Vector2(0.0f, 3.4f), Vector2(0.0f, 3.6f), 3, true},
        {Vector2(6.0f, 0.0f), Vector2(7.0f, 0.0f), 0, true},
    };
    for (const Case& c : cases)
    {
        const std::vector<Vector3> placed = {SlingAt(info, c.first.x, c.first.y), SlingAt(info, c.second.x, c.second.y)};
        bool off = false;
        // The bones are already at world positions, so the default matrix has to leave them where
        // they are.
        EXPECT_EQ(FlitschenShooting::ScoreBones(info, Matrix4(), placed, off), c.score);
        EXPECT_EQ(off, c.off);
    }
    // No bones score nothing.
    bool off = true;
    EXPECT_EQ(FlitschenShooting::ScoreBones(info, Matrix4(), {}, off), 0);
    // The flag went in as true, so this proves that the call writes it even when there is no bone
    // to look at.
    EXPECT_FALSE(off);
}

TEST(FlitschenShootingTest, AtHardTheComputersBandsLieFullyOnTheTableWithTheWantedScore)
{
    FlitschenMiniGameInfo info;
    SlingTable(info, 0.35f);
    const FlitschenShooting::EndPoses poses = SlingRing(0.35f);
    RandomGeneratorStd random;
    // A fixed seed makes the 2000 shots and the counts below the same on each run.
    random.SetSeed(17);
    std::int32_t counts[4] = {};
    for (int shot = 0; shot < 2000; ++shot)
    {
        const std::int32_t wanted = FlitschenShooting::WantedArea(info, 2, random.GetFloat() * 100.0f);
        // Stopping here matters, as a wanted area of 0 would send the band to the floor and fail
        // the checks below for another reason.
        ASSERT_NE(wanted, 0);
        const FlitschenShooting::BandLayout band = FlitschenShooting::LayComputerBand(info, random, wanted, poses, kSlingShooter);
        ASSERT_TRUE(band.onTable);
        EXPECT_EQ(band.score, wanted);
        bool off = true;
        const Matrix4 matrix = FlitschenShooting::BandMatrix(band.position, band.startAngles, band.landingAngles, 1.0f);
        // The score is computed anew from the bones under the band's final matrix, so the layout's
        // own score is not simply taken at its word. The variant counts from 1 and the poses from
        // 0, hence the subtraction.
        EXPECT_EQ(FlitschenShooting::ScoreBones(info, matrix, poses[static_cast<std::size_t>(band.variant - 1)], off), wanted);
        EXPECT_FALSE(off);
        ++counts[wanted];
    }
    // These are loose lower bounds that show the loop really covered the outer stripes and not
    // just the middle one.
    EXPECT_GT(counts[1], 300);
    EXPECT_GT(counts[3], 500);
}

TEST(FlitschenShootingTest, AComputerThatWantsNothingLandsOnAFloorLine)
{
    FlitschenMiniGameInfo info;
    SlingTable(info, 0.35f);
    const Vector3& center = info.GetTargetCenterPosition();
    RandomGeneratorStd random;
    random.SetSeed(5);
    for (int shot = 0; shot < 200; ++shot)
    {
        const FlitschenShooting::BandLayout band = FlitschenShooting::LayComputerBand(info, random, 0, SlingRing(0.35f), kSlingShooter);
        EXPECT_FALSE(band.onTable);
        EXPECT_EQ(band.position.y, 0.0f);
        EXPECT_FLOAT_EQ(band.landingAngles.y, HalfPi);
        // With the centre at x = 30 the lines lie at x = 43.5, x = 23.5 and z = 8 or -8. They are
        // 10 behind the far edge, 3 before the near edge and 3 outside each side edge. The nested
        // absolute value covers both sides at once.
        const bool onLine = std::fabs(band.position.x - (center.x + 13.5f)) < 1e-3f || std::fabs(band.position.x - (center.x - 6.5f)) < 1e-3f ||
                            std::fabs(std::fabs(band.position.z - center.z) - 8.0f) < 1e-3f;
        EXPECT_TRUE(onLine) << band.position.x << " " << band.position.z;
    }
}

TEST(FlitschenShootingTest, PlacementGivesUpAfterItsTriesWithTheAreaOfTheLandingPoint)
{
    RandomGeneratorStd random;
    random.SetSeed(9);
    struct Case
    {
        const char* name;
        float slope;
        float threePointWidth;
        float bandRadius;
        bool bones;
    };
    // A table facing straight up, no 3-point stripe, a band longer than the table, a band without bones.
    const Case cases[] = {
        {"table facing up", 0.0f, 2.0f, 0.35f, true},
        {"no 3-point stripe", 0.35f, 0.0f, 0.35f, true},
        {"band longer than the table", 0.35f, 2.0f, 20.0f, true},
        {"band without bones", 0.35f, 2.0f, 0.35f, false},
    };
    // Whatever stops the search from finding a fitting place, the fallback must return a band on
    // the table with the wanted score. A ring of radius 20, for instance, can never lie within a
    // table 10 across and 7 deep.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FlitschenMiniGameInfo info;
        SlingTable(info, c.slope);
        info.threePointAreaWidth = c.threePointWidth;
        const FlitschenShooting::EndPoses poses = c.bones ? SlingRing(c.bandRadius) : FlitschenShooting::EndPoses{};
        for (std::int32_t wanted = 1; wanted <= 3; ++wanted)
        {
            const FlitschenShooting::BandLayout band = FlitschenShooting::LayComputerBand(info, random, wanted, poses, kSlingShooter);
            EXPECT_TRUE(band.onTable);
            // The score follows the wish, not the spot: without a 3-point stripe a wanted 3 still
            // scores 3. That is why the next check asks only for a position somewhere on the
            // table.
            EXPECT_EQ(band.score, wanted);
            EXPECT_GT(FlitschenShooting::TableArea(info, band.position), 0);
        }
        // This point is 0.1 inside two edges, so a ring of radius 0.35 around it can reach over
        // them. A human's band must nevertheless stay exactly where it landed.
        const Vector3 landing = SlingAt(info, 4.9f, 3.4f);
        const FlitschenShooting::BandLayout human = FlitschenShooting::LayHumanBand(info, random, landing, poses, kSlingShooter);
        EXPECT_EQ(human.position, landing);
        EXPECT_GT(human.score, 0);
        // A vertical normal or a band without bones could turn a normalisation or a division into
        // NaN, which would then spread into the band's matrix.
        EXPECT_TRUE(std::isfinite(human.landingAngles.x) && std::isfinite(human.landingAngles.y));
    }
}

TEST(FlitschenShootingTest, AHumansBandOffTheTableLiesOnTheFloorTowardsItsLanding)
{
    FlitschenMiniGameInfo info;
    SlingTable(info, 0.35f);
    RandomGeneratorStd random;
    random.SetSeed(3);
    // Beyond the far edge straight ahead: on the far line x = 30 + 3.5 + 10.
    const FlitschenShooting::BandLayout far =
        FlitschenShooting::LayHumanBand(info, random, Vector3(60.0f, 5.0f, 0.0f), SlingRing(0.35f), kSlingShooter);
    EXPECT_FALSE(far.onTable);
    // Shooter and landing both have z = 0, so the band stays on that straight line and stops at x
    // = 43.5, well before the landing's 60.
    EXPECT_NEAR(far.position.x, 43.5f, 1e-3f);
    EXPECT_NEAR(far.position.z, 0.0f, 1e-3f);
    // Short of the table: the near line x = 30 - 3.5 - 3 is the nearest to the landing point.
    const FlitschenShooting::BandLayout near =
        FlitschenShooting::LayHumanBand(info, random, Vector3(20.0f, 0.0f, 1.0f), SlingRing(0.35f), kSlingShooter);
    EXPECT_NEAR(near.position.x, 23.5f, 1e-3f);
}

TEST(FlitschenShootingTest, TheAimFollowsTheCursorSmoothlyAndTheViewTiltsWhileTheHandIsLow)
{
    // A fifteenth of a second closes 0.2 of the gap, which is a rate of three per second, and a
    // frame of no length leaves the aim where it is.
    EXPECT_FLOAT_EQ(FlitschenShooting::CursorFollow(1.0f / 15.0f), 0.2f);
    EXPECT_FLOAT_EQ(FlitschenShooting::CursorFollow(0.0f), 0.0f);
    const Vector2 centre = FlitschenShooting::ShapedCursor(Vector2(639.5f, 359.5f), 2.0f);
    EXPECT_NEAR(centre.x, 0.0f, 1e-6f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(FlitschenShooting::ShapedCursor(Vector2(1279.0f, 0.0f), 2.0f).x, 1.0f);
    // The pixel range 0 to 1279 by 0 to 719 maps to -1 to 1 with the middle at 0. The top row
    // gives -1 and not 1, so the shaping keeps the sign even with an exponent of 2.
    EXPECT_FLOAT_EQ(FlitschenShooting::ShapedCursor(Vector2(1279.0f, 0.0f), 2.0f).y, -1.0f);

    const FlitschenMiniGameInfo info;
    struct Case
    {
        float hand;
        float distance;
        float tilt;
    };
    // The distance stays at 5 until the hand is half up and then grows evenly to 9, so 0.75 gives
    // 7. The tilt has no such flat part: it shrinks evenly from about 25 degrees downwards to 0,
    // so 0.75 leaves a quarter of it.
    for (const Case& c : {Case{0.0f, 5.0f, -0.43982298f}, Case{0.5f, 5.0f, -0.21991149f}, Case{0.75f, 7.0f, -0.10995574f},
                          Case{1.0f, 9.0f, 0.0f}})
    {
        EXPECT_FLOAT_EQ(FlitschenShooting::CameraDistance(info, c.hand), c.distance) << c.hand;
        EXPECT_NEAR(FlitschenShooting::LookDownAngle(c.hand), c.tilt, 1e-6f) << c.hand;
    }
    // With the hand up and no sway or cursor, the eye stands behind the camera on the line to the table's
    // centre and looks straight at it; with the hand down it stands nearer and looks lower.
    FlitschenMiniGameInfo table;
    SlingTable(table, 0.35f);
    const Vector3 camera(-1.5f, 2.5f, 0.0f);
    const FlitschenShooting::FirstPersonView up = FlitschenShooting::FirstPersonCamera(table, camera, Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f), 1.0f);
    const Vector3 toCentre = table.GetTargetCenterPosition() - camera;
    const Vector3 direction = toCentre * (1.0f / toCentre.Length());
    EXPECT_NEAR((up.eye - (camera - direction * 9.0f)).Length(), 0.0f, 1e-4f);
    const FlitschenShooting::FirstPersonView down = FlitschenShooting::FirstPersonCamera(table, camera, Vector2(0.7f, 0.3f), Vector2(0.0f, 0.0f), 0.0f);
    // The non-zero offset may swing the eye around the camera, but its distance stays the 5 that
    // belongs to a lowered hand.
    EXPECT_NEAR((down.eye - camera).Length(), 5.0f, 1e-4f);
    EXPECT_LT(down.look.y - down.eye.y, up.look.y - up.eye.y);
}

TEST(FlitschenShootingTest, AFlightRisesToItsApexAndLastsAboutOneAndAHalfSeconds)
{
    FlitschenMiniGameInfo info;
    SlingTable(info, 0.35f);
    CatmullRomSpline path;
    FlitschenShooting::BuildFlightPath(info, Vector3(0.0f, 2.0f, 0.0f), Vector3(30.0f, 1.0f, 0.0f), path);
    // The apex sits 0.6 of the way along, 18 of 30 in x, at a height of 25. The next path, which
    // ends off the table at x = 35, peaks at 30 instead.
    EXPECT_EQ(path.GetPoints()[1], Vector3(18.0f, 25.0f, 0.0f));
    FlitschenShooting::BuildFlightPath(info, Vector3(0.0f, 2.0f, 0.0f), Vector3(35.0f, 0.0f, 0.0f), path);
    EXPECT_EQ(path.GetPoints()[1].y, 30.0f);
    int frames = 0;
    for (float progress = 0.0f; progress < 1.0f; ++frames)
        progress = FlitschenShooting::AdvanceFlight(progress, 1.0f / 60.0f);
    // 86 frames of a sixtieth are about 1.43 seconds.
    EXPECT_EQ(frames, 86);
    // Even a frame of no length advances the flight by 0.01, so a flight cannot stall.
    EXPECT_FLOAT_EQ(FlitschenShooting::AdvanceFlight(0.0f, 0.0f), 0.01f);
    // The trail runs from a tenth of the flight behind the band to the band, across the flight.
    Vector3 corners[4];
    // At 0.05 the tail would lie before the start of the path, so there is no trail yet and the
    // corners must not be read.
    EXPECT_FALSE(FlitschenShooting::TrailCorners(path, path.GetPoints()[0], 0.05f, corners));
    const Vector3 head = path.PointAtLengthFraction(0.5f, 100, &CatmullRomSpline::EuclideanDistance);
    ASSERT_TRUE(FlitschenShooting::TrailCorners(path, head, 0.5f, corners));
    // Corners 2 and 3 are the band's end of the trail and meet in the middle at its position;
    // corners 0 and 1 are the tail, 2 apart. This flight keeps to z = 0, so across it means along
    // z.
    EXPECT_NEAR((corners[2] + corners[3]).x * 0.5f, head.x, 1e-4f);
    EXPECT_NEAR((corners[0] - corners[1]).Length(), 2.0f, 1e-4f);
    EXPECT_NEAR(corners[0].z - corners[1].z, 2.0f, 1e-4f);
}

TEST(FlitschenShootingTest, ASideThatCanNoLongerCatchUpIsDecided)
{
    struct Case
    {
        std::int32_t scores[2];
        std::int32_t rounds;
        std::int32_t current;
        std::int32_t starting;
        // The index of the side that can no longer catch up, not of the leader, or -1 while the
        // game is open.
        std::int32_t decided;
    };
    // An inning is worth at most 9 points here. With two innings left, 11 + 18 = 29 cannot reach
    // 30, but 12 + 18 can draw level, so that game stays open. With one left, 20 + 9 = 29 falls
    // short of 30 yet equals 29. A possible draw is therefore never decided early.
    const Case cases[] = {
        // Three rounds played, the starting player's fourth-round inning ends: the other has two innings.
        {{30, 11}, 3, 0, 0, 1},
        {{30, 12}, 3, 0, 0, -1},
        {{11, 30}, 3, 1, 1, 0},
        // The second inning of the round: one inning each to come.
        {{30, 20}, 3, 1, 0, 1},
        {{29, 20}, 3, 1, 0, -1},
        // The last inning of the game: nothing to come, nobody decided here.
        {{40, 0}, 4, 1, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlitschenShooting::EarlyDecision(c.scores, c.rounds, c.current, c.starting), c.decided)
            << c.scores[0] << ":" << c.scores[1] << " rounds " << c.rounds;
}
