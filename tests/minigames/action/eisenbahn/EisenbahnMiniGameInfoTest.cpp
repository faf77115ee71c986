// The toy railway's settings: the declared fields in order with their hints, the marble run's control
// points following their count (read, lowered, raised, bounded), drags marking the settings changed,
// and speeds that would divide the timing by zero.
#include "minigames/action/eisenbahn/EisenbahnMiniGameInfo.h"

#include "data/files/File.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/data/serialization/RecordingSerializer.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Wraps the given XML text in the root and the "MiniGameInfo" section, writes it to a file and
// reads that file into info. The text goes in as it stands, so callers supply well-formed
// elements. info is not reset first: a second call on the same object shows what a reload does to
// settings already held, which the tests below rely on.
void EisenbahnRead(const TemporaryFolder& folder, const std::string& settings, EisenbahnMiniGameInfo& info)
{
    folder.WriteFile("Settings.xml", "<Root><Section id=\"MiniGameInfo\">" + settings + "</Section></Root>");
    File file(String((folder / "Settings.xml").c_str()), 1);
    XmlSerializerToObject reader(file, 0);
    SerializeObject(reader, info);
}

// The marble-run group with a count and points 1..n at (i, 2i, 3i).
std::string EisenbahnSpline(std::uint32_t count, std::uint32_t points)
{
    // The count and the number of points written are independent, so EisenbahnSpline(4, 0) gives a
    // count with no positions. Both section ids have to match the groups the settings declare, or
    // the reader would not find the count.
    std::string text = "<Section id=\"Programmer Settings\"><Section id=\"Marble Run Spline\"><UInt32 id=\"Number of Control Points\" val=\"" +
                       std::to_string(count) + "\"/>";
    // Numbering starts at 1 as in the field names: i = 2 writes "Control Point 2" at x 2, y 4, z
    // 6.
    for (std::uint32_t i = 1; i <= points; ++i)
        text += "<Vector3 id=\"Control Point " + std::to_string(i) + "\" x=\"" + std::to_string(i) + "\" y=\"" + std::to_string(2 * i) +
                "\" z=\"" + std::to_string(3 * i) + "\"/>";
    return text + "</Section></Section>";
}
} // namespace

TEST(EisenbahnMiniGameInfoTest, IsCreatedByItsGameNameAndDeclaresItsFieldsInOrder)
{
    // The cast yields null both when the name creates nothing and when it creates another type, so
    // one check covers both.
    std::unique_ptr<MiniGameInfo> created(CreateMiniGameInfo("EisenbahnMiniGame"));
    EXPECT_NE(dynamic_cast<EisenbahnMiniGameInfo*>(created.get()), nullptr);

    EisenbahnMiniGameInfo info;
    RecordingSerializer recording;
    info.Serialize(recording);
    const std::string spanTip =
        "hint Tooltip=The ball will hit the train if the train is in between min/maxTrackTimeForHit (does not mean that it also hits a wagon).";
    // Hints come before the field they describe, and the numeric ones are recorded with six
    // decimals even for the U32 chances. With a count of 0 no control point follows it, so the two
    // "End" entries close the spline group and then the programmer settings.
    const std::vector<std::string> expected = {
        "hint Min=0.010000", "hint Max=0.500000",
        "hint Tooltip=Slowest possible train speed (train speed is chosen randomly at the beginning of the game)",
        "F32 Min. Train Speed=0.050000",
        "hint Min=0.010000", "hint Max=0.500000",
        "hint Tooltip=Fastest possible train speed (train speed is chosen randomly at the beginning of the game)",
        "F32 Max. Train Speed=0.200000",
        "hint Tooltip=This train speed is used in editor mode. You can use this to find good values for minTrainSpeed and maxTrainSpeed.",
        "F32 Editor Mode Train Speed=0.100000",
        "hint Min=0.010000", "hint Max=0.500000", "hint Tooltip=Speed of the ball rolling down the contraption",
        "F32 Ball Rolling Speed=0.100000",
        "hint Min=0.000000", "hint Max=100.000000", "hint Tooltip=The chance that the AI hits an empty wagon in easy mode in percent",
        "U32 AI Chance of Success Easy=25",
        "hint Min=0.000000", "hint Max=100.000000", "hint Tooltip=The chance that the AI hits an empty wagon in medium mode in percent",
        "U32 AI Chance of Success Medium=50",
        "hint Min=0.000000", "hint Max=100.000000", "hint Tooltip=The chance that the AI hits an empty wagon in hard mode in percent",
        "U32 AI Chance of Success Hard=75",
        "hint Min=0.000000", "hint Max=100.000000",
        "hint Tooltip=The chance that the AI hits an non-empty wagon in case of failure in percent",
        "U32 AI Chance of Hitting Non-Empty Wagon=40",
        "hint Tooltip=Please do not change unless you know what you are doing!", "Begin Programmer Settings",
        "hint Tooltip=The center of the track", "Vector3 Track Center=",
        "hint Tooltip=Width of the track", "F32 Track Width=200.000000",
        "hint Tooltip=Height of the track", "F32 Track Height=150.000000",
        "hint Tooltip=The radius of the track", "F32 Track Corner Radius=20.000000",
        "hint Tooltip=Basically half the width of a wagon in track time", "F32 Hit Tolerance=0.013500",
        "hint Tooltip=Add this to the track time of the engine to get the position of the first wagon", "F32 Engine-Wagon Offset=0.031000",
        "hint Tooltip=Add this to the track time of the previous wagon to get the position of the current wagon",
        "F32 Wagon-Wagon Offset=0.037000",
        spanTip, "F32 Min. Track Time for Hit=0.428000",
        spanTip, "F32 Max. Track Time for Hit=0.558000",
        "hint Tooltip=The world space y-coordinate of the top of the train. If the rolling ball falls below this value, it will drop "
        "straight down instead of following the trajectory.",
        "F32 y-Coordinate of Train Top=3.600000",
        "Begin Marble Run Spline",
        "hint Tooltip=Number of control points", "U32 Number of Control Points=0",
        "End", "End",
    };
    const std::vector<std::string> declared = recording.Declarations();
    // The inherited fields are declared first, and this entry is the last of them. The match
    // includes the value, so a different default for it would also stop the test here.
    const auto baseEnd = std::find(declared.begin(), declared.end(), "F32 Tie Breaker Display Time=2.000000");
    // Without this stop, a failed search would make baseEnd + 1 run past the end of the vector.
    ASSERT_NE(baseEnd, declared.end());
    EXPECT_EQ(std::vector<std::string>(baseEnd + 1, declared.end()), expected);
}

// One info object goes through four reads, so the state left by one step is the starting point of
// the next.
TEST(EisenbahnMiniGameInfoTest, ControlPointsFollowTheirCount)
{
    TemporaryFolder folder;
    EisenbahnMiniGameInfo info;
    EisenbahnRead(folder, EisenbahnSpline(5, 5), info);
    ASSERT_EQ(info.GetControlPointCount(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
    {
        // Indexes count from 0 and labels from 1: index 0 is "Control Point 1" at (1, 2, 3). Small
        // whole numbers are exact as floats, so the positions can be compared for equality.
        const DraggablePosition& point = info.GetControlPoint(i);
        const float n = static_cast<float>(i + 1);
        EXPECT_EQ(point.GetLabel(), String(("Control Point " + std::to_string(i + 1)).c_str()));
        EXPECT_EQ(point.GetGroup(), String("Programmer Settings/Marble Run Spline"));
        EXPECT_EQ(point.GetPosition(), Vector3(n, 2.0f * n, 3.0f * n));
    }

    // Lowered to 3 (the editor writes the count alone): the first three stay where they were.
    const DraggablePosition* third = &info.GetControlPoint(2);
    EisenbahnRead(folder, EisenbahnSpline(3, 0), info);
    ASSERT_EQ(info.GetControlPointCount(), 3u);
    // Comparing addresses shows that lowering the count keeps the surviving point object itself,
    // so a reference held to it stays good.
    EXPECT_EQ(&info.GetControlPoint(2), third);
    EXPECT_EQ(info.GetControlPoint(2).GetPosition(), Vector3(3.0f, 6.0f, 9.0f));

    // Raised to 4: the new point starts at the third's position.
    EisenbahnRead(folder, EisenbahnSpline(4, 0), info);
    ASSERT_EQ(info.GetControlPointCount(), 4u);
    EXPECT_EQ(info.GetControlPoint(3).GetLabel(), String("Control Point 4"));
    // The fourth point stood at (4, 8, 12) before the count was lowered. Getting (3, 6, 9) shows
    // that its old position is not brought back.
    EXPECT_EQ(info.GetControlPoint(3).GetPosition(), Vector3(3.0f, 6.0f, 9.0f));

    // A count beyond the bound makes no more points than the bound.
    CapturedLog log;
    // 4000000000 still fits an unsigned 32-bit count, so the bound has to come from the settings
    // and not from the number's type.
    EisenbahnRead(folder, EisenbahnSpline(4000000000u, 0), info);
    EXPECT_EQ(info.GetControlPointCount(), EisenbahnMiniGameInfo::MAX_CONTROL_POINTS);
    // The message names the count asked for, not the bound applied.
    EXPECT_TRUE(log.Contains("4000000000 control points"));
}

TEST(EisenbahnMiniGameInfoTest, ADragMarksTheSettingsChangedOnce)
{
    TemporaryFolder folder;
    EisenbahnMiniGameInfo info;
    EisenbahnRead(folder, EisenbahnSpline(3, 3), info);
    // Refreshing once after the load and then clearing the flag gives a known start, so whatever
    // the load itself marked cannot affect the checks below.
    info.EditorRefresh();
    info.SetChanged(false);

    info.EditorRefresh();
    EXPECT_FALSE(info.IsChanged());
    info.GetControlPoint(1).SetPosition(Vector3(7.0f, 7.0f, 7.0f));
    // Two points move before a single refresh. If the refresh stopped at the first moved point,
    // the second would turn up at the next refresh and set the flag again.
    info.GetControlPoint(2).SetPosition(Vector3(8.0f, 8.0f, 8.0f));
    info.EditorRefresh();
    EXPECT_TRUE(info.IsChanged());
    info.SetChanged(false);
    // The points still lie where they were dragged, so the flag stays clear only if the previous
    // refresh took the new positions as its basis for comparison.
    info.EditorRefresh();
    EXPECT_FALSE(info.IsChanged());
}

TEST(EisenbahnMiniGameInfoTest, SpeedsNotAboveZeroTakeTheirDefaults)
{
    TemporaryFolder folder;
    EisenbahnMiniGameInfo info;
    CapturedLog log;
    // Zero and a negative speed are both covered, as either has to be replaced by the default.
    EisenbahnRead(folder,
                  "<Float id=\"Min. Train Speed\" val=\"0\"/><Float id=\"Max. Train Speed\" val=\"-1\"/>"
                  "<Float id=\"Ball Rolling Speed\" val=\"0\"/>",
                  info);
    EXPECT_EQ(info.minTrainSpeed, EisenbahnMiniGameInfo::DEFAULT_MIN_TRAIN_SPEED);
    EXPECT_EQ(info.maxTrainSpeed, EisenbahnMiniGameInfo::DEFAULT_MAX_TRAIN_SPEED);
    EXPECT_EQ(info.ballRollingSpeed, EisenbahnMiniGameInfo::DEFAULT_BALL_ROLLING_SPEED);
    EXPECT_TRUE(log.Contains("Ball Rolling Speed"));

    // These values are the two ends of the hinted range, 0.01 to 0.5, and are kept exactly as
    // read. They also replace the defaults put in by the first read.
    EisenbahnRead(folder, "<Float id=\"Min. Train Speed\" val=\"0.01\"/><Float id=\"Ball Rolling Speed\" val=\"0.5\"/>", info);
    EXPECT_EQ(info.minTrainSpeed, 0.01f);
    EXPECT_EQ(info.ballRollingSpeed, 0.5f);
}
