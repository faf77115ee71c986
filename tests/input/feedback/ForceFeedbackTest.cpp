/*
 * Drives a ForceFeedback object with fixed frame times and checks which rumbles play and which
 * motors run. The fixture loads the configurations before a test and releases them afterwards, so
 * "Default" is there from the start and added configurations must be made by the test itself.
 * Rumbles are started by configuration name and player, Update moves their time on, and IsPlaying
 * and IsMotorOn are read back. The two can differ: a rumble still plays during its rest, when its
 * motor is off.
 */
#include "input/feedback/ForceFeedback.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
// Hundredths of a second keep the frame times away from the 0.07 s boundaries.
constexpr float kFeedbackFrame = 0.01f;

class ForceFeedbackTest : public ::testing::Test
{
protected:
    void SetUp() override { feedback.LoadConfigs(); }
    void TearDown() override { feedback.ReleaseConfigs(); }

    ForceFeedback feedback;
};
} // namespace

TEST_F(ForceFeedbackTest, DefaultRumblesForSevenHundredthsThenRestsUntilItEnds)
{
    feedback.StartDefault(2);
    // Frame n (1-based) ends at n hundredths of a second.
    for (int frame = 1; frame <= 20; ++frame)
    {
        feedback.Update(kFeedbackFrame);
        // On for the first 0.07 s of the cycle, off for the second 0.07 s: frame 6 ends at 0.06 s
        // with the motor on, frame 8 at 0.08 s with it off.
        const bool expectedOn = frame <= 6;
        if (frame != 7) // 0.07 s itself lies on the boundary
        {
            EXPECT_EQ(feedback.IsMotorOn(2), expectedOn) << "frame " << frame;
        }
        // A rumble for player 2 must leave the other players' motors alone.
        EXPECT_FALSE(feedback.IsMotorOn(1));
        // The phase wraps after 0.14 s in frame 15 (no motor that frame), and the rumble is freed in the
        // next frame.
        EXPECT_EQ(feedback.IsPlaying("Default", 2), frame < 16) << "frame " << frame;
    }
}

TEST_F(ForceFeedbackTest, StartingAgainRestartsTheSameSlotAndStartIfIdleDoesNot)
{
    // AddConfig returns a reference into the table, so the timing can be changed in place before
    // the first Start.
    RumbleConfig& pulse = feedback.AddConfig("Pulse");
    pulse.duration = 0.05f;
    EXPECT_EQ(pulse.onTime, 0.1f) << "new configurations start with the default timing";
    EXPECT_EQ(pulse.cycleLimit, 0.3f);

    feedback.Start("Pulse", 0, false);
    // Four frames make 0.04 s, just short of the 0.05 s duration, so the rumble is still playing
    // at the next call.
    for (int frame = 0; frame < 4; ++frame)
        feedback.Update(kFeedbackFrame);
    // The elapsed time stays at 0.04 s here, and the two updates below take it to 0.06 s, past the
    // end.
    feedback.StartIfIdle("Pulse", 0, false);
    feedback.Update(kFeedbackFrame);
    feedback.Update(kFeedbackFrame);
    EXPECT_FALSE(feedback.IsPlaying("Pulse", 0)) << "StartIfIdle did not restart it; it ended after 0.05 s";

    feedback.Start("Pulse", 0, false);
    for (int frame = 0; frame < 4; ++frame)
        feedback.Update(kFeedbackFrame);
    // Restarted at 0.04 s, the rumble has only 0.02 s behind it after two more frames; without the
    // restart it would have 0.06 s and be over.
    feedback.Start("Pulse", 0, false);
    feedback.Update(kFeedbackFrame);
    feedback.Update(kFeedbackFrame);
    EXPECT_TRUE(feedback.IsPlaying("Pulse", 0)) << "Start restarted its elapsed time";
}

TEST_F(ForceFeedbackTest, LoopingRumblesGoOnUntilStopped)
{
    feedback.Start("Default", 1, true);
    // One second in all, about seven times the 0.14 s after which the same configuration ends when
    // it doesn't loop.
    for (int frame = 0; frame < 100; ++frame)
        feedback.Update(kFeedbackFrame);
    EXPECT_TRUE(feedback.IsPlaying("Default", 1));

    feedback.Stop("Default", 1);
    feedback.Update(kFeedbackFrame);
    EXPECT_FALSE(feedback.IsPlaying("Default", 1));
    EXPECT_FALSE(feedback.IsMotorOn(1));
}

TEST_F(ForceFeedbackTest, UnknownNamesFullTablesAndBadPlayersAreReportedAndChangeNothing)
{
    // The log must be capturing before the first refused call, because the list below is compared
    // entry by entry.
    CapturedLog log;
    feedback.Start("Thunder", 0, false);
    // Players run from 0 to 3, so 4 and -1 are the nearest values outside the range on either
    // side.
    feedback.Start("Default", 4, false);
    feedback.Start("Default", -1, false);
    feedback.Update(kFeedbackFrame);
    for (std::int32_t player = 0; player < ForceFeedback::PLAYER_COUNT; ++player)
        EXPECT_FALSE(feedback.IsMotorOn(player));
    EXPECT_FALSE(feedback.IsMotorOn(4));

    // Three more configurations give sixteen pairs of configuration and player; ten fit.
    feedback.AddConfig("A");
    feedback.AddConfig("B");
    feedback.AddConfig("C");
    const char* names[] = {"Default", "A", "B", "C"};
    // The quotient picks the name and the remainder the player: rumble 9 is "B" for player 1, the
    // tenth and last that fits.
    for (int rumble = 0; rumble < 11; ++rumble)
        feedback.Start(names[rumble / 4], rumble % 4, true);
    EXPECT_TRUE(feedback.IsPlaying("B", 1));
    EXPECT_FALSE(feedback.IsPlaying("C", 2)) << "the eleventh rumble did not start";
    // The match is exact, so it also shows that the ten rumbles that fitted reported nothing.
    EXPECT_THAT(log.Messages(), ElementsAre("RumbleConfig 'Thunder' not found!\n", "RumbleConfig 'Default': no player 4!\n",
                                            "RumbleConfig 'Default': no player -1!\n", "RumbleConfig buffer is full!!\n"));

    feedback.StopAll();
    feedback.Start("C", 2, false);
    EXPECT_TRUE(feedback.IsPlaying("C", 2)) << "StopAll freed every slot";
}

TEST_F(ForceFeedbackTest, MotorsSwitchOnlyWhileOutputIsAllowedAndThePlayerIsEnabled)
{
    feedback.SetRumbleEnabled(0, false);
    feedback.StartDefault(0);
    // Player 3 stays enabled and serves as the comparison for the disabled player 0.
    feedback.StartDefault(3);
    feedback.Update(kFeedbackFrame);
    EXPECT_FALSE(feedback.IsMotorOn(0));
    EXPECT_TRUE(feedback.IsMotorOn(3));

    feedback.Suspend();
    feedback.SetOutputAllowed(true);
    EXPECT_FALSE(feedback.IsOutputAllowed()) << "refused while suspended";
    // Output is off at this point, so the request to switch the motor is dropped rather than kept
    // for later.
    feedback.SetMotor(3, false);
    EXPECT_TRUE(feedback.IsMotorOn(3));
    feedback.Update(kFeedbackFrame);
    EXPECT_TRUE(feedback.IsOutputAllowed()) << "the update resumes output";

    feedback.SetOutputAllowed(false);
    // These frames bring the rumble to about 0.12 s, well into its rest, where the motor would be
    // off if output were allowed.
    for (int frame = 0; frame < 10; ++frame)
        feedback.Update(kFeedbackFrame);
    EXPECT_TRUE(feedback.IsMotorOn(3)) << "the motor keeps its last state while output is off";
}

TEST_F(ForceFeedbackTest, TestSelectedPlaysTheSelectedConfigurationForPlayerZero)
{
    feedback.AddConfig("Long").duration = 1.0f;
    // "Default" has index 0, so the first added configuration has index 1.
    feedback.SetSelectedConfig(1);
    feedback.TestSelected();
    EXPECT_TRUE(feedback.IsPlaying("Long", 0));
    // An index beyond the table must be harmless when TestSelected uses it.
    feedback.SetSelectedConfig(7);
    feedback.TestSelected();
    // Releasing while "Long" still plays must end it too, and the Update below runs with no
    // configurations left. TearDown releases once more, so a second release has to be harmless.
    feedback.ReleaseConfigs();
    EXPECT_FALSE(feedback.IsPlaying("Long", 0));
    feedback.Update(kFeedbackFrame);
    EXPECT_FALSE(feedback.IsMotorOn(0));
}
