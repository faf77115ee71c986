/*
 * Reads and writes the shuffleboard's tunables and repairs the two values the sliding of a disc
 * cannot do without. Serialize runs the base class first, then passes each field with its label
 * and tooltip to the serializer in a fixed order. When reading, it finally checks friction and
 * mass, so the rest of the game can take both as above zero after a load. The other fields are
 * kept as they were read.
 */
#include "minigames/action/shuffleboard/ShuffleboardMiniGameInfo.h"

#include "data/serialization/Factory.h"
#include "foundation/diagnostics/Log.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/ToolTipValue.h"

FACTORY_REGISTER(MiniGameInfo, ShuffleboardMiniGameInfo);

namespace
{
// A value that is no positive number takes its default back.
void ShuffleboardKeepPositive(float& value, float fallback, const char* name)
{
    // The test asks for a value above 0 rather than rejecting one at or below it, because a NaN
    // fails every comparison and so also falls through to the default. A friction of 0, -1 or NaN
    // becomes 0.1, while 0.05 is kept.
    if (value > 0.0f)
        return;
    // The log comes before the assignment, since it has to show the value that was refused.
    LogDataProblem("ShuffleboardMiniGameInfo: \"%s\" of %g is not above 0; using %g\n", name, static_cast<double>(value),
                   static_cast<double>(fallback));
    value = fallback;
}
} // namespace

void ShuffleboardMiniGameInfo::Serialize(Serializer& serializer)
{
    MiniGameInfo::Serialize(serializer);
    SerializeWithToolTip(serializer, "Arrow Length", arrowLength, "The length of the arrow.");
    SerializeWithToolTip(serializer, "Barely To Easily Threshold", barelyToEasilyThreshold,
                         "The threshold between an easy and a barely win.");
    SerializeWithToolTip(serializer, "Board Center", boardCenter, "The center position of the shuffleboard.");
    SerializeWithToolTip(serializer, "Disc Mass", discMass, "The mass of a shuffleboard disc (in kg).");
    SerializeWithToolTip(serializer, "Disc Radius", discRadius, "The radius of a shuffleboard disc.");
    // The push speed runs from the minimum at power 0 to this maximum at power 1: with 20 and 50,
    // half power gives 35. Both default to 50, so with the defaults the power makes no difference
    // to the speed. The maximum also scales how loud impacts sound.
    SerializeWithToolTip(serializer, "Max Velocity", maxVelocity, "The maximum velocity the disc will be pushed with.");
    SerializeWithToolTip(serializer, "Min Velocity", minVelocity, "The minimum velocity the disc will be pushed with.");
    SerializeWithToolTip(serializer, "Friction Coefficient", frictionCoefficient, "The coefficient used in the friction formula.");
    SerializeWithToolTip(serializer, "Total Board Length", totalBoardLength, "The total length of the shuffleboard.");
    SerializeWithToolTip(serializer, "Total Board Width", totalBoardWidth, "The total width of the shuffleboard.");
    // This length and the next also set where the discs start, through UpdateScene, so changing
    // either moves the start positions along the board.
    SerializeWithToolTip(serializer, "Shooting Zone Length", shootingZoneLength, "The length of the shooting zone.");
    SerializeWithToolTip(serializer, "Ten-Off Length", tenOffLength, "The length of the ten off zone.");
    SerializeWithToolTip(serializer, "Seven Length", sevenLength, "The length of the seven points zone.");
    SerializeWithToolTip(serializer, "Eight Width", eightWidth, "The length of the eight points zone.");
    SerializeWithToolTip(serializer, "Ten Length", tenLength, "The length of the ten points zone.");
    SerializeWithToolTip(serializer, "Dead Zone Length", deadZoneLength, "The length of the dead zone.");
    SerializeWithToolTip(serializer, "Strength Percent Per Second", strengthPercentPerSecond,
                         "Indicates by how many percent the strength should be increased per second. (Format: 25.0 for 25%)");
    SerializeWithToolTip(serializer, "Line Width", lineWidth, "The width of the lines on the shuffleboard.");
    // Units differ between these fields: this fault is in degrees although the game keeps its aim
    // angle in radians, and the strength fault is a fraction although the bar's speed is a
    // percentage.
    SerializeWithToolTip(serializer, "Max Angle Fault", maxAngleFault, "The maximum angle fault of the AI (in positive degrees).");
    SerializeWithToolTip(serializer, "Max Strength Fault", maxStrengthFault,
                         "The maximum strength fault of the AI (in the range 0.0 - 1.0).");
    SerializeWithToolTip(serializer, "Difficulty Change Difference", difficultyChangeDifference,
                         "The difference in points between the players beyond which to change the difficulty setting.");
    SerializeWithToolTip(serializer, "Is Aiming Character Visible", isAimingCharacterVisible,
                         "Indicates whether the character model is visible during the aiming stage.");
    if (serializer.IsReading())
    {
        // The names repeat the labels used above, so a log line points to the entry to correct.
        ShuffleboardKeepPositive(frictionCoefficient, DEFAULT_FRICTION, "Friction Coefficient");
        ShuffleboardKeepPositive(discMass, DEFAULT_DISC_MASS, "Disc Mass");
    }
}
