// The counting device of the button-mashing game over the sample data: its mesh and state graph from the
// platform folder, the transitions, parameters and button events the game sends, its placement from a
// matrix, and hiding that stops the drawing but not the graph.
#include "minigames/action/knoepfchendruecken/ButtonCounter.h"

#include "foundation/math/Matrix4.h"
#include "foundation/math/Transform.h"
#include "tests/world/objects/CardPropFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// Drives a ButtonCounter through the calls a game makes on it, using sample data found through the
// "[PFP]" shortcut that the fixture holds for the length of each test. Transitions, parameters and
// events go in by name and answer with a bool whether they were accepted. The resulting state is
// read back from the animation's state machine, after stepping Update by a fixed sixtieth of a
// second. The bool and the state are checked separately, because an accepted request still needs
// frames to arrive.
constexpr float kCounterFrame = 1.0f / 60.0f;

class ButtonCounterTest : public CardPropFixture
{
protected:
    // The shortcut has to exist before a device is constructed, since the tests expect mesh and
    // animation to be loaded right after construction. The devices are locals of the test bodies,
    // so they are gone before the destructor removes it.
    ButtonCounterTest() { FileSystem::GetInstance()->AddShortcut("[PFP]", SampleDataPath("/DvdPc/Pc").c_str()); }
    ~ButtonCounterTest() override { FileSystem::GetInstance()->RemoveShortcut("[PFP]"); }

    static std::string CurrentState(const ButtonCounter& device)
    {
        return device.Animation().GetStateMachine().GetCurrentState().GetName();
    }

    // Twenty frames are a third of a second, which is enough for the started transitions to reach
    // their target state.
    static void Run(ButtonCounter& device, int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
            device.Update(kCounterFrame);
    }
};
} // namespace

TEST_F(ButtonCounterTest, FollowsTheGamesTransitionsAndItsButtonEvents)
{
    ButtonCounter device;
    ASSERT_TRUE(device.Mesh().IsLoaded());
    ASSERT_TRUE(device.Animation().IsLoaded());
    EXPECT_STREQ(device.GetName().GetCString(), "ButtonCounter");
    EXPECT_FALSE(device.Animation().IsMirrored());
    EXPECT_EQ(CurrentState(device), "stand");

    // Refused here while "stand" is current, the same name is accepted further down once "ready"
    // is reached, so the answer depends on the state and not just on the name.
    EXPECT_FALSE(device.StartTransition("ready_to_pressCounter")) << "not a transition of the current state";
    EXPECT_FALSE(device.StartTransition("no_such_transition"));
    ASSERT_TRUE(device.StartTransition("stand_to_ready"));
    Run(device, 20);
    EXPECT_EQ(CurrentState(device), "ready");
    ASSERT_TRUE(device.StartTransition("ready_to_pressCounter"));
    Run(device, 20);
    EXPECT_EQ(CurrentState(device), "pressCounter_up");

    for (const char* parameter : {"chooseBodyMovement", "chooseHandMovement"})
        EXPECT_TRUE(device.SetStateParameter("Parameters", parameter, 0.5f)) << parameter;
    EXPECT_FALSE(device.SetStateParameter("Parameters", "chooseFeetMovement", 0.5f));

    // The events reach the node "ButtonClick", whose transitions move the button.
    ASSERT_TRUE(device.FireButtonEvent("pressButton"));
    // Two frames, about 0.03 s, are enough after a button event, against the twenty given to a
    // started transition.
    Run(device, 2);
    EXPECT_EQ(CurrentState(device), "pressCounter_down");
    ASSERT_TRUE(device.FireButtonEvent("releaseButton"));
    Run(device, 2);
    EXPECT_EQ(CurrentState(device), "pressCounter_up");
    EXPECT_FALSE(device.FireButtonEvent("holdButton"));

    ASSERT_TRUE(device.StartTransition("idle_to_success"));
    Run(device, 20);
    EXPECT_EQ(CurrentState(device), "success");
}

TEST_F(ButtonCounterTest, StandsWhereTheMatrixPutsItAndKeepsAnimatingWhileHidden)
{
    ButtonCounter device;
    Transform placed;
    placed.SetPosition(Vector3(2.0f, 0.0f, -3.0f));
    placed.SetRotation(Quaternion::FromEulerAnglesYXZ(1.0f, 0.0f, 0.0f));
    device.SetTransform(placed.GetMatrix());
    const Vector3& position = device.GetTransformation().GetTransform().GetPosition();
    EXPECT_NEAR(position.x, 2.0f, 1e-5f);
    EXPECT_NEAR(position.z, -3.0f, 1e-5f);
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::fabs(device.GetTransformation().GetTransform().GetRotation().Dot(placed.GetRotation())), 1.0f, 1e-5f);

    device.Update(kCounterFrame);
    EXPECT_EQ(device.Mesh().GetWorldMatrix(), placed.GetMatrix());
    EXPECT_TRUE(device.Mesh().IsVisible());

    device.SetVisible(false);
    // Started only after hiding, so the whole way from "stand" to "ready" is covered while
    // invisible.
    ASSERT_TRUE(device.StartTransition("stand_to_ready"));
    Run(device, 20);
    EXPECT_EQ(CurrentState(device), "ready") << "the graph runs on while hidden";
    EXPECT_FALSE(device.Mesh().IsVisible());
}
