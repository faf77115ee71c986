/*
 * Hands the candle game's tunables to a serializer, each under a fixed name with a tool tip, and
 * works out where a candle stands. Serialize passes the base class's values first and then the AI,
 * programmer, blip and flame sections, while SerializePlatform passes three further flame values
 * on their own. Values that depend on the difficulty sit in arrays, with index 0 for Easy, 1 for
 * Medium and 2 for Hard. GetCandlePosition adds up three of the serialized vectors, so its result
 * is only meaningful once the settings have been read.
 */
#include "minigames/action/kerzenanzuenden/KerzenAnzuendenMiniGameInfo.h"

#include "data/serialization/Factory.h"
#include "data/serialization/HintPassing.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/ToolTipValue.h"

FACTORY_REGISTER(MiniGameInfo, KerzenAnzuendenMiniGameInfo);

namespace
{
// These tips are shared between the difficulties. The Hard entry for button misses passes its own
// text, so a change to kKerzenButtonMissTip reaches Easy and Medium only.
constexpr const char* kKerzenMinCandlesTip = "AI minimum candles that have to be lit after the match goes out possiblity can fire";
constexpr const char* kKerzenButtonMissTip = "AI chance of button miss - value 0 to 100";
constexpr const char* kKerzenMinReachTip = "AI min time to reach the wick in close up lighting in seconds";
constexpr const char* kKerzenMaxReachTip = "AI max time to reach the wick in close up lighting in seconds";
// Serves as both title and tip, and both serializing methods use it, so the two flame sections
// carry the same title.
constexpr const char* kKerzenFlameSection = "Flame Animation Settings";

// Opens a section and leaves it open: the caller has to end it with EndSection before it begins
// the next one, or the sections would nest.
void KerzenBeginSection(Serializer& serializer, const char* name, const char* tip)
{
    SerializerHintToolTip hint{String(tip)};
    // The hint goes ahead of BeginSection so that the serializer already has the tip when the
    // section opens.
    PassHint(serializer, hint, 0);
    serializer.BeginSection(name);
}
} // namespace

void KerzenAnzuendenMiniGameInfo::Serialize(Serializer& serializer)
{
    // The base class's values come before the first section is opened, which keeps them out of
    // this game's sections.
    MiniGameInfo::Serialize(serializer);
    KerzenBeginSection(serializer, "AI Settings", "Change the AI behavior with these settings");
    // The same five AI entries follow for index 0, 1 and 2. With the defaults the minimum rises 3,
    // 5, 8 while the chance falls 40, 15, 5 percent, so a harder computer loses its match later
    // and less often.
    SerializeWithToolTip(serializer, "AI min candle match out Easy", aiMinCandlesMatchOut[0], kKerzenMinCandlesTip);
    SerializeWithToolTip(serializer, "AI Chance Match Out Easy", aiChanceMatchOut[0],
                         "AI chance of match goes out in easy mode in percent (0 to 100)");
    SerializeWithToolTip(serializer, "AI Button Miss Easy", aiButtonMiss[0], kKerzenButtonMissTip);
    // The two ends of one time span, by default 1.8 to 2.5 s in Easy, 1.5 to 2.0 s in Medium and
    // 1.2 to 1.8 s in Hard. They are passed through as they come, without being ordered or
    // clamped.
    SerializeWithToolTip(serializer, "AI Min time EASY closeup to wick", aiMinReachTime[0], kKerzenMinReachTip);
    SerializeWithToolTip(serializer, "AI Max time EASY closeup to wick", aiMaxReachTime[0], kKerzenMaxReachTip);
    SerializeWithToolTip(serializer, "AI min candle match out Medium", aiMinCandlesMatchOut[1], kKerzenMinCandlesTip);
    SerializeWithToolTip(serializer, "AI Chance Match Out Medium", aiChanceMatchOut[1],
                         "AI chance of match goes out in medium mode in percent (0 to 100)");
    SerializeWithToolTip(serializer, "AI Button Miss Medium", aiButtonMiss[1], kKerzenButtonMissTip);
    SerializeWithToolTip(serializer, "AI Min time MEDIUM closeup to wick", aiMinReachTime[1], kKerzenMinReachTip);
    SerializeWithToolTip(serializer, "AI Max time MEDIUM closeup to wick", aiMaxReachTime[1], kKerzenMaxReachTip);
    SerializeWithToolTip(serializer, "AI min candle match out Hard", aiMinCandlesMatchOut[2], kKerzenMinCandlesTip);
    SerializeWithToolTip(serializer, "AI Chance Match Out Hard", aiChanceMatchOut[2],
                         "AI chance of match goes out in hard mode in percent (0 to 100)");
    SerializeWithToolTip(serializer, "AI Button Miss Hard", aiButtonMiss[2], "AI chance of button miss - value 0 to 100)");
    SerializeWithToolTip(serializer, "AI Min time HARD closeup to wick", aiMinReachTime[2], kKerzenMinReachTip);
    SerializeWithToolTip(serializer, "AI Max time HARD closeup to wick", aiMaxReachTime[2], kKerzenMaxReachTip);
    serializer.EndSection();

    KerzenBeginSection(serializer, "Programmer Settings", "Please do not change unless you know what you are doing!");
    // This vector, the bench offset and the candle-to-candle offset are the three terms of
    // GetCandlePosition. They default to zero, so without data the twenty candles share one point.
    SerializeWithToolTip(serializer, "Left Candle Stand Position", leftCandleStandPosition,
                         "Origin of the first nail for the left bench in 3rd person view. DO NOT CHANGE UNLESS YOU KNOW "
                         "WHAT YOU ARE DOING!");
    SerializeWithToolTip(serializer, "Candle Flame Size", candleFlameSize, "Size of the Candle Flame");
    SerializeWithToolTip(serializer, "Candle to Bench Offset", candleToBenchOffset,
                         "Position of the candles in relation to the candle stand position");
    SerializeWithToolTip(serializer, "Candle to Candle Offset", candleToCandleOffset, "space between candles");
    // Not part of the candle's position: KerzenAnzuendenProps::PlaceCandles stores it in the
    // candle as a separate offset.
    SerializeWithToolTip(serializer, "Candle to Flame Offset", candleToFlameOffset, "Position of the Flame in Relation to the Candle");
    SerializeWithToolTip(serializer, "Match First Person Distance", matchFirstPersonDistance, "First Person Match Position");
    SerializeWithToolTip(serializer, "Character Move Distance", characterMoveDistance,
                         "Distance of Character Movement to next Candle");
    // KerzenAnzuendenProps::ApplySettings gives this to the two match flames only; the candles'
    // flames do not get it.
    SerializeWithToolTip(serializer, "Flame Border Cut", flameBorderCut, "Flame Border Cut");
    SerializeWithToolTip(serializer, "cursor sway factor", cursorSwayFactor, "Cursor sway factor");
    SerializeWithToolTip(serializer, "Char Head to Floor Dist", charHeadToFloorDistance,
                         "Character Floor to Head distance for fp cam");
    SerializeWithToolTip(serializer, "Camera Distance", cameraDistance, "Camera Distance in CloseUp Lighting State");
    SerializeWithToolTip(serializer, "Match Flame Size", matchFlameSize, "Match Flame Size");
    SerializeWithToolTip(serializer, "Match Flame Offset Y", matchFlameOffsetY, "Match Flame Offset Vertical");
    serializer.EndSection();

    KerzenBeginSection(serializer, "Blip Settings", "Settings of the button pressing Hud Element");
    // Minimum and maximum bound the number of blips in one row. The Easy defaults are 3 to 5 for
    // the top and 3 to 5 for the bottom, so 6 to 10 over both rows.
    SerializeWithToolTip(serializer, "Min Blips Top Easy", minBlipsTop[0],
                         "Minimum generated Blips on Top of the Hud Element in Easy Mode");
    SerializeWithToolTip(serializer, "Max Blips Top Easy", maxBlipsTop[0],
                         "Maximum generated Blips on Top of the Hud Element in Easy Mode");
    SerializeWithToolTip(serializer, "Min Blips Bottom Easy", minBlipsBottom[0],
                         "Minimum generated Blips below the Hud Element in Easy Mode");
    SerializeWithToolTip(serializer, "Max Blips Bottom Easy", maxBlipsBottom[0],
                         "Maximum generated Blips below the Hud Element in Easy Mode");
    // A fraction of the bar, not seconds: the defaults narrow from 0.06 in Easy over 0.05 in
    // Medium to 0.03 in Hard.
    SerializeWithToolTip(serializer, "Tolerance Blip Activating Easy", blipTolerance[0],
                         "Tolerance value for activating Blip in Easy Mode");
    // A percentage of the blips, not a count: 30 percent of ten blips is three.
    SerializeWithToolTip(serializer, "Max failed Blips until Match Out Easy", maxFailedBlipsPercent[0],
                         "Percentage of Blips that can be missed until the match goes out (value 0 to 100) Easy");
    // The order of the entries differs between the difficulties (Medium lists both minimums first,
    // Hard starts with the top maximum), so go by name and index, not by position, when changing
    // one of them for all three.
    SerializeWithToolTip(serializer, "Min Blips Top Medium", minBlipsTop[1],
                         "Minimum generated Blips on Top of the Hud Element in Medium Mode");
    SerializeWithToolTip(serializer, "Min Blips Bottom Medium", minBlipsBottom[1],
                         "Minimum generated Blips below the Hud Element in Medium Mode");
    SerializeWithToolTip(serializer, "Max Blips Top Medium", maxBlipsTop[1],
                         "Maximum generated Blips on Top of the Hud Element in Medium Mode");
    SerializeWithToolTip(serializer, "Max Blips Bottom Medium", maxBlipsBottom[1],
                         "Maximum generated Blips below the Hud Element in Medium Mode");
    SerializeWithToolTip(serializer, "Tolerance Blip Activating Medium", blipTolerance[1],
                         "Tolerance value for activating Blip in Medium Mode");
    SerializeWithToolTip(serializer, "Max failed Blips until Match Out Medium", maxFailedBlipsPercent[1],
                         "Percentage of Blips that can be missed until the match goes out (value 0 to 100) Medium");
    SerializeWithToolTip(serializer, "Max Blips Top Hard", maxBlipsTop[2],
                         "Maximum generated Blips on Top of the Hud Element in Hard Mode");
    SerializeWithToolTip(serializer, "Min Blips Top Hard", minBlipsTop[2],
                         "Minimum generated Blips on Top of the Hud Element in Hard Mode");
    SerializeWithToolTip(serializer, "Min Blips Bottom Hard", minBlipsBottom[2],
                         "Minimum generated Blips below the Hud Element in Hard Mode");
    SerializeWithToolTip(serializer, "Max Blips Bottom Hard", maxBlipsBottom[2],
                         "Maximum generated Blips below the Hud Element in Hard Mode");
    SerializeWithToolTip(serializer, "Tolerance Blip Activating Hard", blipTolerance[2],
                         "Tolerance value for activating Blip in Hard Mode");
    SerializeWithToolTip(serializer, "Max failed Blips until Match Out Hard", maxFailedBlipsPercent[2],
                         "Percentage of Blips that can be missed until the match goes out (value 0 to 100) Hard");
    // The default speed equals the default maximum, both 0.05, so there is room only downwards at
    // first: 0.045 to the minimum of 0.005, or 22.5 steps of 0.002.
    SerializeWithToolTip(serializer, "Flame Speed Decrease", flameSpeedDecrease, "Flame Speed Decrease for missed Blips");
    SerializeWithToolTip(serializer, "Flame Speed Increase", flameSpeedIncrease, "Flame Speed Increase for catched Blips");
    SerializeWithToolTip(serializer, "Default Flame Speed", defaultFlameSpeed, "Default flame speed");
    SerializeWithToolTip(serializer, "Minimum Flame Speed", minimumFlameSpeed, "Minimum flame speed");
    SerializeWithToolTip(serializer, "Maximum Flame Speed", maximumFlameSpeed, "Maximum flame speed");
    serializer.EndSection();

    // The blip section is closed and the flame section not yet open, so these five values lie
    // outside this class's own sections.
    SerializeWithToolTip(serializer, "Sway Speed factor", swaySpeedFactor, "Sway Speed factor");
    SerializeWithToolTip(serializer, "Tamo Sway Match Speed", tamoSwayMatchSpeed, "Tamo match Sway Speed");
    SerializeWithToolTip(serializer, "Sway factor", swayFactor, "Sway factor for match distortion");
    SerializeWithToolTip(serializer, "Tamo Sway factor", tamoSwayFactor, "Tamo Sway factor for AI match distortion");
    // At the default of 2 s, twenty candles need 40 s of holding, which leaves 20 s of a 60 s
    // match for the walks and for reaching the wicks.
    SerializeWithToolTip(serializer, "Candle Lighting Duration", candleLightingDuration,
                         "Duration in seconds the player has to hold the flame over the wick to light the candle in close up");

    // Radius and speed are the same for the platforms; the velocities and the dampening go through
    // SerializePlatform. KerzenAnzuendenProps later copies both halves into one flame.
    KerzenBeginSection(serializer, kKerzenFlameSection, kKerzenFlameSection);
    SerializeWithToolTip(serializer, "Flame Animation Radius", flameAnimationRadius, "Flame Animation Radius");
    SerializeWithToolTip(serializer, "Flame Animation Speed", flameAnimationSpeed, "Flame Animation Speed");
    serializer.EndSection();
}

// Passes only the values that may differ by platform. It opens its own section and ignores the
// section name it is given, and it does not call the base class.
void KerzenAnzuendenMiniGameInfo::SerializePlatform(Serializer& serializer, const char* /*sectionName*/)
{
    KerzenBeginSection(serializer, kKerzenFlameSection, kKerzenFlameSection);
    // The two velocities are the ends of one range, 0 to 13 by default: above the minimum the
    // flame starts to lean, above the maximum the match is blown out.
    SerializeWithToolTip(serializer, "Max Flame Velocity", maxFlameVelocity,
                         "Max Flame Velocity - movements above this velocity will blow out the match");
    SerializeWithToolTip(serializer, "Min Flame Velocity", minFlameVelocity,
                         "Min Flame Velocity - minimum velocity to trigger the left / right flame follow effect");
    SerializeWithToolTip(serializer, "Flame Animation Dampening", flameAnimationDampening,
                         "Flame dampening - dampens the left / right flame animations");
    serializer.EndSection();
}

Vector3 KerzenAnzuendenMiniGameInfo::GetCandlePosition(std::int32_t index) const
{
    // Candle 0 stands at stand plus bench offset. With a candle-to-candle offset of (2, 0, 0),
    // candle 19 stands 38 further along x. The index is not checked; PlaceCandles passes 0 to 19.
    // Lighting starts at 19, the candle farthest from the stand position.
    return leftCandleStandPosition + candleToBenchOffset + candleToCandleOffset * static_cast<float>(index);
}
