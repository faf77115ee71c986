/*
 * Passes the railway game's settings through a serializer, so one routine serves both reading and
 * writing, and keeps the marble run's list of draggable points in step with a stored count. Simple
 * values go through first, then the track geometry and the points inside two nested sections.
 * After a read, the speeds that the timing divides by are checked and replaced if unusable.
 * Between serializations, the editor refresh gathers drags of the points into the object's changed
 * flag.
 */
#include "minigames/action/eisenbahn/EisenbahnMiniGameInfo.h"

#include "data/serialization/Factory.h"
#include "data/serialization/HintPassing.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/String.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/ToolTipValue.h"

FACTORY_REGISTER(MiniGameInfo, EisenbahnMiniGameInfo);

namespace
{
constexpr const char* kEisenbahnGroup = "Programmer Settings";
constexpr const char* kEisenbahnSplineGroup = "Marble Run Spline";
// The path joins the two section names above with a slash; it has to match the nesting opened in
// Serialize, so rename them together.
constexpr const char* kEisenbahnPointGroup = "Programmer Settings/Marble Run Spline";
constexpr const char* kEisenbahnHitSpanTip =
    "The ball will hit the train if the train is in between min/maxTrackTimeForHit (does not mean that it also hits a wagon).";

// A template because the speeds are floats while the computer's percentages are unsigned integers;
// the range is given in floats for both.
template <typename T>
void EisenbahnRanged(Serializer& serializer, const char* name, T& value, float minimum, float maximum, const char* tip)
{
    SerializerHintRange range(minimum, maximum);
    PassHint(serializer, range, 0);
    SerializeWithToolTip(serializer, name, value, tip);
}

// A speed that is not above 0 (or not a number) takes its default.
void EisenbahnPositiveSpeed(float& speed, float fallback, const char* name)
{
    // Comparisons with NaN are false, so testing for the good case sends NaN on to the fallback; a
    // test for speed <= 0 would let it through.
    if (speed > 0.0f)
        return;
    // Logged before the assignment so that the line still shows the rejected value.
    LogDataProblem("EisenbahnMiniGameInfo: \"%s\" %g is not above 0; %g is used", name, static_cast<double>(speed),
                   static_cast<double>(fallback));
    speed = fallback;
}
} // namespace

void EisenbahnMiniGameInfo::Serialize(Serializer& serializer)
{
    MiniGameInfo::Serialize(serializer);
    // Speeds are laps per second, since a lap is 1 in track time: 0.05 takes 20 seconds a lap, 0.2
    // takes 5.
    EisenbahnRanged(serializer, "Min. Train Speed", minTrainSpeed, 0.01f, 0.5f,
                    "Slowest possible train speed (train speed is chosen randomly at the beginning of the game)");
    EisenbahnRanged(serializer, "Max. Train Speed", maxTrainSpeed, 0.01f, 0.5f,
                    "Fastest possible train speed (train speed is chosen randomly at the beginning of the game)");
    SerializeWithToolTip(serializer, "Editor Mode Train Speed", editorModeTrainSpeed,
                         "This train speed is used in editor mode. You can use this to find good values for minTrainSpeed and "
                         "maxTrainSpeed.");
    // The nominal roll lasts 1 / speed seconds, so 0.1 gives 10 seconds from release to the run's
    // end.
    EisenbahnRanged(serializer, "Ball Rolling Speed", ballRollingSpeed, 0.01f, 0.5f, "Speed of the ball rolling down the contraption");
    EisenbahnRanged(serializer, "AI Chance of Success Easy", aiChanceOfSuccess[0], 0.0f, 100.0f,
                    "The chance that the AI hits an empty wagon in easy mode in percent");
    EisenbahnRanged(serializer, "AI Chance of Success Medium", aiChanceOfSuccess[1], 0.0f, 100.0f,
                    "The chance that the AI hits an empty wagon in medium mode in percent");
    EisenbahnRanged(serializer, "AI Chance of Success Hard", aiChanceOfSuccess[2], 0.0f, 100.0f,
                    "The chance that the AI hits an empty wagon in hard mode in percent");
    // This chance applies to what the success roll leaves over. With 25 and 40 percent, and both
    // empty and filled wagons present, about 30 percent of balls aim at a filled wagon and 45
    // percent miss.
    EisenbahnRanged(serializer, "AI Chance of Hitting Non-Empty Wagon", aiChanceOfHittingNonEmptyWagon, 0.0f, 100.0f,
                    "The chance that the AI hits an non-empty wagon in case of failure in percent");

    SerializerHintToolTip groupTip{String("Please do not change unless you know what you are doing!")};
    PassHint(serializer, groupTip, 0);
    serializer.BeginSection(kEisenbahnGroup);
    SerializeWithToolTip(serializer, "Track Center", trackCenter, "The center of the track");
    SerializeWithToolTip(serializer, "Track Width", trackWidth, "Width of the track");
    SerializeWithToolTip(serializer, "Track Height", trackHeight, "Height of the track");
    SerializeWithToolTip(serializer, "Track Corner Radius", trackCornerRadius, "The radius of the track");
    // With the defaults, the first wagon's centre lies 0.031 past the locomotive and catches drops
    // from 0.0175 to 0.0545, where the second wagon's span begins.
    SerializeWithToolTip(serializer, "Hit Tolerance", hitTolerance, "Basically half the width of a wagon in track time");
    SerializeWithToolTip(serializer, "Engine-Wagon Offset", engineWagonOffset,
                         "Add this to the track time of the engine to get the position of the first wagon");
    SerializeWithToolTip(serializer, "Wagon-Wagon Offset", wagonWagonOffset,
                         "Add this to the track time of the previous wagon to get the position of the current wagon");
    // ComputerTarget places a deliberate miss just outside this span, so its limits also shape the
    // computer's failures.
    SerializeWithToolTip(serializer, "Min. Track Time for Hit", minTrackTimeForHit, kEisenbahnHitSpanTip);
    SerializeWithToolTip(serializer, "Max. Track Time for Hit", maxTrackTimeForHit, kEisenbahnHitSpanTip);
    SerializeWithToolTip(serializer, "y-Coordinate of Train Top", trainTopY,
                         "The world space y-coordinate of the top of the train. If the rolling ball falls below this value, it "
                         "will drop straight down instead of following the trajectory.");
    serializer.BeginSection(kEisenbahnSplineGroup);
    SerializeControlPoints(serializer);
    serializer.EndSection();
    serializer.EndSection();
    if (serializer.IsReading())
        CorrectSpeeds();
}

void EisenbahnMiniGameInfo::SerializeControlPoints(Serializer& serializer)
{
    // Starts from the current size, so a write stores the real count and leaves the list alone.
    auto count = static_cast<std::uint32_t>(m_controlPoints.size());
    SerializeWithToolTip(serializer, "Number of Control Points", count, "Number of control points");
    // A damaged count must not make millions of points; problems with data reach standard error.
    if (count > MAX_CONTROL_POINTS)
    {
        LogDataProblem("EisenbahnMiniGameInfo: %u control points asked for; the marble run keeps %u", count, MAX_CONTROL_POINTS);
        count = MAX_CONTROL_POINTS;
    }
    // With two points and a count of 4, this adds "Control Point 3" and "Control Point 4", both at
    // point 2's position, because each copies the one before it.
    while (m_controlPoints.size() < count)
    {
        const Vector3 start = m_controlPoints.empty() ? Vector3(0.0f, 0.0f, 0.0f) : m_controlPoints.back()->GetPosition();
        const String label = String::Format("Control Point %u", static_cast<unsigned>(m_controlPoints.size() + 1));
        m_controlPoints.push_back(std::make_unique<DraggablePosition>(this, kEisenbahnPointGroup, label.GetCString(), start));
        serializer.SetRefresh(true);
    }
    // Removing from the back keeps the remaining labels numbered from 1 without gaps.
    while (m_controlPoints.size() > count)
    {
        m_controlPoints.pop_back();
        serializer.SetRefresh(true);
    }
    // Must follow the resizing, so that points just added get their stored positions too.
    for (const std::unique_ptr<DraggablePosition>& point : m_controlPoints)
        point->ReadPosition(serializer);
}

void EisenbahnMiniGameInfo::CorrectSpeeds()
{
    EisenbahnPositiveSpeed(minTrainSpeed, DEFAULT_MIN_TRAIN_SPEED, "Min. Train Speed");
    EisenbahnPositiveSpeed(maxTrainSpeed, DEFAULT_MAX_TRAIN_SPEED, "Max. Train Speed");
    EisenbahnPositiveSpeed(ballRollingSpeed, DEFAULT_BALL_ROLLING_SPEED, "Ball Rolling Speed");
}

void EisenbahnMiniGameInfo::EditorRefresh()
{
    bool dragged = false;
    // TakeChanged stands on the left so that it runs for every point; with the operands swapped,
    // the points after the first dragged one would not be asked.
    for (const std::unique_ptr<DraggablePosition>& point : m_controlPoints)
        dragged = point->TakeChanged() || dragged;
    if (dragged)
        SetChanged(true);
}
