/*
 * Drives the camera controllers without a real input device or renderer. A scripted input answers
 * the free-fly controller's queries by action number, and a call to Update turns those answers
 * into speed, orientation and position. The look-at controller takes no input; it derives its
 * transform from an eye and a target.
 */
#include "render/cameras/FreeFlyController.h"
#include "render/cameras/LookAtCameraController.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
// Answers scripted values per action and remembers how it was asked.
class ScriptedInput
{
public:
    // Actions without a scripted value read as 0, so a test lists just the inputs it cares about.
    // Players and flags are collected in sets, which show whether a different one was ever asked
    // for.
    float GetValue(std::uint32_t action, std::int32_t player, std::int32_t flags)
    {
        players.insert(player);
        allFlags.insert(flags);
        const auto found = values.find(action);
        return found != values.end() ? found->second : 0.0f;
    }

    std::map<std::uint32_t, float> values;
    std::set<std::int32_t> players;
    std::set<std::int32_t> allFlags;
};

// Compares with a tolerance, since rotated vectors carry rounding errors that exact equality would
// reject.
void ExpectVector(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class FreeFlyControllerTest : public ::testing::Test
{
protected:
    // Must stay declared before the controller, which is built with a pointer to it: members are
    // constructed in this order and destroyed in reverse.
    ScriptedInput m_input;
    FreeFlyController m_controller{FreeFlyController::InputSource(&m_input, &ScriptedInput::GetValue)};
};
} // namespace

TEST_F(FreeFlyControllerTest, MovesByTheRelativeValueOrElseByTheRateOverTheFrameTime)
{
    // Relative: 10 x speed 200 x 0.005 = 10; rate: 0.5 x 200 x 0.1 = 10.
    m_input.values = {{FreeFlyController::ACTION_MOVE_FORWARD, 10.0f}, {FreeFlyController::ACTION_MOVE_FORWARD_RATE, 3.0f}};
    // Had the rate been used as well, its 3 would have added 3 x 200 x 0.1 = 60. The relative
    // value wins, and forward is towards -z.
    m_controller.Update(0.1f);
    EXPECT_EQ(m_controller.GetPosition(), Vector3(0.0f, 0.0f, -10.0f));

    m_input.values = {{FreeFlyController::ACTION_MOVE_FORWARD_RATE, 0.5f}};
    m_controller.Update(0.1f);
    EXPECT_EQ(m_controller.GetPosition(), Vector3(0.0f, 0.0f, -20.0f));

    // The signs differ by axis: a positive up value lowers y by 10, while a negative sideways
    // value lowers x by 10.
    m_input.values = {{FreeFlyController::ACTION_MOVE_UP, 10.0f}, {FreeFlyController::ACTION_MOVE_SIDEWAYS, -10.0f}};
    m_controller.Update(0.1f);
    EXPECT_EQ(m_controller.GetPosition(), Vector3(-10.0f, -10.0f, -20.0f));
    EXPECT_EQ(m_controller.GetTransform().GetPosition(), m_controller.GetPosition());

    // The sets have gathered the queries of the three updates above, so they hold for the relative
    // and the rate actions alike.
    EXPECT_EQ(m_input.players, std::set<std::int32_t>{-1});
    EXPECT_EQ(m_input.allFlags, std::set<std::int32_t>{0});
}

TEST_F(FreeFlyControllerTest, TurnsBeforeMovingSidewaysAlongItsOwnAxes)
{
    // Yaw rate: 2 x (pi / 2) x 0.5 = a quarter turn about +y, which takes +x to -z.
    m_input.values = {{FreeFlyController::ACTION_YAW_RATE, 1.5707964f}, {FreeFlyController::ACTION_MOVE_SIDEWAYS_RATE, 1.0f}};
    m_controller.Update(0.5f);
    ExpectVector(m_controller.GetOrientation().Rotate(Vector3::UnitX), {0.0f, 0.0f, -1.0f});
    // The step is 1 x 200 x 0.5 = 100 along the turned x axis. Moving before turning would have
    // ended at (100, 0, 0).
    ExpectVector(m_controller.GetPosition(), {0.0f, 0.0f, -100.0f});
    EXPECT_EQ(m_controller.GetTransform().GetRotation(), m_controller.GetOrientation());

    // A relative pitch of 100 is 0.5 radians about the camera's own x axis.
    m_input.values = {{FreeFlyController::ACTION_PITCH, 100.0f}};
    const Quaternion before = m_controller.GetOrientation();
    m_controller.Update(0.5f);
    // Multiplying on the right applies the pitch in the camera's own frame; on the left it would
    // turn about the world's x axis.
    const Quaternion expected = before * Quaternion(Vector3::UnitX, 0.5f);
    ExpectVector(m_controller.GetOrientation().Rotate(Vector3::UnitZ), expected.Rotate(Vector3::UnitZ));
}

TEST_F(FreeFlyControllerTest, SpeedChangesTwiceTheActionValueAndNeverGoesNegative)
{
    // 200 + 2 x 10 = 220. The frame time of 0.1 plays no part in it. The next change would give
    // 220 - 300 = -80, so the speed stops at the minimum.
    m_input.values = {{FreeFlyController::ACTION_SPEED_CHANGE, 10.0f}};
    m_controller.Update(0.1f);
    EXPECT_EQ(m_controller.GetSpeed(), 220.0f);

    m_input.values = {{FreeFlyController::ACTION_SPEED_CHANGE, -150.0f}};
    m_controller.Update(0.1f);
    EXPECT_EQ(m_controller.GetSpeed(), FreeFlyController::MinimumSpeed);
}

// The target lies 10 units along +x from the eye, so the camera's z axis must map to +x. With y
// kept upright, a right-handed frame leaves -z for its x axis.
TEST(LookAtCameraController, LooksFromTheEyeTowardsTheTargetUprightAboutY)
{
    LookAtCameraController controller;
    controller.SetEye({1.0f, 2.0f, 3.0f});
    controller.SetTarget({11.0f, 2.0f, 3.0f});
    controller.Update(0.0f);
    const Quaternion& rotation = controller.GetTransform().GetRotation();
    ExpectVector(rotation.Rotate(Vector3::UnitZ), {1.0f, 0.0f, 0.0f});
    ExpectVector(rotation.Rotate(Vector3::UnitY), {0.0f, 1.0f, 0.0f});
    ExpectVector(rotation.Rotate(Vector3::UnitX), {0.0f, 0.0f, -1.0f});
    EXPECT_EQ(controller.GetTransform().GetPosition(), Vector3(1.0f, 2.0f, 3.0f));
}
