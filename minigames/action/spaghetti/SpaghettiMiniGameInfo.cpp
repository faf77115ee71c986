/*
 * Gives the duel's settings their labels, tips and value ranges, and answers the game's questions
 * about them. Serialize handles the values shared by all platforms, while SerializePlatform
 * handles the gesture force. Two change reports run side by side: reads of the four grab times
 * raise a flag that stays up until the game clears it, and a drag of the spaghetti centre is
 * picked up by polling TakeChanged. The per-difficulty getters go through one clamping helper, so
 * an out-of-range difficulty still yields a valid entry.
 */
#include "minigames/action/spaghetti/SpaghettiMiniGameInfo.h"

#include "data/serialization/Factory.h"
#include "data/serialization/HintPassing.h"
#include "data/serialization/SerializerHints.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/ToolTipValue.h"

#include <algorithm>

FACTORY_REGISTER_CREATOR(MiniGameInfo, SpaghettiMiniGameInfo);

namespace
{
// Used both for the draggable centre's Init and for the section opened in Serialize, so the two
// must stay the same text.
constexpr const char* kSpaghettiGroup = "Programmer Settings";
constexpr const char* kSpaghettiGrabTipV1 = "Animation time when the hand grabs the spaghetti of the first grab animation.";
constexpr const char* kSpaghettiGrabTipV2 = "Animation time when the hand grabs the spaghetti of the second grab animation.";

// The value is a percentage: SpaghettiPlanComputerPress compares it with a random draw times 100.
// The range hint has to be passed before the value it describes.
void SerializeFoulChance(Serializer& serializer, const char* name, std::int32_t& value, const char* tip)
{
    SerializerHintRange range(0.0f, 100.0f);
    PassHint(serializer, range, 0);
    SerializeWithToolTip(serializer, name, value, tip);
}

// Clamps while the number is still signed, because a negative one cast to size_t would become a
// huge index. A difficulty of -1 gives entry 0, and 7 gives entry 2.
std::size_t SpaghettiDifficultyIndex(std::int32_t difficulty)
{
    return static_cast<std::size_t>(std::clamp(difficulty, 0, SpaghettiMiniGameInfo::DIFFICULTIES - 1));
}

// Passes the tip by hand so that the result of the serializer's Serialize can be returned; the
// caller takes true as "this grab time changed".
bool SerializeGrabTime(Serializer& serializer, const char* name, float& value, const char* tip)
{
    SerializerHintToolTip hint{String(tip)};
    PassHint(serializer, hint, 0);
    return serializer.Serialize(name, value);
}
} // namespace

MiniGameInfo* SpaghettiMiniGameInfo::Create()
{
    return new SpaghettiMiniGameInfo();
}

SpaghettiMiniGameInfo::SpaghettiMiniGameInfo()
{
    m_spaghettiCenter.Init(this, kSpaghettiGroup, "Spaghetti Center");
}

float SpaghettiMiniGameInfo::GetAiMinReactionTime(std::int32_t difficulty) const
{
    return aiMinReactionTime[SpaghettiDifficultyIndex(difficulty)];
}

float SpaghettiMiniGameInfo::GetAiMaxReactionTime(std::int32_t difficulty) const
{
    return aiMaxReactionTime[SpaghettiDifficultyIndex(difficulty)];
}

std::int32_t SpaghettiMiniGameInfo::GetAiChanceOfFoul(std::int32_t difficulty) const
{
    return aiChanceOfFoul[SpaghettiDifficultyIndex(difficulty)];
}

void SpaghettiMiniGameInfo::Serialize(Serializer& serializer)
{
    MiniGameInfo::Serialize(serializer);
    SerializeWithToolTip(serializer, "Min. Signal Time", minSignalTime, "Shortest elapsed time after which the signal comes.");
    SerializeWithToolTip(serializer, "Max. Signal Time", maxSignalTime, "Longest elapsed time after which the signal comes.");
    // Entries 0, 1 and 2 are written out one by one, so raising DIFFICULTIES also needs new lines
    // here and for the foul chances.
    SerializeWithToolTip(serializer, "AI Min. Reaction Time Easy", aiMinReactionTime[0],
                         "Fastest possible reaction in seconds for the AI in easy mode");
    SerializeWithToolTip(serializer, "AI Max. Reaction Time Easy", aiMaxReactionTime[0],
                         "Slowest possible reaction in seconds for the AI in easy mode");
    SerializeWithToolTip(serializer, "AI Min. Reaction Time Medium", aiMinReactionTime[1],
                         "Fastest possible reaction in seconds for the AI in medium mode");
    SerializeWithToolTip(serializer, "AI Max. Reaction Time Medium", aiMaxReactionTime[1],
                         "Slowest possible reaction in seconds for the AI in medium mode");
    SerializeWithToolTip(serializer, "AI Min. Reaction Time Hard", aiMinReactionTime[2],
                         "Fastest possible reaction in seconds for the AI in hard mode");
    SerializeWithToolTip(serializer, "AI Max. Reaction Time Hard", aiMaxReactionTime[2],
                         "Slowest possible reaction in seconds for the AI in hard mode");
    SerializeFoulChance(serializer, "AI Chance of Foul Easy", aiChanceOfFoul[0],
                        "AIs chance of making a foul in percent in easy mode");
    SerializeFoulChance(serializer, "AI Chance of Foul Medium", aiChanceOfFoul[1],
                        "AIs chance of making a foul in percent in medium mode");
    SerializeFoulChance(serializer, "AI Chance of Foul Hard", aiChanceOfFoul[2],
                        "AIs chance of making a foul in percent in hard mode");
    // Besides the tie itself, this value shifts the limit for a late second grab: with 0.05 and a
    // desired grab time of 0.2, that limit is (0.2 + 0.05) / 2 = 0.125 s.
    SerializeWithToolTip(serializer, "Tie Time", tieTime,
                         "Nobody will get a piece if both players press faster than this (in seconds).");

    SerializerHintToolTip groupTip{String("Please do not change unless you know what you are doing!")};
    PassHint(serializer, groupTip, 0);
    serializer.BeginSection(kSpaghettiGroup);
    SerializerHintToolTip centerTip{String("Spaghetti Center")};
    PassHint(serializer, centerTip, 0);
    m_spaghettiCenter.ReadPosition(serializer);
    // Joined with |= and not ||, since a short circuit would skip reading the remaining grab times
    // once one had changed.
    bool grabChanged = SerializeGrabTime(serializer, "Grab Time Male Animation v1", grabTimeMaleV1, kSpaghettiGrabTipV1);
    grabChanged |= SerializeGrabTime(serializer, "Grab Time Male Animation v2", grabTimeMaleV2, kSpaghettiGrabTipV2);
    grabChanged |= SerializeGrabTime(serializer, "Grab Time Female Animation v1", grabTimeFemaleV1, kSpaghettiGrabTipV1);
    grabChanged |= SerializeGrabTime(serializer, "Grab Time Female Animation v2", grabTimeFemaleV2, kSpaghettiGrabTipV2);
    // Raises the flag but does not lower it: assigning grabChanged directly would let a second,
    // unchanged read wipe out a recomputation the game has not done yet.
    if (grabChanged)
        grabTimesChanged = true;
    // A change here leaves grabTimesChanged alone. The value sets the playback speed of the grab:
    // 0.136 / 0.2 plays the animation at 0.68.
    SerializeWithToolTip(serializer, "Desired Grab Time", desiredGrabTime,
                         "The time the second reacting player has to grab at least a small piece of the spaghetti. It is "
                         "also the time the first character needs to move its hand to the spaghetti. It changes the "
                         "difficulty, since a player gets no point for grabbing the smaller piece.");
    serializer.EndSection();
}

// Kept apart from Serialize so that each platform section can carry its own force.
void SpaghettiMiniGameInfo::SerializePlatform(Serializer& serializer, const char* /*sectionName*/)
{
    SerializeWithToolTip(serializer, "Gesture Start Force", gestureStartForce,
                         "Start force which is required to trigger the gesture");
}

// Asking the centre uses up its report, so the answer is held in a local for both the mark and the
// return value. The mark is set on a move and left as it is otherwise, which keeps changes noted
// elsewhere.
bool SpaghettiMiniGameInfo::TakeChanged()
{
    const bool moved = m_spaghettiCenter.TakeChanged();
    if (moved)
        SetChanged(true);
    return moved;
}
