/*
 * Sends raw mouse motion through the input system and checks how gestures start, measure and end.
 * Move delivers one packet and runs a frame; the test then calls the gesture's Update, which reads
 * that frame's motion, so this order matters in each step. Swing and tilt turn motion into a
 * smoothed strength, while StrengthGesture uses a swing of its own to measure a stroke and then
 * plays a curve scaled by the result. The spline behind such curves is tested directly, without
 * input. Callbacks and events go into one Reports list, so their order can be compared.
 */
#include "foundation/core/ServiceSlot.h"
#include "input/InputController.h"
#include "input/devices/MouseInputPc.h"
#include "input/gestures/CatmullRomCurve.h"
#include "input/gestures/GestureServices.h"
#include "input/gestures/StrengthGesture.h"
#include "input/gestures/SwingGesture.h"
#include "input/gestures/TiltGesture.h"
#include "input/mappers/InputMapperDefault.h"
#include "platform/input/RawInput.h"
#include "platform/windows/Window.h"
#include "tests/input/InputTestEnvironment.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
constexpr float kGestureFrame = 1.0f / 50.0f;
// A frame time without rounding, so that the 0.1 s of measuring end after the fourth frame.
constexpr float kExactFrame = 1.0f / 32.0f;

// Keeps the order of everything a gesture reports.
struct Reports
{
    // The text is copied into a std::string, so an entry doesn't depend on the String passed in.
    void Event(const String& name) { entries.push_back(name.GetCString()); }
    void Started() { entries.push_back("start callback"); }
    void Ended() { entries.push_back("end callback"); }

    std::vector<std::string> entries;
};

class GestureTest : public InputTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the lines below already use the input singletons.
        InputTest::SetUp();
        ASSERT_TRUE(MouseInputPc::GetInstance()->RegisterWindow(&window));
        MouseInputPc::GetInstance()->BeginFrame(&window);
        InputController::GetInstance()->RegisterInputMapper("default", new InputMapperDefault());
    }

    // One frame in which the mouse moved by (x, y) raw units.
    void Move(std::int32_t x, std::int32_t y)
    {
        // A step of (0, 0) sends no packet at all, which gives a frame without motion rather than
        // a packet with zeros.
        if (x != 0 || y != 0)
            MouseInputPc::GetInstance()->OnWindowMessage(&window, WM_INPUT, 0, RawInputStandIn::MakeMousePacket(false, x, y));
        // The frame runs after the packet has arrived, so the motion belongs to this frame when
        // the gesture is updated.
        RunFrame(kGestureFrame);
    }

    void Watch(Gesture& gesture)
    {
        // The sink points at reports, a fixture member, which outlives the gestures declared
        // inside a test body.
        gesture.SetEventSink(Gesture::EventSink(&reports, &Reports::Event));
        gesture.SetStartEvent("SwingStart");
        gesture.SetEndEvent("SwingEnd");
    }

    Window window{640, 480};
    Reports reports;
};

// One frame of mouse motion and the gesture's expected state after it. The strength is a fraction
// of the gesture's speed limit, 300 for a swing and 150 for a tilt.
struct MotionStep
{
    std::int32_t x;
    std::int32_t y;
    bool active;
    float strength;
};
} // namespace

TEST_F(GestureTest, SwingStartsOnAFastStrokeAndEndsWhenTheMotionDrops)
{
    SwingGesture swing;
    Watch(swing);
    swing.SetStartCallback(SwingGesture::Callback(&reports, &Reports::Started));
    swing.SetEndCallback(SwingGesture::Callback(&reports, &Reports::Ended));
    swing.SetEnabled(true);

    // After the starting frame each sample is averaged with the speed before it: (0 + 50) / 2 =
    // 25, then (25 + 300) / 2 = 162.5 with the 600 cut to 300. The steps build on each other, so
    // their order can't be changed.
    const MotionStep steps[] = {
        {5, 5, false, 0.0f},            // length 7: too slow to start
        {6, 8, true, 0.0f},             // length 10 starts; no sample yet
        {30, 40, true, 25.0f / 300.0f}, // speed 50: halfway from 0
        {0, 600, true, 162.5f / 300.0f}, // limited to 300
        {2, 2, false, 162.5f / 300.0f}, // below 3 ends the swing, which keeps its strength
    };
    for (std::size_t index = 0; index < std::size(steps); ++index)
    {
        Move(steps[index].x, steps[index].y);
        swing.Update(kGestureFrame);
        EXPECT_EQ(swing.IsActive(), steps[index].active) << "step " << index;
        EXPECT_FLOAT_EQ(swing.GetStrength(), steps[index].strength) << "step " << index;
    }
    EXPECT_EQ(swing.GetDirection(), 1) << "y decided: 8 is larger than 6";
    // The callback comes before the event at both ends, and each is reported once although the
    // swing ran for several frames.
    EXPECT_THAT(reports.entries, ElementsAre("start callback", "SwingStart", "end callback", "SwingEnd"));
}

TEST_F(GestureTest, SwingDirectionIsTheSignOfTheLargerComponent)
{
    struct DirectionCase
    {
        std::int32_t x;
        std::int32_t y;
        std::int32_t direction;
    };
    // The first three rows let the larger component decide, whatever the sign of the other. In a
    // tie y decides: (-10, 10) gives 1, where x would give -1. Every row is at least 10 long,
    // enough to start a swing.
    const DirectionCase cases[] = {{-20, 5, -1}, {20, -5, 1}, {3, -12, -1}, {10, 10, 1}, {-10, 10, 1}};
    for (const DirectionCase& row : cases)
    {
        // A new swing for each row, so no direction or running state carries over from the row
        // before.
        SwingGesture swing;
        swing.SetEnabled(true);
        Move(row.x, row.y);
        swing.Update(kGestureFrame);
        ASSERT_TRUE(swing.IsActive()) << row.x << "," << row.y;
        EXPECT_EQ(swing.GetDirection(), row.direction) << row.x << "," << row.y;
    }
}

TEST_F(GestureTest, DisabledSwingIgnoresMotionAndDisablingEndsARunningSwing)
{
    SwingGesture swing;
    Watch(swing);
    Move(50, 0);
    swing.Update(kGestureFrame);
    EXPECT_FALSE(swing.IsActive()) << "swings start disabled";

    swing.SetEnabled(true);
    // No new Move is needed: no frame has run since, so the motion of 50 is still the current one.
    swing.Update(kGestureFrame);
    ASSERT_TRUE(swing.IsActive());
    // Disabling ends the swing at once and sends the end event, without waiting for an Update.
    swing.SetEnabled(false);
    EXPECT_FALSE(swing.IsActive());
    EXPECT_THAT(reports.entries, ElementsAre("SwingStart", "SwingEnd"));
}

TEST_F(GestureTest, TiltStartsOnlyToTheRightAndEndsWhenTheSidewaysMotionStops)
{
    TiltGesture tilt;
    tilt.SetEnabled(true);
    // Speeds are averaged as for a swing: (0 + 30) / 2 = 15, (15 + 150) / 2 = 82.5 and, after the
    // restart, (82.5 + 2) / 2 = 42.25. The two endings differ: a frame without motion keeps the
    // speed, while slow motion in two frames running clears it.
    const MotionStep steps[] = {
        {-40, 0, false, 0.0f},           // to the left: never starts
        {9, 0, false, 0.0f},             // too slow
        {12, 0, true, 0.0f},             // starts
        {-30, 0, true, 15.0f / 150.0f},  // sideways speed counts either way
        {400, 0, true, 82.5f / 150.0f},  // limited to 150
        {0, 0, false, 82.5f / 150.0f},   // no motion this frame ends it, keeping its speed
        {20, 0, true, 82.5f / 150.0f},   // starts again, from the speed it kept
        {2, 0, true, 42.25f / 150.0f},   // 20 last frame keeps it going
        {1, 0, false, 0.0f},             // both below 3: ends and forgets the speed
    };
    for (std::size_t index = 0; index < std::size(steps); ++index)
    {
        Move(steps[index].x, steps[index].y);
        tilt.Update(kGestureFrame);
        EXPECT_EQ(tilt.IsActive(), steps[index].active) << "step " << index;
        EXPECT_FLOAT_EQ(tilt.GetStrength(), steps[index].strength) << "step " << index;
    }
}

TEST_F(GestureTest, WeakStrokeMeasuresTheMinimumAndItsCurvePeaksAfterOneSecond)
{
    // Mode 0 is passed in, so the result doesn't depend on an installed controller mode. It gives
    // a gain of 23 and a measuring time of 0.1 s.
    StrengthGesture strength(0);
    Reports callbacks;
    strength.SetMeasuredCallback(StrengthGesture::Callback(&callbacks, &Reports::Started));
    strength.SetFinishedCallback(StrengthGesture::Callback(&callbacks, &Reports::Ended));
    strength.SetEventSink(Gesture::EventSink(&callbacks, &Reports::Event));
    strength.SetStartEvent("Measured");
    strength.SetEndEvent("Finished");
    strength.Start();

    // A stroke of speed 12 while measuring adds far less than 0.1.
    for (int frame = 0; frame < 4; ++frame)
    {
        // Checked before the frame's update: three frames make 0.094 s, so the fourth still begins
        // in the measuring state and ends it at 0.125 s.
        EXPECT_EQ(strength.GetState(), StrengthGesture::State::Measuring) << "frame " << frame;
        Move(12, 0);
        strength.Update(kExactFrame);
    }
    ASSERT_EQ(strength.GetState(), StrengthGesture::State::PlayingOut);
    // The frame that starts the swing adds nothing; the others reach 6/300, 9/300 and 10.5/300.
    // Their sum times 1/32 s times 23 is about 0.061, so the minimum takes its place.
    EXPECT_FLOAT_EQ(strength.GetMeasuredStrength(), StrengthGesture::MINIMUM_STRENGTH);
    EXPECT_FALSE(strength.GetSwing().IsEnabled()) << "the swing rests while the curve plays";
    EXPECT_TRUE(strength.IsActive());

    float peak = 0.0f;
    int peakFrame = 0;
    int frames = 0;
    // The frame limit keeps a curve that never finishes from hanging the test run.
    while (strength.IsActive() && frames < 1000)
    {
        strength.Update(kExactFrame);
        ++frames;
        if (strength.GetValue() > peak)
        {
            peak = strength.GetValue();
            peakFrame = frames;
        }
        // 32 frames of 1/32 s are one second, and at three curve points a second that is exactly
        // point 3.
        if (frames == 32)
        {
            EXPECT_FLOAT_EQ(strength.GetValue(), 0.1f) << "point 3 of the curve, one second in";
        }
    }
    // The spline swings a little past the point just before it.
    EXPECT_NEAR(peak, 0.1f, 0.005f);
    // Frames 28 to 32 lie between curve positions 2.625 and 3, the stretch just before point 3.
    EXPECT_GE(peakFrame, 28);
    EXPECT_LE(peakFrame, 32);
    // 4/3 s is 42.67 frames, so frame 43 is the first one past the end.
    EXPECT_EQ(frames, 43) << "the curve's last point comes after 4/3 s";
    EXPECT_EQ(strength.GetState(), StrengthGesture::State::Idle);
    EXPECT_EQ(strength.GetValue(), 0.0f);
    // The swing is switched on again, ready for the next measurement.
    EXPECT_TRUE(strength.GetSwing().IsEnabled());
    EXPECT_THAT(callbacks.entries, ElementsAre("start callback", "Measured", "end callback", "Finished"));
}

TEST_F(GestureTest, StrongStrokeMeasuresTheSwingStrengthTimesTheGain)
{
    StrengthGesture strength(0);
    strength.Start();
    // The first frame starts the swing; the next three reach 0.5, 0.75 and 0.875 of the speed limit.
    for (int frame = 0; frame < 4; ++frame)
    {
        Move(0, 300);
        strength.Update(kExactFrame);
    }
    // Strength times frame time is summed and multiplied by the gain: 2.125 / 32 x 23 is about
    // 1.53. The result may exceed 1; only the lower end is limited.
    EXPECT_FLOAT_EQ(strength.GetMeasuredStrength(), (0.5f + 0.75f + 0.875f) * kExactFrame * 23.0f);
    strength.Start();
    EXPECT_EQ(strength.GetState(), StrengthGesture::State::PlayingOut) << "Start waits for the idle state";
}

TEST_F(GestureTest, AGamesGainAndCurveRateScaleTheMeasureAndThePlayback)
{
    StrengthGesture strength(0);
    // Gain and rate are set before Start, so they apply to the whole measurement and playback.
    strength.SetGain(10.0f);
    strength.SetCurveRate(6.0f);
    strength.Start();
    for (int frame = 0; frame < 4; ++frame)
    {
        Move(0, 300);
        strength.Update(kExactFrame);
    }
    EXPECT_FLOAT_EQ(strength.GetMeasuredStrength(), (0.5f + 0.75f + 0.875f) * kExactFrame * 10.0f);
    ASSERT_EQ(strength.GetState(), StrengthGesture::State::PlayingOut);
    int frames = 0;
    while (strength.IsActive() && frames < 1000)
    {
        strength.Update(kExactFrame);
        ++frames;
    }
    // Twice the rate plays the four curve steps in 2/3 s.
    EXPECT_NEAR(frames, 22, 1);
}

TEST_F(GestureTest, ControllerModeSetsTheSwingThresholdsGainAndMeasuringTime)
{
    struct ModeCase
    {
        std::int32_t mode;
        std::int32_t startThreshold;
        std::int32_t continueThreshold;
        float gain;
        float measuringTime;
    };
    // Modes 3 and 4 share one set of values. Mode 0 and the unknown mode 5 both get the general
    // set with the shorter measuring time.
    const ModeCase cases[] = {
        {1, 100, 1, 12.0f, 0.2f}, {2, 5, 1, 6.5f, 0.2f}, {3, 10, 1, 6.0f, 0.2f},
        {4, 10, 1, 6.0f, 0.2f},   {0, 10, 3, 23.0f, 0.1f}, {5, 10, 3, 23.0f, 0.1f},
    };
    for (const ModeCase& row : cases)
    {
        // The constructor alone applies the mode, so the values can be read without calling Start.
        const StrengthGesture strength(row.mode);
        EXPECT_EQ(strength.GetSwing().GetStartThreshold(), row.startThreshold) << "mode " << row.mode;
        EXPECT_EQ(strength.GetSwing().GetContinueThreshold(), row.continueThreshold) << "mode " << row.mode;
        EXPECT_EQ(strength.GetGain(), row.gain) << "mode " << row.mode;
        EXPECT_EQ(strength.GetMeasuringTime(), row.measuringTime) << "mode " << row.mode;
    }
}

TEST_F(GestureTest, ANewStrengthGestureTakesTheInstalledControllerMode)
{
    struct ModeTwo final : GestureServices
    {
        std::int32_t GetControllerMode() const override { return 2; }
    } modeTwo;
    ServiceSlot<GestureServices>::Install(&modeTwo);
    const StrengthGesture tuned;
    // Emptying the slot before the checks shows that the gesture took its values when it was
    // built. It also keeps the slot from pointing at the local modeTwo after the test ends.
    ServiceSlot<GestureServices>::Install(nullptr);
    EXPECT_EQ(tuned.GetSwing().GetStartThreshold(), 5);
    EXPECT_EQ(tuned.GetGain(), 6.5f);
    EXPECT_EQ(tuned.GetMeasuringTime(), 0.2f);

    // With no service installed the values are those of mode 0.
    const StrengthGesture withoutFramework;
    EXPECT_EQ(withoutFramework.GetGain(), 23.0f);
    EXPECT_EQ(withoutFramework.GetMeasuringTime(), 0.1f);
}

TEST(CatmullRomCurveTest, SamplesBetweenPointsAndHoldsTheEnds)
{
    struct CurveCase
    {
        std::vector<float> points;
        float position;
        float value;
    };
    // Positions count points from 0, so 2.0 is the third point exactly, and a position before the
    // first point takes its value. Two points are joined by a straight line, 2 + 0.25 x 2 = 2.5; a
    // single point holds everywhere, and an empty list gives 0.
    const CurveCase cases[] = {
        {{0.0f, 0.5f, 0.8f, 1.0f, 0.0f}, -1.0f, 0.0f},
        {{0.0f, 0.5f, 0.8f, 1.0f, 0.0f}, 2.0f, 0.8f},
        {{0.0f, 0.5f, 0.8f, 1.0f, 0.0f}, 3.0f, 1.0f},
        {{0.0f, 0.5f, 0.8f, 1.0f, 0.0f}, 4.0f, 0.0f},
        // Between 1 and 2: P0 0, P1 0.5, P2 0.8, P3 1 at t 0.5.
        {{0.0f, 0.5f, 0.8f, 1.0f, 0.0f}, 1.5f, 0.5f * (1.0f + 0.8f * 0.5f + (-2.5f + 3.2f - 1.0f) * 0.25f + (1.5f - 2.4f + 1.0f) * 0.125f)},
        // Between 0 and 1 the first point stands in for the one before it.
        {{0.0f, 0.5f, 0.8f, 1.0f, 0.0f}, 0.5f, 0.5f * (0.0f + 0.5f * 0.5f + (2.0f - 0.8f) * 0.25f + (-1.5f + 0.8f) * 0.125f)},
        {{2.0f, 4.0f}, 0.25f, 2.5f},
        {{7.0f}, 0.5f, 7.0f},
        {{}, 0.5f, 0.0f},
    };
    for (const CurveCase& row : cases)
        EXPECT_NEAR(SampleCatmullRom(row.points, row.position), row.value, 1e-6f) << "position " << row.position;
}

TEST_F(GestureTest, ControllerAndPlayerTakeMinusOneAsTheFirst)
{
    // Each row holds the number passed in and the number read back: -1 is stored as 0, others stay
    // as they are.
    const std::int32_t cases[][2] = {{-1, 0}, {0, 0}, {3, 3}};
    for (const auto& row : cases)
    {
        SwingGesture swing;
        swing.SetController(row[0]);
        swing.SetPlayer(row[0]);
        EXPECT_EQ(swing.GetController(), row[1]) << row[0];
        EXPECT_EQ(swing.GetPlayer(), row[1]) << row[0];
    }
}
