// The tire of the tire-rolling game over the sample data: its components, its state graph's names and
// parameters, its box and its placement.
#include "minigames/action/autoreifen/Tire.h"

#include "foundation/math/Matrix4.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Transform.h"
#include "tests/world/objects/CardPropFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Drives a Tire on its own, without the game around it. The first test walks one tire through its
// state graph, so each step depends on the state the step before it left: RollFor supplies the
// frames a transition needs and TireState reads where it ended. The second test checks the box and
// the placement setters and runs no frames.
constexpr float kTireFrame = 1.0f / 60.0f;

class TireTest : public CardPropFixture
{
protected:
    static std::string TireState(const Tire& tire)
    {
        return tire.Animation().GetStateMachine().GetCurrentState().GetName();
    }

    static void RollFor(Tire& tire, int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
            tire.Update(kTireFrame);
    }
};
} // namespace

TEST_F(TireTest, LoadsItsMeshGraphAndShadowAndAnswersByName)
{
    Tire tire;
    ASSERT_TRUE(tire.Mesh().IsLoaded());
    ASSERT_TRUE(tire.Animation().IsLoaded());
    EXPECT_TRUE(tire.Shadow().IsLoaded());
    EXPECT_STREQ(tire.GetName().GetCString(), "Tire");
    EXPECT_EQ(tire.GetComponentCount(), 4u);
    EXPECT_EQ(TireState(tire), "Stand");

    EXPECT_FALSE(tire.StartTransition("roll_to_tireTiltPath")) << "not offered by the current state";
    // Five frames (1/12 s) show that the refused request was not kept and played later.
    RollFor(tire, 5);
    EXPECT_EQ(TireState(tire), "Stand");
    ASSERT_TRUE(tire.StartTransition("stand_to_aim"));
    // Starting a transition only begins it; 20 frames, a third of a second, let it reach its
    // target before the name is read.
    RollFor(tire, 20);
    EXPECT_EQ(TireState(tire), "Aim");
    // Both names must be known: this call fails on the transition, the next one on the node, and
    // neither keeps the third from starting.
    EXPECT_FALSE(tire.PlayTransition("aim_to_rollWild", "Aim"));
    EXPECT_FALSE(tire.PlayTransition("aim_to_rollMedium", "NoSuchNode"));
    ASSERT_TRUE(tire.PlayTransition("aim_to_rollMedium", "Aim"));
    RollFor(tire, 20);
    EXPECT_EQ(TireState(tire), "Roll");
    EXPECT_TRUE(tire.SetSpeed(1.0f));
    EXPECT_TRUE(tire.SetStability(0.6f));
    ASSERT_TRUE(tire.StartTransition("roll_to_tireTiltPath"));
    RollFor(tire, 20);
    EXPECT_EQ(TireState(tire), "TiltPath");
    ASSERT_TRUE(tire.StartTransition("reset"));
    RollFor(tire, 20);
    EXPECT_EQ(TireState(tire), "Stand");
    // Forcing reaches Roll straight from Stand, where the walk above had to pass through Aim; an
    // unknown state is still refused.
    EXPECT_TRUE(tire.ForceState("Roll"));
    RollFor(tire, 20);
    EXPECT_EQ(TireState(tire), "Roll");
    EXPECT_FALSE(tire.ForceState("Flying"));
}

TEST_F(TireTest, ItsBoxAndPlacement)
{
    Tire tire;
    const AxisAlignedBox& bounds = tire.GetBounds();
    EXPECT_NEAR(bounds.GetMaximum().x - bounds.GetMinimum().x, 0.3f, 1e-5f);
    EXPECT_NEAR(bounds.GetMaximum().z - bounds.GetMinimum().z, 0.8f, 1e-5f);

    tire.SetPosition(Vector3(1.0f, 0.0f, -2.0f));
    EXPECT_EQ(tire.GetPosition(), Vector3(1.0f, 0.0f, -2.0f));
    const Quaternion turn = Quaternion::FromEulerAnglesYXZ(0.5f, 0.0f, 0.0f);
    tire.SetRotation(turn);
    EXPECT_EQ(tire.GetTransformation().GetTransform().GetRotation(), turn);
    Transform placed;
    placed.SetPosition(Vector3(4.0f, 0.0f, 1.0f));
    // The matrix replaces the position set above, and the result is compared within a tolerance.
    tire.SetTransform(placed.GetMatrix());
    EXPECT_NEAR((tire.GetPosition() - Vector3(4.0f, 0.0f, 1.0f)).Length(), 0.0f, 1e-5f);
}
