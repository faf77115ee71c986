#include "gameflow/mainmenu/MenuCamera.h"

#include "scene/cameras/ZMKCamera.h"
#include "tests/scene/StartedSceneFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct FlightEnds
{
    void OnEnd() { ++count; }
    int count = 0;
};

using MenuCameraTest = StartedSceneFixture;
} // namespace

// Without camera files (and without a game camera) a flight has ended at once: the menu that waits for
// its end event gets it from the next update, once.
TEST_F(MenuCameraTest, AFlightWithoutAnimationEndsAtTheNextUpdate)
{
    ZMKCamera game("menu test camera");
    for (ZMKCamera* camera : {&game, static_cast<ZMKCamera*>(nullptr)})
    {
        SCOPED_TRACE(camera != nullptr ? "game camera" : "no camera");
        MenuCamera menuCamera(camera);
        menuCamera.SetName("stateCamera");
        menuCamera.SetControllerMode(UiCamera::MODE_ANIMATED);
        FlightEnds ends;
        menuCamera.AddEndEvent(UiCamera::EndEvent(&ends, &FlightEnds::OnEnd));
        menuCamera.PlayAnimation("[CP]/Cameras/missing.gr2", false);
        EXPECT_TRUE(menuCamera.IsFlying());
        EXPECT_EQ(ends.count, 0);
        menuCamera.Update(0.0f);
        menuCamera.Update(0.1f);
        EXPECT_EQ(ends.count, 1);
        EXPECT_FALSE(menuCamera.IsFlying());
        EXPECT_FLOAT_EQ(menuCamera.GetAnimationLength(), 0.0f);
    }
    EXPECT_EQ(std::string(game.GetName().GetCString()), "stateCamera");
    EXPECT_EQ(game.GetControllerMode(), ZMKCamera::MODE_ANIMATED);
}
