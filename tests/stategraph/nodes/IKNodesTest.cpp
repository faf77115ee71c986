/*
 * Checks the nodes that bend a pose towards a target, a two-bone limb and an aiming chain of
 * bones, along with their axis codes, saved state, root motion and allocations. A rig pairs a
 * character with a rest pose that a scripted input hands out. The nodes change that very pose in
 * place, so tests read world positions from it afterwards or compare byte snapshots to show that
 * nothing moved. Bones are looked up by name when a character is bound, so a pose is changed only
 * after both an input and a character are in place.
 */
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/pose/WorldPoseMatrices.h"
#include "stategraph/nodes/AimAtIK.h"
#include "stategraph/nodes/AxisCodes.h"
#include "stategraph/nodes/RuntimeStateStream.h"
#include "stategraph/nodes/TwoBoneIK.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"
#include "tests/stategraph/nodes/BoundCharacter.h"
#include "tests/stategraph/nodes/FilterGraphs.h"
#include "tests/stategraph/nodes/ScriptedInput.h"
#include "tests/support/animation/ChainSkeletons.h"
#include "tools/stategraphwriter/FilterNodeTokens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace stategraph;
using namespace anim;

namespace
{
// Poses come from NewLocalPose and have to go back through FreeLocalPose, so the unique_ptr cannot
// use plain delete.
struct IKPoseRelease
{
    void operator()(gr2_local_pose* pose) const { FreeLocalPose(pose); }
};

// A character with a skeleton and an input that gives a copy of its rest pose.
class IKRig
{
public:
    explicit IKRig(const std::vector<animation_fixtures::BoneSpec>& bones)
        : character(bones), pose(NewLocalPose(character.Rig().BoneCount))
    {
        BuildRestLocalPose(character.Rig(), 0, character.Rig().BoneCount, *pose);
        // The source shares the rig's pose by raw pointer. What a node does to the pose it
        // receives therefore shows up in WorldPlace, WorldForward and Snapshot.
        source->pose = pose.get();
    }

    // The bone's world translation in the pose as it stands.
    std::vector<float> WorldPlace(std::int32_t bone) const { return WorldRow(bone, 3); }
    // Where the bone's local +Z points.
    std::vector<float> WorldForward(std::int32_t bone) const { return WorldRow(bone, 2); }

    // Row r of the bone's world matrix in the pose as it stands.
    std::vector<float> WorldRow(std::int32_t bone, std::int32_t row) const
    {
        // The world pose is built anew on each call, so the result reflects what the nodes have
        // done to the local pose up to now.
        gr2_world_pose* world = MakeWorldPose(character.Rig().BoneCount);
        ComputeWorldPose(character.Rig(), 0, character.Rig().BoneCount, *pose, nullptr, *world);
        // A row is four floats, so row 3, the translation, starts at float 12 and row 2, the Z
        // axis, at float 8.
        const float* matrix = WorldMatrixOfBone(world, bone) + 4 * row;
        // Copied out before the world pose that the matrix points into is destroyed.
        std::vector<float> values{matrix[0], matrix[1], matrix[2]};
        DestroyWorldPose(world);
        return values;
    }

    // The raw bytes of the transforms, for tests that expect a pose to pass through untouched:
    // even the smallest change in a float makes two snapshots differ.
    std::vector<unsigned char> Snapshot() const
    {
        std::vector<unsigned char> bytes(sizeof(local_pose_entry) * static_cast<std::size_t>(pose->TransformCount));
        std::memcpy(bytes.data(), pose->Transforms, bytes.size());
        return bytes;
    }

    // Declared before the pose because the constructor takes the bone count for the pose from it,
    // and members are initialised in this order.
    BoundCharacter character;
    std::unique_ptr<gr2_local_pose, IKPoseRelease> pose;
    ScriptedNode source = MakeScripted();
};

TEST(AxisCodeTest, CodesNameTheSixAxesAndAnyOtherCodeStandsForZ)
{
    const std::vector<std::vector<float>> expected = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1},
                                                      {0, 0, 1}, {0, 0, 1}};
    // Codes 0 to 2 are the positive X, Y and Z axes and 3 to 5 the negative ones. 6 and -1 lie
    // just outside that range on either side and both give +Z.
    const std::int32_t codes[] = {0, 1, 2, 3, 4, 5, 6, -1};
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        const float* axis = stategraph::AxisOfCode(codes[i]);
        EXPECT_EQ(std::vector<float>(axis, axis + 3), expected[i]) << codes[i];
    }
}

TEST(TwoBoneIKTest, ABoundNodePutsTheFootOnTheTarget)
{
    IKRig leg(animation_fixtures::LegBones());
    StateGraphTokenBuilder builder;
    // The spelling "foot" and "KNEE" is deliberate: bone names are matched without regard to case.
    TwoBoneIKSpec description{"foot", "KNEE", "Hip", 0, {0.3f, 0.8f, 0.4f}};
    LoadedFilterNode loaded(builder, AddTwoBoneIKToken(builder, description));
    auto* ik = static_cast<stategraph::twobone_ik*>(loaded.Node());
    ASSERT_NE(ik, nullptr);
    EXPECT_STREQ(ik->GetTypeName(), "twobone_ik");
    // Without an input there is no pose to work on, and the node answers null.
    EXPECT_EQ(ik->PoseAt(0, 0.0f, 0.0f, nullptr), nullptr);
    ik->SetInput(0, leg.source.get(), 0);
    ASSERT_TRUE(ik->BindCharacter(leg.character.Instance()));
    EXPECT_EQ(ik->FootBone(), 3);
    EXPECT_EQ(ik->KneeBone(), 2);
    EXPECT_EQ(ik->HipBone(), 1);
    EXPECT_EQ(std::vector<float>(ik->Target(), ik->Target() + 3), (std::vector<float>{0.3f, 0.8f, 0.4f}));

    // The node hands back its input's own pose, now altered, and not a copy; the foot's place is
    // then read from the rig.
    ASSERT_EQ(ik->PoseAt(0, 0.0f, 0.0f, nullptr), leg.pose.get());
    const std::vector<float> foot = leg.WorldPlace(3);
    EXPECT_NEAR(foot[0], 0.3f, 1e-4f);
    EXPECT_NEAR(foot[1], 0.8f, 1e-4f);
    EXPECT_NEAR(foot[2], 0.4f, 1e-4f);

    // Unbinding forgets the bones, and a node without bones passes the pose on unchanged. The
    // snapshot is of the pose already solved above, so it must stay exactly as it was.
    ik->UnbindCharacter();
    EXPECT_EQ(ik->FootBone(), -1);
    const std::vector<unsigned char> before = leg.Snapshot();
    ik->PoseAt(0, 0.0f, 0.0f, nullptr);
    EXPECT_EQ(leg.Snapshot(), before);
}

TEST(TwoBoneIKTest, BonesThatCannotFormALimbPassThePoseThrough)
{
    // The names stand in the order foot, knee, hip. In the first case the bone given as knee is
    // above the one given as hip, so the three do not follow one another up the skeleton.
    struct Case
    {
        const char* label;
        TwoBoneIKSpec description;
    };
    const Case cases[] = {
        {"knee above the hip", {"Foot", "Hip", "Knee", 0, {0.3f, 0.8f, 0.4f}}},
        {"the root as hip", {"Knee", "Hip", "Root", 0, {0.3f, 0.8f, 0.4f}}},
        {"a missing name", {"Foot", "Shin", "Hip", 0, {0.3f, 0.8f, 0.4f}}},
        {"no names", {"", "", "", 0, {0.3f, 0.8f, 0.4f}}},
    };
    for (const Case& c : cases)
    {
        // A new rig for each case, so that a pose changed by one case cannot affect the next.
        IKRig leg(animation_fixtures::LegBones());
        StateGraphTokenBuilder builder;
        LoadedFilterNode loaded(builder, AddTwoBoneIKToken(builder, c.description));
        stategraph::node* ik = loaded.Node();
        ASSERT_NE(ik, nullptr);
        ik->SetInput(0, leg.source.get(), 0);
        ik->BindCharacter(leg.character.Instance());
        const std::vector<unsigned char> before = leg.Snapshot();
        EXPECT_EQ(ik->PoseAt(0, 0.0f, 0.0f, nullptr), leg.pose.get()) << c.label;
        EXPECT_EQ(leg.Snapshot(), before) << c.label;
    }
}

TEST(AimAtIKTest, TheChainIsCountedFromTheHeadToTheLastActiveBone)
{
    struct Case
    {
        AimAtIKSpec description;
        // Expected results, with -1 for what could not be worked out. The head is found on its
        // own, so it keeps its index 4 even when another name is missing and both counts are -1.
        std::int32_t head;
        std::int32_t links;
        std::int32_t inactive;
    };
    // The links are counted upwards from the head: three to "Spine", two to "Chest". Those below
    // the first active bone are inactive, so starting at "Neck" leaves one out and starting at
    // "Chest" two. Unlike "Nowhere", "Eyes" does not void the counts: as first active bone it
    // leaves no link inactive, and as last it lets the chain run to four links.
    const Case cases[] = {
        {{"Head", "head", "Spine"}, 4, 3, 0},
        {{"Head", "Neck", "Spine"}, 4, 3, 1},
        {{"Head", "Chest", "CHEST"}, 4, 2, 2},
        {{"Head", "Eyes", "Spine"}, 4, 3, 0},
        {{"Head", "Neck", "Nowhere"}, 4, -1, -1},
        {{"Head", "", "Spine"}, 4, -1, -1},
        {{"Nobody", "Neck", "Spine"}, -1, -1, -1},
        {{"Head", "Neck", "Eyes"}, 4, 4, 1},
    };
    for (const Case& c : cases)
    {
        BoundCharacter neck(animation_fixtures::NeckBones());
        StateGraphTokenBuilder builder;
        LoadedFilterNode loaded(builder, AddAimAtIKToken(builder, c.description));
        auto* ik = static_cast<stategraph::aimat_ik*>(loaded.Node());
        ASSERT_NE(ik, nullptr);
        ik->BindCharacter(neck.Instance());
        const std::string label = c.description.head + " " + c.description.firstActive + " " + c.description.lastActive;
        EXPECT_EQ(ik->HeadBone(), c.head) << label;
        EXPECT_EQ(ik->LinkCount(), c.links) << label;
        EXPECT_EQ(ik->InactiveLinkCount(), c.inactive) << label;
    }
}

TEST(AimAtIKTest, ABoundNodeTurnsTheHeadToLookAtTheTarget)
{
    IKRig neck(animation_fixtures::NeckBones());
    StateGraphTokenBuilder builder;
    AimAtIKSpec description{"Head", "Head", "Spine", 2, 0, 1, {0.0f, 2.0f, 5.0f}};
    // Written with 64-bit pointers, so this test also covers reading the node's token back from
    // the wider file layout.
    LoadedFilterNode loaded(builder, AddAimAtIKToken(builder, description), PointerWidth64);
    auto* ik = static_cast<stategraph::aimat_ik*>(loaded.Node());
    ASSERT_NE(ik, nullptr);
    ik->SetInput(0, neck.source.get(), 0);
    ASSERT_TRUE(ik->BindCharacter(neck.character.Instance()));
    ASSERT_EQ(ik->PoseAt(0, 0.0f, 0.0f, nullptr), neck.pose.get());

    // Read after the pose was solved: turning the bones below the head also moves the head, so the
    // direction to the target has to start from its new place.
    const std::vector<float> head = neck.WorldPlace(4);
    const std::vector<float> forward = neck.WorldForward(4);
    std::vector<float> toTarget{0.0f - head[0], 2.0f - head[1], 5.0f - head[2]};
    const float length = std::sqrt(toTarget[0] * toTarget[0] + toTarget[1] * toTarget[1] + toTarget[2] * toTarget[2]);
    // The dot product of the head's forward axis and the normalised direction to the target. It is
    // 1 when they agree, and 0.999 allows an error of about 2.6 degrees.
    float cosine = 0.0f;
    for (int i = 0; i < 3; ++i)
        cosine += forward[i] * toTarget[i] / length;
    EXPECT_GT(cosine, 0.999f);
    // The cosine depends on the head's final direction alone, so the orientations of all bones are
    // checked for NaN or infinity separately.
    for (std::int32_t b = 0; b < neck.pose->TransformCount; ++b)
        for (const float component : neck.pose->Transforms[b].Transform.Orientation)
            EXPECT_TRUE(std::isfinite(component));

    // The head itself as the only chain bone above the root turns nothing.
    AimAtIKSpec rootHead{"Root", "Root", "Root"};
    StateGraphTokenBuilder other;
    LoadedFilterNode rooted(other, AddAimAtIKToken(other, rootHead));
    IKRig still(animation_fixtures::NeckBones());
    rooted.Node()->SetInput(0, still.source.get(), 0);
    rooted.Node()->BindCharacter(still.character.Instance());
    const std::vector<unsigned char> before = still.Snapshot();
    rooted.Node()->PoseAt(0, 0.0f, 0.0f, nullptr);
    EXPECT_EQ(still.Snapshot(), before);
}

// Collects saved state in a byte vector. The base holds a plain function pointer, so the callback
// gets the base pointer and casts it back, which is valid because it is installed by this type's
// constructor alone.
struct ByteStateWriter : stategraph::runtime_state_writer
{
    ByteStateWriter() : runtime_state_writer{&Append} {}
    static bool Append(runtime_state_writer* self, std::int32_t count, const void* source)
    {
        auto& bytes = static_cast<ByteStateWriter*>(self)->bytes;
        bytes.insert(bytes.end(), static_cast<const unsigned char*>(source), static_cast<const unsigned char*>(source) + count);
        return true;
    }
    std::vector<unsigned char> bytes;
};

// Plays saved bytes back from a given offset and returns how many it could copy. With 20 bytes, a
// request for 8 at offset 16 yields 4, which tells the caller that the data ran out.
struct ByteStateReader : stategraph::runtime_state_reader
{
    explicit ByteStateReader(std::vector<unsigned char> data) : runtime_state_reader{&Take}, bytes(std::move(data)) {}
    static std::int32_t Take(runtime_state_reader* self, std::int32_t offset, std::int32_t count, void* destination)
    {
        const auto& bytes = static_cast<ByteStateReader*>(self)->bytes;
        const std::int32_t left = static_cast<std::int32_t>(bytes.size()) - offset;
        // Clamped at zero so that an offset beyond the end does not turn into a negative count,
        // which would become a huge copy size.
        const std::int32_t available = std::max<std::int32_t>(0, std::min<std::int32_t>(count, left));
        std::memcpy(destination, bytes.data() + offset, static_cast<std::size_t>(available));
        return available;
    }
    std::vector<unsigned char> bytes;
};

TEST(AimAtIKTest, TargetAndBonesAreSavedAndRestored)
{
    BoundCharacter neck(animation_fixtures::NeckBones());
    StateGraphTokenBuilder builder;
    LoadedFilterNode loaded(builder, AddAimAtIKToken(builder, {"Head", "Neck", "Spine"}));
    auto* saved = static_cast<stategraph::aimat_ik*>(loaded.Node());
    ASSERT_NE(saved, nullptr);
    saved->BindCharacter(neck.Instance());
    const float target[3] = {1.0f, 2.0f, 3.0f};
    saved->SetTarget(target);
    ByteStateWriter writer;
    ASSERT_TRUE(saved->WriteRuntimeState(&writer));
    // Six values of four bytes: the three target coordinates, the head bone, the link count and
    // the inactive link count.
    EXPECT_EQ(writer.bytes.size(), 24u);

    // A fresh node that is never bound and starts with the target 0, 0, 10, so the values checked
    // after reading must have come from the stream.
    FreshKindNode fresh = MakeFreshKind("aimat_ik");
    auto* restored = static_cast<stategraph::aimat_ik*>(fresh->AsNode());
    EXPECT_EQ(std::vector<float>(restored->Target(), restored->Target() + 3), (std::vector<float>{0, 0, 10}));
    ByteStateReader reader(writer.bytes);
    std::int32_t offset = 0;
    ASSERT_TRUE(restored->ReadRuntimeState(&reader, &offset));
    // The read moves the caller's offset past what it used, so that whatever was saved next can be
    // read from there.
    EXPECT_EQ(offset, 24);
    EXPECT_EQ(std::vector<float>(restored->Target(), restored->Target() + 3), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(restored->HeadBone(), 4);
    EXPECT_EQ(restored->LinkCount(), 3);
    EXPECT_EQ(restored->InactiveLinkCount(), 1);

    // Cutting the data to 20 bytes removes the last of the six values, and the read must fail
    // rather than accept a partial state.
    ByteStateReader shortReader(std::vector<unsigned char>(writer.bytes.begin(), writer.bytes.begin() + 20));
    offset = 0;
    EXPECT_FALSE(restored->ReadRuntimeState(&shortReader, &offset));
}

TEST(IKNodeRootMotionTest, TheInputsMotionGoesOnForwardStepsOnly)
{
    // The tokens are made through functions because a token belongs to a builder, and each round
    // of the loop has its own.
    const std::function<unsigned char*(StateGraphTokenBuilder&)> addTokens[] = {
        [](StateGraphTokenBuilder& b) { return AddTwoBoneIKToken(b, {"Foot", "Knee", "Hip", 0, {0, 0, 0}}); },
        [](StateGraphTokenBuilder& b) { return AddAimAtIKToken(b, {"Head", "Neck", "Spine"}); },
    };
    for (const auto& addToken : addTokens)
    {
        StateGraphTokenBuilder builder;
        LoadedFilterNode loaded(builder, addToken(builder));
        stategraph::node* ik = loaded.Node();
        ASSERT_NE(ik, nullptr);
        const std::string kind = ik->GetTypeName();
        // Filled with ones so that the zero checked below must have been written by the node:
        // without an input it fails but still clears the translation.
        float translation[3] = {1.0f, 1.0f, 1.0f};
        float rotation[3] = {1.0f, 1.0f, 1.0f};
        EXPECT_FALSE(ik->RootMotionOver(0, 1.0f, 0.1f, translation, rotation, false)) << kind;
        EXPECT_EQ(translation[0], 0.0f) << kind;

        ScriptedNode source = MakeScripted();
        source->motion[2] = 4.0f;
        ik->SetInput(0, source.get(), 0);
        ASSERT_TRUE(ik->RootMotionOver(0, 1.0f, 0.1f, translation, rotation, false)) << kind;
        EXPECT_EQ(translation[2], 4.0f) << kind;
        // Reset so that the next check can tell whether the source was asked. A backward step is
        // refused by the node itself and must not reach the input.
        source->motionStep = ScriptedInput::NotAsked;
        EXPECT_FALSE(ik->RootMotionOver(0, 1.0f, -0.1f, translation, rotation, false)) << kind;
        EXPECT_EQ(source->motionStep, ScriptedInput::NotAsked) << kind;
        // The input and the step are both good here, so the missing translation alone makes the
        // call fail.
        EXPECT_FALSE(ik->RootMotionOver(0, 1.0f, 0.1f, nullptr, rotation, false)) << kind;
    }
}

TEST(IKNodeSourceTest, EachKindsMemoryGoesUnderItsOwnSourceName)
{
    struct Case
    {
        const char* kind;
        const char* source;
        std::function<unsigned char*(StateGraphTokenBuilder&)> addToken;
    };
    const Case cases[] = {
        {twobone_ik::KindName, "stategraph_twobone_ik",
         [](StateGraphTokenBuilder& b) { return AddTwoBoneIKToken(b, {"Foot", "Knee", "Hip", 0, {0, 0, 0}}); }},
        {aimat_ik::KindName, "stategraph_aimat_ik",
         [](StateGraphTokenBuilder& b) { return AddAimAtIKToken(b, {"Head", "Neck", "Spine"}); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        {
            // A fresh node: its token, the token's parts and the node object.
            RecordingAllocationHooks allocations;
            // Declared after the recorder, so the node is freed first, while the recorder is still
            // there to take the releases.
            const FreshKindNode fresh = MakeFreshKind(c.kind);
            ASSERT_NE(fresh, nullptr);
            EXPECT_EQ(allocations.RequestsNamed(c.source), 4);
        }
        StateGraphTokenBuilder builder;
        LoadedFilterNode loaded(builder, c.addToken(builder));
        ASSERT_NE(loaded.Node(), nullptr);
        // Set up after the graph is loaded, so that the count covers just what EnsureOwnToken asks
        // for.
        RecordingAllocationHooks allocations;
        loaded.Node()->EnsureOwnToken();
        // The copied kind part and its three bone names.
        EXPECT_EQ(allocations.RequestsNamed(c.source), 4);
    }
}
} // namespace
