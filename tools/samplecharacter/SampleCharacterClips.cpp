/*
 * Builds the sample character's animation clips from small tables of sine swings and writes them
 * as animation files. A table row goes through AddClip, which walks the skeleton, picks a swing
 * for each bone, samples it at evenly spaced keys and hands the curves to a CharacterTreeWriter;
 * the clip records are then gathered under a file root and serialised by WriteContainer. The order
 * of the main table is also the order SampleCharacterClips reports, so list and file agree index
 * by index. The tables are function statics, built on first use and shared by later calls.
 */
#include "tools/samplecharacter/SampleCharacter.h"

#include "animation/curves/CurveFormatId.h"
#include "modelfile/schema/FileInfoType.h"
#include "tools/samplecharacter/CharacterTreeWriter.h"
#include "tools/samplecharacter/SampleCharacterClipTree.h"
#include "tools/samplecharacter/SampleCharacterSkeleton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace anim;
using namespace modelfile;

namespace
{

constexpr float KeysPerSecond = 15.0f;
// Matters for very short clips: at 0.2 seconds the rate alone gives 3 + 1 = 4 keys, which this
// raises to 5. It also keeps the count - 1 that KeyTimes divides by above zero.
constexpr std::int32_t FewestKeys = 5;
constexpr float FrameStep = 1.0f / 30.0f;
// Bones a clip does not move breathe a little, each a bit later than the one before.
constexpr float RestingSwing = 0.02f;
// Walking and running bob the pelvis twice per cycle (once per step).
constexpr float StepBob = 0.03f;
constexpr float StepsPerCycle = 2.0f;

// One bone turning to and fro about an axis: angle(t) = offset + amplitude sin(2 pi (cycles t / length + phase)).
struct Swing
{
    const char* bone;
    std::int32_t axis;
    // Offset and amplitude are radians, since SwingKeys passes them to sin and cos.
    float offset;
    float amplitude;
    // A fraction of a cycle, not an angle: 0.5 sets the right thigh opposite the left.
    float phase = 0.0f;
    // Keep this whole, or the last key no longer matches the first and a looping clip jumps.
    float cycles = 1.0f;
};

struct ClipMotion
{
    SampleClip clip;
    bool steps;
    // Bones missing here get the resting swing. A name that matches no bone has no effect, because
    // the lookup runs from the skeleton to this list.
    std::vector<Swing> swings;
};

// The values index x, y and z of the quaternion in SwingKeys, so they must stay within 0 to 2; a 3
// would overwrite w.
enum Axis : std::int32_t
{
    X = 0,
    Y = 1,
    Z = 2
};

const std::vector<ClipMotion>& Motions()
{
    // In walk and run the arms carry the opposite phase of the thigh on their side. A shin's
    // offset equals its amplitude, so its angle runs from 0 to twice that (0 to 0.6 in walk) and
    // does not go negative.
    static const std::vector<ClipMotion> motions = {
        {{"idle", 2.0f},
         false,
         {{"bjSpine1", X, 0.0f, 0.03f},
          {"bjSpine3", X, 0.0f, 0.02f, 0.25f},
          {"bjHead", Y, 0.0f, 0.08f},
          {"bjLeftUpperArm", Z, -1.2f, 0.03f},
          {"bjRightUpperArm", Z, 1.2f, 0.03f}}},
        {{"walk", 1.0f},
         true,
         {{"bjLeftThigh", X, 0.0f, 0.45f},
          {"bjRightThigh", X, 0.0f, 0.45f, 0.5f},
          {"bjLeftShin", X, 0.3f, 0.3f, 0.25f},
          {"bjRightShin", X, 0.3f, 0.3f, 0.75f},
          {"bjLeftUpperArm", Z, -1.2f, 0.15f, 0.5f},
          {"bjRightUpperArm", Z, 1.2f, 0.15f},
          {"bjPelvis", Y, 0.0f, 0.1f}}},
        {{"run", 0.6f},
         true,
         {{"bjLeftThigh", X, 0.1f, 0.8f},
          {"bjRightThigh", X, 0.1f, 0.8f, 0.5f},
          {"bjLeftShin", X, 0.6f, 0.6f, 0.25f},
          {"bjRightShin", X, 0.6f, 0.6f, 0.75f},
          {"bjLeftUpperArm", Z, -1.1f, 0.3f, 0.5f},
          {"bjRightUpperArm", Z, 1.1f, 0.3f},
          {"bjLeftForearm", Y, 1.2f, 0.3f, 0.5f},
          {"bjRightForearm", Y, -1.2f, 0.3f},
          {"bjSpine1", X, 0.15f, 0.03f}}},
        {{"wave", 1.5f},
         false,
         {{"bjRightUpperArm", Z, -0.3f, 0.1f},
          {"bjRightForearm", Z, -1.2f, 0.5f, 0.0f, 3.0f},
          {"bjRightHand", Z, 0.0f, 0.3f, 0.25f, 3.0f},
          {"bjHead", Y, -0.2f, 0.05f},
          {"bjLeftUpperArm", Z, -1.2f, 0.03f}}},
        {{"cheer", 2.5f},
         false,
         {{"bjLeftUpperArm", Z, 0.5f, 0.3f, 0.0f, 2.0f},
          {"bjRightUpperArm", Z, -0.5f, 0.3f, 0.0f, 2.0f},
          {"bjLeftForearm", Z, 0.4f, 0.4f, 0.0f, 4.0f},
          {"bjRightForearm", Z, -0.4f, 0.4f, 0.0f, 4.0f},
          {"bjSpine1", X, 0.0f, 0.1f, 0.0f, 2.0f},
          {"bjHead", X, -0.1f, 0.15f, 0.0f, 2.0f}}},
        {{"think", 3.0f},
         false,
         {{"bjRightUpperArm", Z, 1.2f, 0.02f},
          {"bjRightForearm", Y, 2.0f, 0.05f},
          {"bjHead", Z, 0.2f, 0.05f},
          {"bjSpine2", Y, 0.0f, 0.05f},
          {"bjLeftUpperArm", Z, -1.2f, 0.02f}}},
        {{"lose", 1.8f},
         false,
         {{"bjSpine1", X, 0.35f, 0.05f},
          {"bjSpine2", X, 0.2f, 0.02f},
          {"bjHead", X, 0.4f, 0.1f, 0.0f, 2.0f},
          {"bjLeftUpperArm", Z, -1.3f, 0.05f},
          {"bjRightUpperArm", Z, 1.3f, 0.05f}}},
    };
    return motions;
}

std::int32_t KeyCount(float seconds)
{
    // One key more than there are intervals: run, at 0.6 seconds, has 9 intervals and 10 keys.
    // lround takes halves away from zero, so wave's 22.5 becomes 23 intervals and 24 keys.
    return std::max(FewestKeys, static_cast<std::int32_t>(std::lround(seconds * KeysPerSecond)) + 1);
}

std::vector<float> KeyTimes(float seconds)
{
    const std::int32_t count = KeyCount(seconds);
    std::vector<float> knots;
    // Dividing by count - 1 puts a key at both ends of the clip; the 1 second walk gets 16 keys,
    // 1/15 second apart.
    for (std::int32_t k = 0; k < count; ++k)
        knots.push_back(seconds * static_cast<float>(k) / static_cast<float>(count - 1));
    return knots;
}

float Wave(float t, float seconds, float cycles, float phase)
{
    // Time is taken as a share of the clip's length, so a swing makes the same number of cycles
    // however long the clip is. The length must not be zero.
    return std::sin(2.0f * std::numbers::pi_v<float> * (cycles * t / seconds + phase));
}

// The quaternions (x, y, z, w) of the swing at the key times.
std::vector<float> SwingKeys(const Swing& swing, float seconds)
{
    std::vector<float> controls;
    for (const float t : KeyTimes(seconds))
    {
        // A quaternion holds the half angle. The idle left arm at t = 0 has angle -1.2, so half is
        // -0.6 and the key is about (0, 0, -0.565, 0.825).
        const float half = 0.5f * (swing.offset + swing.amplitude * Wave(t, seconds, swing.cycles, swing.phase));
        float quaternion[4] = {0.0f, 0.0f, 0.0f, std::cos(half)};
        quaternion[swing.axis] = std::sin(half);
        controls.insert(controls.end(), quaternion, quaternion + 4);
    }
    return controls;
}

// The pelvis at its rest place, bobbing once per step.
std::vector<float> StepKeys(const std::vector<float>& rest, float seconds)
{
    std::vector<float> controls;
    for (const float t : KeyTimes(seconds))
        controls.insert(controls.end(), {rest[0], rest[1] + StepBob * Wave(t, seconds, StepsPerCycle, 0.0f), rest[2]});
    return controls;
}

// Takes the first swing listed for the bone, so a second one for the same bone would be ignored.
Swing SwingOf(const ClipMotion& motion, const CharacterBone& bone, std::int32_t index)
{
    for (const Swing& swing : motion.swings)
        if (bone.name == swing.bone)
            return swing;
    // The float cast keeps the division from truncating to 0, which would make the bones breathe
    // in unison. The name pointer borrows from the bone, which must outlive the swing.
    return {bone.name.c_str(), X, 0.0f, RestingSwing, static_cast<float>(index) / SampleCharacterBoneCount};
}

// Linear curves through the keys (one constant for a still place).
const curve2* Linear(CharacterTreeWriter& records, std::int32_t dimension, float seconds, const std::vector<float>& keys)
{
    // Knots and keys are computed separately and agree in number because both come from the same
    // length; keys must hold dimension floats for each knot.
    return records.Curve(CurveFormatId::DaK32fC32f, 1, dimension, KeyTimes(seconds), keys);
}

unsigned char* AddClip(CharacterTreeWriter& records, const ClipMotion& motion)
{
    const float seconds = motion.clip.seconds;
    const std::vector<CharacterBone>& bones = SampleCharacterBones();
    const std::int32_t pelvis = SampleCharacterBoneIndex("bjPelvis");
    std::vector<CharacterTrack> tracks;
    for (std::size_t b = 0; b < bones.size(); ++b)
    {
        const auto index = static_cast<std::int32_t>(b);
        const std::vector<float> rest(bones[b].position.begin(), bones[b].position.end());
        // A bone that keeps its place needs a single knot at 0 with its rest position; the pelvis
        // of a stepping clip needs the full set of keys.
        const curve2* position = motion.steps && index == pelvis
                                     ? Linear(records, 3, seconds, StepKeys(rest, seconds))
                                     : records.Curve(CurveFormatId::D3Constant32f, 0, 3, {0.0f}, rest);
        const curve2* turn = Linear(records, 4, seconds, SwingKeys(SwingOf(motion, bones[b], index), seconds));
        tracks.push_back({bones[b].name, position, turn});
    }
    return records.Clip(motion.clip.name, records.Group(SampleCharacterName, tracks), seconds, FrameStep);
}
// The menu's selection clips: stepping into line, standing in line, and a raised arm when chosen.
const std::vector<ClipMotion>& SelectMotions()
{
    // Kept out of Motions so that these clips neither show up in SampleCharacterClips nor shift
    // the clip indices the state graph is built on.
    static const std::vector<ClipMotion> motions = {
        {{"selectEnter", 1.0f}, true, {{"bjSpine1", X, 0.05f, 0.03f}}},
        {{"selectIdle", 2.0f}, false, {{"bjSpine1", X, 0.0f, 0.03f}, {"bjHead", Y, 0.0f, 0.1f}}},
        {{"selected", 1.5f},
         false,
         {{"bjSpine1", X, -0.1f, 0.04f}, {"bjRightUpperArm", Z, 1.0f, 0.2f}, {"bjHead", X, -0.1f, 0.05f}}},
    };
    return motions;
}
} // namespace

const std::vector<SampleClip>& SampleCharacterClips()
{
    static const std::vector<SampleClip> clips = [] {
        std::vector<SampleClip> list;
        for (const ClipMotion& motion : Motions())
            list.push_back(motion.clip);
        return list;
    }();
    return clips;
}

ContainerWriterOptions SampleCharacterLayout()
{
    constexpr std::int32_t Lz1 = 2;
    ContainerWriterOptions options;
    options.pointerWidth = PointerWidth32;
    // Sized from the options' own section count, so there is one entry per section.
    options.sectionCompression.assign(static_cast<std::size_t>(options.sectionCount), Lz1);
    return options;
}

unsigned char* AddSampleCharacterClipRoot(CharacterTreeWriter& records)
{
    std::vector<const void*> clips;
    for (const ClipMotion& motion : Motions())
        clips.push_back(AddClip(records, motion));
    return records.FileRoot({}, {}, clips);
}

unsigned char* AddSampleSelectClipRoot(CharacterTreeWriter& records)
{
    std::vector<const void*> clips;
    for (const ClipMotion& motion : SelectMotions())
        clips.push_back(AddClip(records, motion));
    return records.FileRoot({}, {}, clips);
}

std::vector<std::uint8_t> WriteSampleSelectAnimations(const ContainerWriterOptions& options)
{
    CharacterTreeWriter records;
    return WriteContainer(FileInfoType, AddSampleSelectClipRoot(records), options);
}

std::vector<std::uint8_t> WriteSampleCharacterClip(const SampleClipLayout& layout, const ContainerWriterOptions& options)
{
    // The swing borrows the bone name from layout, which outlives this call. The remaining bones
    // get the resting swing, and the pelvis does not bob.
    const ClipMotion motion{{layout.name.c_str(), layout.seconds}, false, {{layout.bone.c_str(), X, layout.offset, layout.amplitude}}};
    CharacterTreeWriter records;
    return WriteContainer(FileInfoType, records.FileRoot({}, {}, {AddClip(records, motion)}), options);
}

std::vector<std::uint8_t> WriteSampleCharacterAnimations(const ContainerWriterOptions& options)
{
    CharacterTreeWriter records;
    return WriteContainer(FileInfoType, AddSampleCharacterClipRoot(records), options);
}
