/*
 * Binds each tunable to a named field and turns the stored numbers into the values the game asks
 * for. Serialize covers the fields shared by the platforms, SerializePlatform the two gesture
 * forces that differ between them. The getters compute from the current fields on each call and
 * store nothing, so a changed setting shows in the next call. Both gesture thresholds go through
 * one conversion, which keeps extreme forces and NaN away from an undefined cast.
 */
#include "minigames/action/baeumefaellen/BaeumeFaellenMiniGameInfo.h"

#include "data/serialization/Factory.h"
#include "foundation/math/Scalar.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/ToolTipValue.h"

#include <algorithm>
#include <cmath>

FACTORY_REGISTER(MiniGameInfo, BaeumeFaellenMiniGameInfo);

namespace
{
// Shared by the three difficulties so that their texts stay alike. ScheduleComputer does the
// multiplication with the strokes the tree has taken: the built-in 5 at 4 strokes gives 20
// percent.
constexpr const char* kTreePushTip =
    "AI push tree probability in percent per tree state: it is multiplied by the tree state (tree state 7 with 10 "
    "gives 70 percent). Input from 0 to 100";
// A force beyond the integer range has no whole part that fits, and converting it would be undefined;
// a threshold this large is never reached anyway.
constexpr float kTreeThresholdLimit = 1.0e9f;

// Takes the whole part of a force, cutting toward zero on both sides: 12.7 gives 12 and -0.9 gives
// 0. The NaN test has to come first, because std::clamp hands a NaN through unchanged.
std::int32_t TreeThreshold(float force)
{
    // A NaN has no whole part either: it counts as 0 rather than go through an undefined conversion.
    if (std::isnan(force))
        return 0;
    // Clamping before the cast keeps the value inside std::int32_t, whose largest value is
    // 2147483647: a force of 5.0e9 comes out as 1000000000.
    return static_cast<std::int32_t>(std::trunc(std::clamp(force, -kTreeThresholdLimit, kTreeThresholdLimit)));
}
} // namespace

void BaeumeFaellenMiniGameInfo::Serialize(Serializer& serializer)
{
    MiniGameInfo::Serialize(serializer);
    SerializeWithToolTip(serializer, "Tree to Tree Offset", treeToTreeOffset, "space between trees");
    SerializeWithToolTip(serializer, "First Tree Position", firstTreePosition, "Position of the first tree");
    SerializeWithToolTip(serializer, "Tree Orientation", treeOrientation, "Tree Orientation X-Axis");
    // Compared with the strokes the tree has taken; the built-in 0 lets a push succeed even on an
    // untouched tree.
    SerializeWithToolTip(serializer, "Min Tree State Push Success", minTreeStatePushSuccess,
                         "Minimum treestate that needs to be active to knock down the tree while activating the push tree.");
    // With the built-in factor 0.5, a tree that has taken 5 strokes falls to a push with a chance
    // of 0.5 / (7 - 5) = 0.25.
    SerializeWithToolTip(serializer, "Tree Push Success Probability", treePushSuccessProbability,
                         "Probability multiply factor for tree pushing success. The base probability is calculated by 1 / "
                         "(left tree states)");
    SerializeWithToolTip(serializer, "Min Trees Good Progress", minTreesGoodProgress,
                         "Minimum trees the player has to cut down to get the good progress VO during half time");
    SerializeWithToolTip(serializer, "AI Chance of Miss Easy", aiChanceOfMiss[0],
                         "AI chance of missing the log in easy mode in percent (0 to 100)");
    SerializeWithToolTip(serializer, "AI push tree probability Easy", aiPushTreeProbability[0], kTreePushTip);
    // Decides when the computer considers a push, apart from the success minimum above: a value
    // below that minimum lets it try pushes that are bound to fail.
    SerializeWithToolTip(serializer, "AI min tree state pushing easy", aiMinTreeStatePushing[0],
                         "AI min tree state for pushing enabled (treeStates from 0 to 7 possible) easy mode");
    // The two forces are the ends of a blend by a random draw, and a strength of 0.4 or more
    // counts as perfect. The built-in easy range 0 to 0.5 gets there from a draw of 0.8 on, while
    // the medium range starts above it at 0.5.
    SerializeWithToolTip(serializer, "AI Min. Force Easy", aiMinimumForce[0], "AI minimum force in easy mode (value from 0 to 1)");
    SerializeWithToolTip(serializer, "AI Max. Force Easy", aiMaximumForce[0], "AI maximum force in easy mode (value from 0 to 1)");
    SerializeWithToolTip(serializer, "AI Min. Force Medium", aiMinimumForce[1],
                         "AI minimum force in medium mode (value from 0 to 1)");
    SerializeWithToolTip(serializer, "AI push tree probability Medium", aiPushTreeProbability[1], kTreePushTip);
    SerializeWithToolTip(serializer, "AI min tree state pushing medium", aiMinTreeStatePushing[1],
                         "AI min tree state for pushing enabled (treeStates from 0 to 7 possible) medium mode");
    SerializeWithToolTip(serializer, "AI Max. Force Medium", aiMaximumForce[1],
                         "AI maximum force in medium mode (value from 0 to 1)");
    SerializeWithToolTip(serializer, "AI Chance of Miss Medium", aiChanceOfMiss[1],
                         "AI chance of missing the log in medium mode in percent (0 to 100)");
    SerializeWithToolTip(serializer, "AI Min. Force Hard", aiMinimumForce[2], "AI minimum force in hard mode (value from 0 to 1)");
    SerializeWithToolTip(serializer, "AI push tree probability Hard", aiPushTreeProbability[2], kTreePushTip);
    SerializeWithToolTip(serializer, "AI min tree state pushing hard", aiMinTreeStatePushing[2],
                         "AI min tree state for pushing enabled (treeStates from 0 to 7 possible) hard mode");
    SerializeWithToolTip(serializer, "AI Max. Force Hard", aiMaximumForce[2], "AI maximum force in hard mode (value from 0 to 1)");
    SerializeWithToolTip(serializer, "AI Chance of Miss Hard", aiChanceOfMiss[2],
                         "AI chance of missing the log in hard mode in percent (0 to 100)");
    SerializeWithToolTip(serializer, "Min Trees for Success", minTreesForSuccess,
                         "Minimum trees that need to be cut down to get the success animation");
}

// The section name is not used: whichever section is handled, the same two fields are bound.
void BaeumeFaellenMiniGameInfo::SerializePlatform(Serializer& serializer, const char* /*sectionName*/)
{
    SerializeWithToolTip(serializer, "Gesture Start Force", gestureStartForce,
                         "Start force (Wii, Move) or mouse delta (PC) which is required to trigger the gesture");
    SerializeWithToolTip(serializer, "Gesture Sustain Force", gestureSustainForce,
                         "Force (Wii, Move) or mouse delta (PC) which is required to sustain the gesture");
}

Vector3 BaeumeFaellenMiniGameInfo::GetTreePosition(std::int32_t index) const
{
    // The index is not range-checked. The built-in row puts tree 9 at x = -90 + 9 x 18 = 72.
    return firstTreePosition + treeToTreeOffset * static_cast<float>(index);
}

Quaternion BaeumeFaellenMiniGameInfo::GetTreeRotation() const
{
    // The angle is passed in radians, so a setting of 90 becomes Pi / 2.
    return Quaternion(Vector3(0.0f, 1.0f, 0.0f), treeOrientation * Pi / 180.0f);
}

std::int32_t BaeumeFaellenMiniGameInfo::GetGestureStartThreshold() const
{
    return TreeThreshold(gestureStartForce);
}

std::int32_t BaeumeFaellenMiniGameInfo::GetGestureSustainThreshold() const
{
    return TreeThreshold(gestureSustainForce);
}
