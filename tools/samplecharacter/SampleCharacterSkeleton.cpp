/*
 * Builds the sample character's fixed bone table in code and answers questions about it by name or
 * index. A bone is known by its place in the table, and its parent is stored as such an index, so
 * the order in which bones are appended is part of the data. The table is built once, on first
 * use, and the query functions share it. They rely on a parent standing before its children, which
 * lets one forward pass or one walk up the parents do the work.
 */
#include "tools/samplecharacter/SampleCharacterSkeleton.h"

#include <array>

namespace
{
using BoneSpec = CharacterBone;

// Serves both to build the joint names and to recognise them later; its order must match
// FingerRoots, which is read with the same index.
constexpr std::array<const char*, 5> Fingers = {"Thumb", "Index", "Middle", "Ring", "Pinky"};
constexpr std::int32_t FingerJoints = 3;
// Where each finger leaves the hand (x along the arm, z forward), for the left hand.
constexpr std::array<std::array<float, 2>, 5> FingerRoots = {{{0.03f, 0.03f}, {0.09f, 0.03f}, {0.09f, 0.01f},
                                                               {0.09f, -0.01f}, {0.08f, -0.03f}}};
constexpr float FingerJointLength = 0.03f;

// Exact, case-sensitive match; the first hit wins. It takes the table as an argument so that it
// also works on one still being built.
std::int32_t IndexOf(const std::vector<BoneSpec>& bones, const std::string& name)
{
    for (std::size_t b = 0; b < bones.size(); ++b)
        if (bones[b].name == name)
            return static_cast<std::int32_t>(b);
    return -1;
}

// The offset is relative to the parent. Callers keep the returned index, not a pointer, because a
// later push_back may move the bones in memory.
std::int32_t Add(std::vector<BoneSpec>& bones, const std::string& name, std::int32_t parent, float x, float y, float z)
{
    bones.push_back({name, parent, {x, y, z}});
    return static_cast<std::int32_t>(bones.size()) - 1;
}

// One side's arm below the chest; sign is +1 for the left side, -1 for the right.
void AddArm(std::vector<BoneSpec>& bones, const std::string& side, float sign, std::int32_t chest)
{
    const std::string prefix = "bj" + side;
    const std::int32_t clavicle = Add(bones, prefix + "Clavicle", chest, sign * 0.03f, 0.12f, 0.0f);
    const std::int32_t upperArm = Add(bones, prefix + "UpperArm", clavicle, sign * 0.15f, 0.0f, 0.0f);
    const std::int32_t forearm = Add(bones, prefix + "Forearm", upperArm, sign * 0.28f, 0.0f, 0.0f);
    const std::int32_t hand = Add(bones, prefix + "Hand", forearm, sign * 0.25f, 0.0f, 0.0f);
    for (std::size_t f = 0; f < Fingers.size(); ++f)
    {
        std::int32_t parent = hand;
        for (std::int32_t joint = 1; joint <= FingerJoints; ++joint)
        {
            const bool first = joint == 1;
            // Each joint becomes the parent of the next. Only the first takes its offset from
            // FingerRoots: bjRightIndex1 sits at (-0.09, 0, 0.03) from the hand, bjRightIndex2 at
            // (-0.03, 0, 0) from bjRightIndex1.
            parent = Add(bones, prefix + Fingers[f] + std::to_string(joint), parent,
                         sign * (first ? FingerRoots[f][0] : FingerJointLength), 0.0f, first ? FingerRoots[f][1] : 0.0f);
        }
    }
}

void AddLeg(std::vector<BoneSpec>& bones, const std::string& side, float sign, std::int32_t pelvis)
{
    const std::string prefix = "bj" + side;
    // Only the thigh is moved sideways; the bones below it inherit that, so they need no sign.
    const std::int32_t thigh = Add(bones, prefix + "Thigh", pelvis, sign * 0.1f, -0.05f, 0.0f);
    const std::int32_t shin = Add(bones, prefix + "Shin", thigh, 0.0f, -0.45f, 0.0f);
    const std::int32_t foot = Add(bones, prefix + "Foot", shin, 0.0f, -0.43f, 0.0f);
    Add(bones, prefix + "Toe", foot, 0.0f, -0.05f, 0.12f);
}

std::vector<BoneSpec> MakeBones()
{
    std::vector<BoneSpec> bones;
    const std::int32_t root = Add(bones, "bjRoot", -1, 0.0f, 0.0f, 0.0f);
    const std::int32_t pelvis = Add(bones, "bjPelvis", root, 0.0f, 1.0f, 0.0f);
    const std::int32_t spine1 = Add(bones, "bjSpine1", pelvis, 0.0f, 0.1f, 0.0f);
    const std::int32_t spine2 = Add(bones, "bjSpine2", spine1, 0.0f, 0.12f, 0.0f);
    const std::int32_t chest = Add(bones, "bjSpine3", spine2, 0.0f, 0.12f, 0.0f);
    const std::int32_t neck = Add(bones, "bjNeck", chest, 0.0f, 0.15f, 0.0f);
    const std::int32_t head = Add(bones, "bjHead", neck, 0.0f, 0.1f, 0.0f);
    Add(bones, "bjJaw", head, 0.0f, 0.02f, 0.05f);
    Add(bones, "bjLeftEye", head, 0.03f, 0.08f, 0.08f);
    Add(bones, "bjRightEye", head, -0.03f, 0.08f, 0.08f);
    AddArm(bones, "Left", 1.0f, chest);
    AddArm(bones, "Right", -1.0f, chest);
    AddLeg(bones, "Left", 1.0f, pelvis);
    AddLeg(bones, "Right", -1.0f, pelvis);
    // The twist bones halfway along the forearms and thighs.
    for (const char* side : {"Left", "Right"})
    {
        const std::string prefix = std::string("bj") + side;
        const float sign = side[0] == 'L' ? 1.0f : -1.0f;
        // The lookup needs the arms to be in the table already; otherwise it gives -1 and the
        // twist bone would become a second root.
        Add(bones, prefix + "ForearmTwist", IndexOf(bones, prefix + "Forearm"), sign * 0.14f, 0.0f, 0.0f);
    }
    for (const char* side : {"Left", "Right"})
        Add(bones, std::string("bj") + side + "ThighTwist", IndexOf(bones, std::string("bj") + side + "Thigh"),
            0.0f, -0.22f, 0.0f);
    // The centre of gravity, at the pelvis, last so that the other bones keep their places.
    Add(bones, SampleCharacterCogBone, root, 0.0f, 1.0f, 0.0f);
    return bones;
}
} // namespace

const std::vector<BoneSpec>& SampleCharacterBones()
{
    // MakeBones must not call SampleCharacterBoneIndex, which would re-enter this initialisation.
    static const std::vector<BoneSpec> bones = MakeBones();
    return bones;
}

bool IsSampleCharacterFingerBone(const std::string& name)
{
    // Matches anywhere in the name, so a new bone whose name contains "Ring" or "Index", say,
    // would count as a finger too.
    for (const char* finger : Fingers)
        if (name.find(finger) != std::string::npos)
            return true;
    return false;
}

std::int32_t SampleCharacterBoneIndex(const std::string& name)
{
    return IndexOf(SampleCharacterBones(), name);
}

std::vector<std::string> SampleCharacterUpperBody()
{
    const std::vector<BoneSpec>& bones = SampleCharacterBones();
    std::vector<bool> upper(bones.size(), false);
    std::vector<std::string> names;
    for (std::size_t b = 0; b < bones.size(); ++b)
    {
        const std::int32_t parent = bones[b].parent;
        // The parent's flag is already final here. bjSpine2 (index 3) sets its own, bjSpine3 (4)
        // takes it from 3, and bjLeftForearmTwist, near the end, takes it from the forearm.
        upper[b] = bones[b].name == SampleCharacterUpperBodyBone || (parent >= 0 && upper[static_cast<std::size_t>(parent)]);
        if (upper[b])
            names.push_back(bones[b].name);
    }
    return names;
}

std::vector<float> SampleCharacterRestPosition(std::int32_t bone)
{
    const std::vector<BoneSpec>& bones = SampleCharacterBones();
    std::vector<float> position(3, 0.0f);
    // A negative index gives the origin; others must be below the bone count. For bjLeftHand, x
    // adds up to 0.25 + 0.28 + 0.15 + 0.03 = 0.71 and y to 1.46.
    for (std::int32_t b = bone; b >= 0; b = bones[static_cast<std::size_t>(b)].parent)
        for (std::size_t axis = 0; axis < position.size(); ++axis)
            position[axis] += bones[static_cast<std::size_t>(b)].position[axis];
    return position;
}
