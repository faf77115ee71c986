/*
 * Binds the air-hockey settings to their serialized labels and tooltips, and registers the class
 * with the factory so that it can be created as a MiniGameInfo. Serialize handles the values
 * shared by all platforms, while SerializePlatform handles those that may differ and picks a few
 * of them by section name. The table simulation reads the resulting fields directly, so a changed
 * value acts on its next calculation, except for the radii, which the table copies. TakeChanged
 * passes an editor drag on to the base class's changed state.
 */
#include "minigames/action/airhockey/AirhockeyMiniGameInfo.h"

#include "data/serialization/Factory.h"
#include "data/serialization/HintPassing.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/ToolTipValue.h"

#include <algorithm>
#include <cstring>

FACTORY_REGISTER_CREATOR(MiniGameInfo, AirhockeyMiniGameInfo);

namespace
{
// Used both for the draggable position's group and for the serialized section, so the two stay
// under the same name.
constexpr const char* kAirhockeyGroup = "Programmer Settings";

bool AirhockeySectionIs(const char* sectionName, const char* wanted)
{
    // A null section name matches nothing, so SerializePlatform then handles just the fields
    // common to the platforms.
    return sectionName != nullptr && std::strcmp(sectionName, wanted) == 0;
}
} // namespace

MiniGameInfo* AirhockeyMiniGameInfo::Create()
{
    return new AirhockeyMiniGameInfo();
}

AirhockeyMiniGameInfo::AirhockeyMiniGameInfo()
{
    m_tableBedCenter.Init(this, kAirhockeyGroup, "Table Bed Center");
}

float AirhockeyMiniGameInfo::GetAiMalletVelocity(std::int32_t difficulty) const
{
    // Clamping keeps the index inside the array: with the built-in values, -1 gives 7.0 (easy) and
    // 5 gives 15.0 (hard).
    return aiMalletVelocity[std::clamp(difficulty, 0, DIFFICULTIES - 1)];
}

void AirhockeyMiniGameInfo::Serialize(Serializer& serializer)
{
    MiniGameInfo::Serialize(serializer);
    // The array order is the difficulty number: index 0 is easy, 1 medium and 2 hard.
    // GetAiMalletVelocity relies on it.
    SerializeWithToolTip(serializer, "Maximum AI Mallet Velocity Easy", aiMalletVelocity[0],
                         "How fast is the AI moving its mallet in easy mode.");
    SerializeWithToolTip(serializer, "Maximum AI Mallet Velocity Medium", aiMalletVelocity[1],
                         "How fast is the AI moving its mallet in medium mode.");
    SerializeWithToolTip(serializer, "Maximum AI Mallet Velocity Hard", aiMalletVelocity[2],
                         "How fast is the AI moving its mallet in hard mode.");

    SerializerHintToolTip groupTip{String("Please do not change unless you know what you are doing!")};
    // A hint goes in before the call it describes: the warning before BeginSection, the centre's
    // text before ReadPosition.
    PassHint(serializer, groupTip, 0);
    serializer.BeginSection(kAirhockeyGroup);
    SerializerHintToolTip centerTip{String("Center of the table bed")};
    PassHint(serializer, centerTip, 0);
    m_tableBedCenter.ReadPosition(serializer);
    // Half sizes are distances from the table centre to a wall, so 20 and 15 describe a field of
    // 40 by 30.
    SerializeWithToolTip(serializer, "Half Field Width", halfFieldWidth, "Half the width of the field (the long side)");
    SerializeWithToolTip(serializer, "Half Field Height", halfFieldHeight, "Half the height of the field (the short side)");
    // Distance 1 belongs to the slabs 30 degrees off the long axis, distance 2 to those 60 degrees
    // off it. A slab cuts a corner only if it is nearer than the corner's projection on its
    // normal: for a 20 by 15 corner these are about 24.8 and 23.0, so 22 cuts at both angles.
    SerializeWithToolTip(serializer, "Half Field Diagonal 1", halfFieldDiagonal1,
                         "Slab distance 1 for the rounded corners. Approximately half the diagonal of the field.");
    SerializeWithToolTip(serializer, "Half Field Diagonal 2", halfFieldDiagonal2,
                         "Slab distance 2 for the rounded corners. Approximately half the diagonal of the field.");
    SerializeWithToolTip(serializer, "Half Goal Width", halfGoalWidth, "Half the width of the goal");
    SerializeWithToolTip(serializer, "Mallet Radius", malletRadius, "Radius of the mallet disc");
    SerializeWithToolTip(serializer, "Puck Radius", puckRadius, "Radius of the puck");
    serializer.EndSection();
}

void AirhockeyMiniGameInfo::SerializePlatform(Serializer& serializer, const char* sectionName)
{
    SerializeWithToolTip(serializer, "Maximum Mallet Velocity", maximumMalletVelocity, "Maximum mallet velocity.");
    SerializeWithToolTip(serializer, "Maximum Puck Velocity", maximumPuckVelocity, "Maximum puck velocity.");
    // The line's input is the mallet's speed on one axis divided by its limit, from 0 to 1. With
    // the built-in values acceleration is a constant 100, while deceleration grows from 50 at rest
    // to 100 at the limit.
    SerializeWithToolTip(serializer, "Mallet Acceleration Intercept", malletAccelerationIntercept,
                         "Y-Intercept of the linear equation which is used to calculate the mallet acceleration");
    SerializeWithToolTip(serializer, "Mallet Acceleration Slope", malletAccelerationSlope,
                         "Slope of the linear equation which is used to calculate the mallet acceleration");
    SerializeWithToolTip(serializer, "Mallet Deceleration Intercept", malletDecelerationIntercept,
                         "Y-Intercept of the linear equation which is used to calculate the mallet deceleration");
    SerializeWithToolTip(serializer, "Mallet Deceleration Slope", malletDecelerationSlope,
                         "Slope of the linear equation which is used to calculate the mallet deceleration");
    SerializeWithToolTip(serializer, "Mallet Instant Velocity", malletInstantVelocity,
                         "If the mallet is standing and you press a button, it will instantly get this velocity");
    SerializeWithToolTip(serializer, "Magnetism Radius", magnetismRadius,
                         "This is the maximum area of influence of the pucks magnetism");
    SerializeWithToolTip(serializer, "Magnetism Strength", magnetismStrength, "How strong is the magnetism?");

    // Kept in a variable because two fields depend on it: the push factor, shared with the Wii
    // section, and the sensitivity.
    const bool move = AirhockeySectionIs(sectionName, "MiniGameInfo_move");
    if (move || AirhockeySectionIs(sectionName, "MiniGameInfo_wii"))
        SerializeWithToolTip(serializer, "Mallet Push Factor", malletPushFactor,
                             "On Move and Wii the acceleration of the mallet grows with the distance between the mallet "
                             "and the cursor, so the puck can be given a slight or a strong push. This factor sets how "
                             "strong that effect is. The mallet never gets faster than the maximum mallet velocity; to "
                             "test the effect alone, raise the maximum mallet velocity for a while.");
    if (move)
        SerializeWithToolTip(serializer, "Controller Sensitivity", controllerSensitivity,
                             "Sensitivity of the controller in x and y direction. The greater the value, the less you "
                             "have to move the controller.");
    if (AirhockeySectionIs(sectionName, "MiniGameInfo_pc") || AirhockeySectionIs(sectionName, "MiniGameInfo_ps3"))
        SerializeWithToolTip(serializer, "Instant Braking", instantBraking,
                             "If true, the mallet will break instantly as soon as you release the button.");
}

bool AirhockeyMiniGameInfo::TakeChanged()
{
    const bool moved = m_tableBedCenter.TakeChanged();
    // The flag is set only after a move and never written as false here, so a change already
    // marked for another reason survives this call.
    if (moved)
        SetChanged(true);
    return moved;
}
