// The crossbow's shooting arithmetic: sway and kickback curves, cursor response and aim, the disc-plane
// intersection, the computer's aiming square, the bolt's flight, the rings, the bullet-hole quads, the
// weapon's kick pivot, the close-up viewports and the scene pass's flags.
#include "minigames/action/armbrustschiessen/ArmbrustschiessenShooting.h"

#include "foundation/math/Scalar.h"
#include "foundation/text/String.h"
#include "minigames/action/armbrustschiessen/ArmbrustschiessenMiniGameInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace Shooting = ArmbrustschiessenShooting;

namespace
{
// Settings whose disc stands at the centre facing -x (towards the shooter), as the sample data has it.
class ArmbrustschiessenShootingTest : public ::testing::Test
{
protected:
    // The order of the two disc points fixes which way the disc faces: the arm towards +z crossed
    // with the arm towards +y gives (0,0,1) x (0,1,0) = (-1,0,0). Swapping them would turn the
    // normal to +x and put the shooter behind the disc. UpdateDiscPlane has to come last because
    // it derives the normal and plane distance from the positions set above it.
    explicit ArmbrustschiessenShootingTest(const Vector3& centre = Vector3(30.0f, 5.0f, 2.0f))
    {
        m_info.GetTargetCenter().SetPosition(centre);
        m_info.GetDiscPoint1().SetPosition(centre + Vector3(0.0f, 0.0f, 1.0f));
        m_info.GetDiscPoint2().SetPosition(centre + Vector3(0.0f, 1.0f, 0.0f));
        m_info.UpdateDiscPlane();
    }

    const Vector3& Centre() const { return m_info.GetTargetCenterPosition(); }

    // Everything the constructor does not set, such as sensitivity and radiusOfTarget, keeps its
    // default, and the expected numbers in the tests rest on those defaults. GoogleTest builds a
    // new fixture for each test, so a test may change a field here without affecting the next one.
    ArmbrustschiessenMiniGameInfo m_info;
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

TEST(ArmbrustschiessenCurvesTest, SwayAndKickbackFollowTheirCurves)
{
    const struct
    {
        float clock;
        float x;
        float y;
    } sways[] = {{0.0f, 0.0f, 0.0f}, {Pi / 12.0f, 1.0f, 0.93285f}, {Pi / 4.0f, 0.0f, 0.23687f}};
    for (const auto& sway : sways)
    {
        SCOPED_TRACE(sway.clock);
        const Vector2 value = Shooting::Sway(sway.clock);
        EXPECT_NEAR(value.x, sway.x, 1e-4f);
        EXPECT_NEAR(value.y, sway.y, 1e-4f);
    }
    // A negative phase gives no kick, as do both ends of the range 0 to 1. In between the kick
    // rises fast, is near its full strength at phase 0.1 and has fallen to about a fifth by 0.25.
    const struct
    {
        float phase;
        float kick;
    } kicks[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.05f, 0.80325f}, {0.1f, 0.98627f}, {0.25f, 0.19119f}, {1.0f, 0.0f}};
    for (const auto& kick : kicks)
    {
        SCOPED_TRACE(kick.phase);
        EXPECT_NEAR(Shooting::Kickback(kick.phase), kick.kick, 1e-4f);
    }
}

TEST(ArmbrustschiessenCurvesTest, AKickbackEndsOnceItsPhasePassesOne)
{
    // Speed 2: the kick lasts half a second; the phase reaches 1 after 8 frames and ends in the 9th.
    float phase = 0.0f;
    // Each frame adds 0.0625 * 2 = 0.125. These are powers of two, so eight additions reach 1
    // without rounding error; a step such as 1/60 could land just above 1 and end the kick a frame
    // early.
    for (std::int32_t frame = 1; frame <= 8; ++frame)
        phase = Shooting::AdvanceKickback(phase, 0.0625f, 2.0f);
    EXPECT_FLOAT_EQ(phase, 1.0f);
    // A phase of exactly 1 still counts as running. The next step would make it 1.125, and that is
    // when the sentinel is returned in place of a phase.
    EXPECT_EQ(Shooting::AdvanceKickback(phase, 0.0625f, 2.0f), Shooting::NO_KICKBACK);
    // Advancing an idle kick must hand the sentinel back unchanged, otherwise time passing alone
    // would start a new kick.
    EXPECT_EQ(Shooting::AdvanceKickback(Shooting::NO_KICKBACK, 0.0625f, 2.0f), Shooting::NO_KICKBACK);
}

TEST(ArmbrustschiessenCurvesTest, TheCursorResponseIsLinearAtOneAndSteeperNearTheCentreAtTwo)
{
    // The expected values fit 1 - (1 - |c|)^exponent with the sign of c put back. For c = 0.01 and
    // exponent 2 that is 1 - 0.99 * 0.99 = 0.0199, and for 0.5 it is 1 - 0.25 = 0.75. The ends
    // stay at -1 and 1 whatever the exponent, so sensitivity changes the feel near the centre but
    // not the reach.
    const struct
    {
        float c;
        float exponent;
        float response;
    } cases[] = {{0.3f, 1.0f, 0.3f},   {-0.5f, 1.0f, -0.5f}, {0.0f, 2.0f, 0.0f},     {0.01f, 2.0f, 0.0199f},
                 {-0.01f, 2.0f, -0.0199f}, {1.0f, 2.0f, 1.0f},  {-1.0f, 2.0f, -1.0f}, {0.5f, 2.0f, 0.75f}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.c << " ^ " << test.exponent);
        EXPECT_NEAR(Shooting::CursorResponse(test.c, test.exponent), test.response, 1e-5f);
    }
}

TEST_F(ArmbrustschiessenShootingTest, TheAimPointMovesWithSwayKickbackAndTheCursor)
{
    // The midpoint of pixel coordinates running from 0 to 1279 and 0 to 719, where the cursor adds
    // no offset. With (640, 360) the first check would see a small shift away from the centre.
    const Vector2 centreCursor(639.5f, 359.5f);
    ExpectNear(Shooting::AimPoint(m_info, centreCursor, Vector2(0.0f, 0.0f), 0.0f), Centre());
    // Sway 0.7 per unit on both axes, kickback 4 units down at a full kick.
    ExpectNear(Shooting::AimPoint(m_info, centreCursor, Vector2(1.0f, -0.5f), 0.5f),
               Centre() + Vector3(0.0f, -0.35f - 2.0f, 0.7f));
    // The cursor at the top left edge moves the aim 5 units up and 5 across towards +z.
    ExpectNear(Shooting::AimPoint(m_info, Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f), 0.0f),
               Centre() + Vector3(0.0f, 5.0f, 5.0f));
    // Sensitivity 1 moves a small offset half as far as the default 2.
    const Vector2 nearCentre(639.5f + 6.395f, 359.5f);
    // The cursor is 6.395 / 639.5 = 0.01 of the way to the edge. Exponent 2 turns that into
    // 0.0199, and the reach of 5 units makes it about 0.0995 towards -z.
    const float steep = Shooting::AimPoint(m_info, nearCentre, Vector2(0.0f, 0.0f), 0.0f).z - Centre().z;
    // The default sensitivity has to be measured before this line, since both readings come from
    // the same settings object.
    m_info.sensitivity = 1.0f;
    const float linear = Shooting::AimPoint(m_info, nearCentre, Vector2(0.0f, 0.0f), 0.0f).z - Centre().z;
    EXPECT_NEAR(linear, -0.05f, 1e-4f);
    // The reach of 5 cancels out in the ratio, leaving 0.0199 / 0.01 = 1.99 rather than a full 2.
    EXPECT_NEAR(steep / linear, 1.99f, 1e-3f);

    // The eye lies 20 units behind the given position, on the side away from the disc: x goes from
    // 10 to 10 - 20 = -10 while height and z stay as they were.
    ExpectNear(Shooting::EyePosition(Vector3(10.0f, 5.0f, 2.0f), Centre(), 20.0f), Vector3(-10.0f, 5.0f, 2.0f));
}

TEST(ArmbrustschiessenPlaneTest, IntersectDiscPlane)
{
    const Vector3 normal(-1.0f, 0.0f, 0.0f);
    // The direction need not have unit length. In the "ahead" row the plane is 5 units away along
    // x and the direction covers 2 per step, so the parameter is 2.5 and the point is (-10 + 2 *
    // 2.5, 1, 2.5). Both parallel rows allow hits behind the origin, so only the parallel check
    // can be what refuses them.
    const struct
    {
        const char* what;
        Vector3 origin;
        Vector3 direction;
        bool allowBehind;
        bool hits;
        Vector3 point;
    } cases[] = {
        {"parallel", {-10.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 1.0f}, true, false, {}},
        {"parallel within 1e-6", {-10.0f, 0.0f, 0.0f}, {5e-7f, 1.0f, 0.0f}, true, false, {}},
        {"ahead", {-10.0f, 1.0f, 0.0f}, {2.0f, 0.0f, 1.0f}, false, true, {-5.0f, 1.0f, 2.5f}},
        {"behind, refused", {-10.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, false, false, {}},
        {"behind, allowed", {-10.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, true, true, {-5.0f, 0.0f, 0.0f}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        // Filled with a value that no row expects, so that a refused intersection can be seen to
        // leave the output untouched. HumanHitPoint's fallback to the previous point is tested
        // separately below.
        Vector3 out(7.0f, 7.0f, 7.0f);
        // The plane x = -5: normal . p = 5.
        EXPECT_EQ(Shooting::IntersectDiscPlane(normal, 5.0f, test.origin, test.direction, test.allowBehind, out),
                  test.hits);
        ExpectNear(out, test.hits ? test.point : Vector3(7.0f, 7.0f, 7.0f));
    }
}

TEST_F(ArmbrustschiessenShootingTest, TheComputerHitsItsDifficultysSquareInTheDiscPlane)
{
    // The offsets in the table are only right for a disc facing -x, so the normal is checked
    // first.
    ExpectNear(m_info.GetDiscNormal(), Vector3(-1.0f, 0.0f, 0.0f));
    // The half-side shrinks as the difficulty rises: 2 at difficulty 0, 0.8 at 1 and 0.5 at 2. In
    // the first row r1 = 0.5 gives 0.4 up and r2 = -1 gives 0.8 towards +z, about 0.894 from the
    // centre, which scores 6. The corner row is about 2.83 away, beyond the disc, so the weakest
    // computer can miss altogether.
    const struct
    {
        std::int32_t difficulty;
        float r1;
        float r2;
        Vector3 offset;
        std::int32_t points;
    } cases[] = {
        // Half-side 2 * 0.4 at difficulty 1: r1 moves up, r2 across towards -z.
        {1, 0.5f, -1.0f, {0.0f, 0.4f, 0.8f}, 6},
        {2, -1.0f, 0.0f, {0.0f, -0.5f, 0.0f}, 8},
        {0, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f}, 10},
        // A corner of the full square lies outside the outer ring.
        {0, -1.0f, -1.0f, {0.0f, -2.0f, 2.0f}, 0},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.difficulty << " " << test.r1 << " " << test.r2);
        const Vector3 hit = Shooting::ComputerHitPoint(m_info, test.difficulty, test.r1, test.r2);
        ExpectNear(hit, Centre() + test.offset);
        EXPECT_EQ(Shooting::ScoreHit(m_info, hit), test.points);
    }
}

TEST(ArmbrustschiessenPlaneTest, ADiscFacingUpStillGivesTheComputerAFiniteHitPoint)
{
    // Default (coincident) disc points: the normal is world up.
    ArmbrustschiessenMiniGameInfo info;
    info.UpdateDiscPlane();
    // The checks below mean nothing unless the normal really is parallel to world up, so a failure
    // here stops the test.
    ASSERT_EQ(info.GetDiscNormal(), Vector3(0.0f, 1.0f, 0.0f));
    // Crossing world up with this normal gives a zero vector, which has no direction to normalise.
    // The across axis therefore needs a substitute here, and +z is the one expected.
    ExpectNear(Shooting::AcrossAxis(info.GetDiscNormal()), Vector3(0.0f, 0.0f, 1.0f));
    const Vector3 hit = Shooting::ComputerHitPoint(info, 1, 0.5f, 0.5f);
    EXPECT_TRUE(std::isfinite(hit.x) && std::isfinite(hit.y) && std::isfinite(hit.z));
    // Difficulty 1 has a half-side of 0.8, so 0.5 moves the hit 0.4 along each axis of the disc.
    // Summing the absolute values checks the size without fixing the signs.
    EXPECT_NEAR(std::fabs(hit.x) + std::fabs(hit.z), 0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(hit.y, 0.0f);
}

TEST_F(ArmbrustschiessenShootingTest, AHumansRayThatMissesTheDiscKeepsThePreviousHitPoint)
{
    // The aim lies in the disc's own plane, so a ray from the eye through it meets the disc at the
    // aim point itself.
    const Vector3 aim = Centre() + Vector3(0.0f, 1.0f, -1.0f);
    const Vector3 previous = Centre() + Vector3(0.0f, -1.5f, 0.5f);
    ExpectNear(Shooting::HumanHitPoint(m_info, Vector3(-10.0f, 5.0f, 2.0f), aim, previous), aim);
    // Along the disc's face, and with the disc behind the eye.
    ExpectNear(Shooting::HumanHitPoint(m_info, Centre() + Vector3(0.0f, 0.0f, 5.0f), aim, previous), previous);
    // The eye at x = 10 looks towards x = 9 while the disc stands at x = 30, so the line meets the
    // plane only at a negative parameter. A human's shot must refuse that, or turning away would
    // still score.
    ExpectNear(Shooting::HumanHitPoint(m_info, Vector3(10.0f, 5.0f, 2.0f), Vector3(9.0f, 5.0f, 2.0f), previous), previous);
}

TEST_F(ArmbrustschiessenShootingTest, RingsAreScoredWithTheBulletHoleRadiusSubtractedFirst)
{
    // The figures fit a hole radius of 0.15, a bull's eye of radius 0.1 and nine equal rings out
    // to 2. At distance 1.0, 0.85 remains; 0.75 beyond the bull's eye, at about 0.211 a ring, is
    // three whole rings in, so 9 - 3 = 6. The bull's eye includes its edge at 0.25, while 2.15
    // already scores nothing.
    const struct
    {
        float distance;
        std::int32_t points;
    } cases[] = {{0.0f, 10}, {0.25f, 10}, {0.26f, 9}, {1.0f, 6}, {2.14f, 1}, {2.15f, 0}, {3.0f, 0}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.distance);
        EXPECT_EQ(Shooting::ScoreHit(m_info, Centre() + Vector3(0.0f, test.distance, 0.0f)), test.points);
    }
}

TEST_F(ArmbrustschiessenShootingTest, WithoutRoomForRingsOnlyTheBullsEyeScores)
{
    // At 0.1 the target is no larger than the bull's eye and at 0.05 it is smaller, so the ring
    // width would be zero or negative and must not be divided by. Less the hole's 0.15, 0.2 leaves
    // 0.05 and still scores 10, while 0.3 leaves 0.15 and scores 0.
    for (const float radius : {0.1f, 0.05f})
    {
        SCOPED_TRACE(radius);
        m_info.radiusOfTarget = radius;
        EXPECT_EQ(Shooting::ScoreHit(m_info, Centre() + Vector3(0.0f, 0.2f, 0.0f)), 10);
        EXPECT_EQ(Shooting::ScoreHit(m_info, Centre() + Vector3(0.0f, 0.3f, 0.0f)), 0);
    }
}

namespace
{
// A bolt matrix at the position whose -z axis points along +x, towards the disc.
Matrix4 ArmbrustBoltMatrixAt(const Vector3& position)
{
    // Column 1 keeps the identity's +y. With x mapped to +z and z to -x the three columns still
    // form a proper rotation, since +z crossed with +y is -x.
    Matrix4 matrix;
    matrix.SetColumn(0, Vector3(0.0f, 0.0f, 1.0f));
    matrix.SetColumn(2, Vector3(-1.0f, 0.0f, 0.0f));
    matrix.SetTranslation(position);
    return matrix;
}
} // namespace

TEST_F(ArmbrustschiessenShootingTest, ABoltHomesOnTheHitPointAndStopsItsLengthBeforeTheDisc)
{
    const Vector3& normal = m_info.GetDiscNormal();
    const float distance = m_info.GetDiscPlaneDistance();
    ArmbrustschiessenBolt bolt = Shooting::LaunchBolt(ArmbrustBoltMatrixAt(Vector3(-70.0f, 5.0f, 2.0f)));
    ExpectNear(bolt.position, Vector3(-70.0f, 5.0f, 2.0f));
    ExpectNear(bolt.velocity, Vector3(300.0f, 0.0f, 0.0f));
    // Launching sets only position and velocity; the world matrix stays at identity until the
    // first StepBolt.
    EXPECT_EQ(bolt.world, Matrix4());

    const Vector3 aimed = Centre() + Vector3(0.0f, 1.0f, -0.5f);
    Vector3 hit = aimed;
    std::int32_t frames = 1;
    // StepBolt takes the hit point by reference and may rewrite it, so the same variable is passed
    // in every frame. The bolt starts out flying straight along +x and has to turn to reach a
    // point 1 up and 0.5 aside.
    while (!Shooting::StepBolt(bolt, hit, normal, distance, 1.0f / 60.0f))
    {
        ++frames;
        ASSERT_LT(frames, 60) << "the bolt never arrived";
    }
    // 100 units at 300 per second, less the bolt's length.
    EXPECT_EQ(frames, 20);
    ExpectNear(hit, aimed, 0.05f);
    // The signed distance is positive on the shooter's side: at x = 28 it is -28 + 30 = 2, so the
    // bolt's origin stops one bolt length in front of the disc.
    EXPECT_NEAR(normal.Dot(bolt.position) - distance, 2.0f, 0.05f);
    EXPECT_NEAR(normal.Dot(hit) - distance, 0.0f, 1e-3f);
    EXPECT_EQ(bolt.world.GetTranslation(), bolt.position);
}

TEST_F(ArmbrustschiessenShootingTest, ABoltStartingWithinItsLengthOfTheDiscArrivesInItsFirstUpdate)
{
    ArmbrustschiessenBolt bolt = Shooting::LaunchBolt(ArmbrustBoltMatrixAt(Centre() - Vector3(1.5f, 0.0f, 0.0f)));
    Vector3 hit = Centre();
    EXPECT_TRUE(Shooting::StepBolt(bolt, hit, m_info.GetDiscNormal(), m_info.GetDiscPlaneDistance(), 1.0f / 60.0f));
    ExpectNear(hit, Centre());
    // The bolt began 1.5 units before the disc and ends 2 before it, so arriving places it at its
    // length from the plane even when that means moving it back.
    ExpectNear(bolt.position, Centre() - Vector3(2.0f, 0.0f, 0.0f));
}

TEST_F(ArmbrustschiessenShootingTest, BulletHolesAreFixedQuadsLiftedTowardsTheShooter)
{
    Vector3 corners[4];
    // Each corner lies 0.15 from the hit along y and z, and 0.01 along the normal, which turns x =
    // 30 into 29.99. Without that lift the quad would share the disc's plane and flicker against
    // it. The corners run around the edge, not in a zigzag, and the drawing order depends on that.
    Shooting::HoleCorners(Vector3(30.0f, 6.0f, 2.0f), m_info.GetDiscNormal(), corners);
    ExpectNear(corners[0], Vector3(29.99f, 5.85f, 2.15f));
    ExpectNear(corners[1], Vector3(29.99f, 5.85f, 1.85f));
    ExpectNear(corners[2], Vector3(29.99f, 6.15f, 1.85f));
    ExpectNear(corners[3], Vector3(29.99f, 6.15f, 2.15f));
}

TEST(ArmbrustschiessenWeaponTest, TheKickTurnsTheWeaponAboutItsPivot)
{
    const Vector3 camera(-40.0f, 6.0f, 1.0f);
    const Matrix4 resting = Shooting::FirstPersonWeaponMatrix(camera, 0.0f);
    const Matrix4 kicked = Shooting::FirstPersonWeaponMatrix(camera, 0.2f);
    ExpectNear(resting.GetTranslation(), camera);
    // The pivot is given in the weapon's own space, so it has to go through each matrix before the
    // two results can be compared.
    const Vector3 pivot(0.0f, -1.5f, 4.5f);
    ExpectNear(kicked.TransformPoint(pivot), resting.TransformPoint(pivot));
    // A turn about the weapon's own origin would leave the translation at the camera. The origin
    // has to swing while the pivot stays put.
    EXPECT_GT((kicked.GetTranslation() - camera).Length(), 0.1f);
    // The bolts sit at fixed offsets from bone 1.
    ExpectNear(Shooting::FirstPersonBoltMatrix(Matrix4(), Matrix4()).GetTranslation(), Vector3(0.0f, 0.0f, 2.3f));
    ExpectNear(Shooting::ThirdPersonBoltMatrix(Matrix4::Translation(Vector3(1.0f, 0.0f, 0.0f)), Matrix4())
                   .GetTranslation(),
               Vector3(1.0f, 0.8f, -3.5f));
}

TEST(ArmbrustschiessenCloseUpTest, ViewportsAreFoundInIntegerArithmetic)
{
    // The second row is not the first times 1.5: 874 * 1.5 is 1311 and 50 * 1.5 is 75, but 1312
    // and 74 are expected. Scaling one finished layout to another resolution would be a pixel off.
    const struct
    {
        std::uint32_t width;
        std::uint32_t height;
        std::uint32_t left;
        std::uint32_t right;
        std::uint32_t top;
        std::uint32_t size;
        std::uint32_t high;
    } cases[] = {{1280, 720, 104, 874, 50, 300, 300}, {1920, 1080, 156, 1312, 74, 450, 450}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.width);
        const Shooting::CloseUpViewports viewports = Shooting::MakeCloseUpViewports(test.width, test.height);
        for (const ViewPort* viewport : {&viewports.left, &viewports.right})
        {
            EXPECT_EQ(viewport->y, test.top);
            EXPECT_EQ(viewport->width, test.size);
            EXPECT_EQ(viewport->height, test.high);
        }
        EXPECT_EQ(viewports.left.x, test.left);
        EXPECT_EQ(viewports.right.x, test.right);
    }
}

TEST(ArmbrustschiessenCloseUpTest, TheSceneAndStateChooseWhatIsDrawn)
{
    // The braced flags fill DrawFlags in the order its members are declared, and all of them are
    // bools, so reordering the members would change what these rows mean without a compile error.
    // The scene picks which weapon is drawn and the state whether its bolt is, as NEW BOLT and
    // SHOT FIRED show.
    const struct
    {
        const char* scene;
        const char* state;
        Shooting::DrawFlags flags;
        bool closeUp;
    } cases[] = {
        {"SCENE_FIRST_PERSON_SHOOTING", "NEW BOLT", {false, true, true, false, false}, true},
        {"SCENE_FIRST_PERSON_SHOOTING", "SHOT FIRED", {false, true, false, false, false}, true},
        {"SCENE_THIRD_PERSON_SHOOTING", "LIFT WEAPON", {true, false, false, true, true}, true},
        {"SCENE_THIRD_PERSON_SHOOTING", "END BOLT", {true, false, false, true, false}, true},
        {"SCENE_TARGET", "NEW BOLT", {false, false, false, false, false}, false},
        {"SCENE_PLAYER_TURN", "NEW INNING", {true, false, false, true, false}, false},
        {"SCENE_PLAYER_REACTION", "END INNING", {true, false, false, true, false}, false},
        {"SCENE_CENTER", "END GAME", {true, false, false, false, false}, false},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.scene << " / " << test.state);
        const Shooting::DrawFlags flags = Shooting::FlagsFor(String(test.scene), String(test.state));
        EXPECT_EQ(flags.characters, test.flags.characters);
        EXPECT_EQ(flags.firstPersonWeapon, test.flags.firstPersonWeapon);
        EXPECT_EQ(flags.firstPersonBolt, test.flags.firstPersonBolt);
        EXPECT_EQ(flags.thirdPersonWeapon, test.flags.thirdPersonWeapon);
        EXPECT_EQ(flags.thirdPersonBolt, test.flags.thirdPersonBolt);
        // The close-up depends on the scene alone, so the state is not passed.
        EXPECT_EQ(Shooting::ShowsCloseUp(String(test.scene)), test.closeUp);
    }
}
