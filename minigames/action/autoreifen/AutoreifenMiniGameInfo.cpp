/*
 * Binds the tire-rolling game's tunable values to named, tool-tipped serializer entries and
 * derives the aiming cone and launch speed from them. The shared values go first, then one section
 * per difficulty. Some ranges take their bounds from fields handled earlier in the same pass, so
 * the order of the calls matters. The getters compute from the current fields on each call, so a
 * changed setting takes effect the next time they are asked.
 */
#include "minigames/action/autoreifen/AutoreifenMiniGameInfo.h"

#include "data/serialization/Factory.h"
#include "data/serialization/HintPassing.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/ToolTipValue.h"

FACTORY_REGISTER(MiniGameInfo, AutoreifenMiniGameInfo);

namespace
{
// Indexed by difficulty in Serialize, so it needs a name for every value below DIFFICULTIES.
constexpr const char* kAutoreifenDifficultyNames[] = {"Easy", "Medium", "Hard"};

template <typename T>
void AutoreifenRanged(Serializer& serializer, const char* name, T& value, float minimum, float maximum, const char* tip)
{
    SerializerHintRange range(minimum, maximum);
    // The hint has to go ahead of the value it describes.
    PassHint(serializer, range, 0);
    SerializeWithToolTip(serializer, name, value, tip);
}
} // namespace

void AutoreifenMiniGameInfo::Serialize(Serializer& serializer)
{
    MiniGameInfo::Serialize(serializer);
    SerializeWithToolTip(serializer, "Left Box Position", leftBoxPosition, "The position of the left box.");
    SerializeWithToolTip(serializer, "Left Box Dimension", leftBoxDimension, "The dimensions of the left box.");
    SerializeWithToolTip(serializer, "Right Box Position", rightBoxPosition, "The position of the right box.");
    SerializeWithToolTip(serializer, "Right Box Dimension", rightBoxDimension, "The dimensions of the right box.");
    SerializeWithToolTip(serializer, "Gesture Start Force", gestureStartForce,
                         "The start force which is required to trigger the gesture.");
    SerializeWithToolTip(serializer, "Gesture Sustain Force", gestureSustainForce,
                         "Force which is required to sustain the gesture.");
    SerializeWithToolTip(serializer, "Force Factor", forceFactor,
                         "The gesture force is multiplied by this factor before it builds up the strength bar, to even "
                         "out the different forces of the input devices.");
    SerializeWithToolTip(serializer, "Power Bar Speed", powerBarSpeed, "The loading speed of the power bar.");
    // A bound named after a field takes that field's value as it stands now.
    AutoreifenRanged(serializer, "Minimum Tire Speed", minimumTireSpeed, 0.0f, 100.0f, "The minimum speed of the tire.");
    // Must follow the minimum speed: with a minimum of 20, the range here becomes 20 to 100.
    AutoreifenRanged(serializer, "Maximum Tire Speed", maximumTireSpeed, minimumTireSpeed, 100.0f,
                     "The maximum speed of the tire.");
    // Capped by the minimum speed, so within these ranges even a throw at power 0 starts no slower
    // than the tilt speed.
    AutoreifenRanged(serializer, "Tilt Speed", tiltSpeed, 0.0f, minimumTireSpeed, "The speed at or below which the tire will tilt.");
    SerializeWithToolTip(serializer, "Angular Velocity", angularVelocity,
                         "The angular velocity (side drift) of the tire when pushed too hard.");
    for (int difficulty = 0; difficulty < DIFFICULTIES; ++difficulty)
    {
        // The entry names below repeat for each difficulty; the section tells them apart.
        serializer.BeginSection(kAutoreifenDifficultyNames[difficulty]);
        AutoreifenRanged(serializer, "AI chance to hit", aiChanceToHit[difficulty], 0.0f, 100.0f,
                         "The chance of the AI to hit the target (in percent).");
        AutoreifenRanged(serializer, "First Marker Position", firstMarkerPosition[difficulty], 0.0f, 1.0f,
                         "The position of the first marker on the loading bar.");
        // Starting at the first marker keeps the two in order; equal markers are still allowed.
        AutoreifenRanged(serializer, "Second Marker Position", secondMarkerPosition[difficulty],
                         firstMarkerPosition[difficulty], 1.0f, "The position of the second marker on the loading bar.");
        SerializeWithToolTip(serializer, "Direction HUD Speed", directionHudSpeed[difficulty],
                             "The speed of the value change in the HUD.");
        // These limits keep the cone's edges between 0.05 and 0.95, inside the indicator's 0 to 1
        // sweep.
        AutoreifenRanged(serializer, "Direction Cone Size", directionConeSize[difficulty], 0.1f, 0.9f,
                         "The size of the target direction cone (between 0.1 and 0.9).");
        serializer.EndSection();
    }
}

// The cone is centred on 0.5: a size of 0.34 gives edges at 0.33 and 0.67.
float AutoreifenMiniGameInfo::GetConeMinimum(int difficulty) const
{
    return 0.5f - directionConeSize[difficulty] / 2.0f;
}

float AutoreifenMiniGameInfo::GetConeMaximum(int difficulty) const
{
    return 0.5f + directionConeSize[difficulty] / 2.0f;
}

// Linear and unclamped: speeds of 10 and 30 give 20 at power 0.5, and a power above 1 exceeds the
// maximum.
float AutoreifenMiniGameInfo::GetLaunchSpeed(float power) const
{
    return minimumTireSpeed + (maximumTireSpeed - minimumTireSpeed) * power;
}
