/*
 * Checks nodes that alter or supply poses and root motion on their way through a state graph. Most
 * tests link a scripted source to input 0, ask the node for a pose, a duration or motion, and then
 * look at both the answer and the arguments that reached the source. Mirroring and stored poses
 * also depend on a character, so their nodes are bound before a usable result is expected. The
 * other cases cover the prefix swap behind bone pairing, the allocations made when a node copies
 * its token, and a ring of nodes that feed each other.
 */
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/pose/PosePool.h"
#include "stategraph/nodes/MirroredBoneName.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"
#include "tests/stategraph/nodes/BoundCharacter.h"
#include "tests/stategraph/nodes/FilterGraphs.h"
#include "tests/stategraph/nodes/ScriptedInput.h"
#include "tools/stategraphwriter/FilterNodeTokens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace stategraph;
using namespace anim;
using namespace modelfile;

namespace
{
using animation_fixtures::MakeTransform;

// Lets a unique_ptr give the cache back through the pool's own function instead of delete, also
// when an assertion leaves the test early.
struct PosePoolRelease
{
    void operator()(gr2_pose_cache* cache) const { DestroyPosePool(cache); }
};
struct LocalPoseRelease
{
    void operator()(gr2_local_pose* pose) const { FreeLocalPose(pose); }
};

// Copies the position into a vector so that one comparison covers all three coordinates and a
// failure prints them. The bone index is not checked and must lie within the pose.
std::vector<float> PositionOf(const gr2_local_pose* pose, std::int32_t bone)
{
    const gr2_transform& transform = pose->Transforms[bone].Transform;
    return {transform.Position[0], transform.Position[1], transform.Position[2]};
}

TEST(LodProtectTest, AsksItsInputAtFullDetailAndPassesTheRestThrough)
{
    FreshKindNode fresh = MakeFreshKind("lod_protect");
    stategraph::node* lod = fresh->AsNode();
    ASSERT_EQ(lod->GetNumInputs(), 1);
    EXPECT_STREQ(lod->GetOutputName(0), "Pose");
    // With no input linked the node has defined answers: no pose, a duration of -1, and no motion.
    EXPECT_EQ(lod->PoseAt(0, 1.0f, 0.5f, nullptr), nullptr);
    EXPECT_EQ(lod->OutputDuration(0), -1.0f);
    // Filled with ones so that the zero expected below proves the node clears the output even when
    // it returns false.
    float translation[3] = {1.0f, 1.0f, 1.0f};
    float rotation[3] = {1.0f, 1.0f, 1.0f};
    EXPECT_FALSE(lod->RootMotionOver(0, 1.0f, 0.1f, translation, rotation, false));
    EXPECT_EQ(translation[0], 0.0f);

    ScriptedNode source = MakeScripted();
    lod->SetInput(0, source.get(), 0);
    lod->PoseAt(0, 1.0f, 0.5f, nullptr);
    // The caller asked with 0.5, but the source must see 0; the time of 1 arrives unchanged.
    EXPECT_EQ(source->poseError, 0.0f);
    EXPECT_EQ(source->poseTime, 1.0f);
    source->duration = 2.5f;
    source->looped = true;
    source->motion[2] = 4.0f;
    EXPECT_EQ(lod->OutputDuration(0), 2.5f);
    EXPECT_TRUE(lod->LoopedWithin(0, 1.0f, 0.1f));
    lod->RestartClockAt(0, 3.0f);
    EXPECT_EQ(source->restartTime, 3.0f);
    ASSERT_TRUE(lod->RootMotionOver(0, 1.0f, 0.1f, translation, rotation, false));
    EXPECT_EQ(translation[2], 4.0f);
    // The step goes to the input unchanged, a backward one too.
    ASSERT_TRUE(lod->RootMotionOver(0, 1.0f, -0.1f, translation, rotation, false));
    EXPECT_EQ(source->motionStep, -0.1f);
    EXPECT_EQ(lod->GetInputForOutput(0), 0);
}

TEST(ConstantVelocityTest, MovesAlongItsAxisInsteadOfTheInputsMotion)
{
    StateGraphTokenBuilder builder;
    LoadedFilterNode loaded(builder, AddConstantVelocityToken(builder, {0.0f, 1.0f, 0.0f}, 2.0f));
    stategraph::node* velocity = loaded.Node();
    ASSERT_NE(velocity, nullptr);
    // Nines make an output that was never written stand out from a zero result.
    float translation[3] = {9.0f, 9.0f, 9.0f};
    float rotation[3] = {9.0f, 9.0f, 9.0f};
    // Without an input the call still succeeds but yields no movement, although the node has a
    // speed of 2.
    ASSERT_TRUE(velocity->RootMotionOver(0, 1.0f, 0.5f, translation, rotation, false));
    EXPECT_EQ(std::vector<float>(translation, translation + 3), std::vector<float>(3, 0.0f));

    ScriptedNode source = MakeScripted();
    source->turn[1] = 1.0f;
    source->motion[0] = 5.0f;
    velocity->SetInput(0, source.get(), 0);
    // Axis (0, 1, 0) times speed 2 times step 0.5 gives (0, 1, 0). The source's own motion of 5
    // along x and its turn of 1 must not show up in the result.
    ASSERT_TRUE(velocity->RootMotionOver(0, 1.0f, 0.5f, translation, rotation, false));
    EXPECT_EQ(std::vector<float>(translation, translation + 3), (std::vector<float>{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(std::vector<float>(rotation, rotation + 3), std::vector<float>(3, 0.0f));
    // Unlike lod_protect, which hands a negative step on, this node refuses it, and it also
    // refuses a missing translation output.
    EXPECT_FALSE(velocity->RootMotionOver(0, 1.0f, -0.5f, translation, rotation, false));
    EXPECT_FALSE(velocity->RootMotionOver(0, 1.0f, 0.5f, nullptr, rotation, false));
    velocity->PoseAt(0, 2.0f, 0.25f, nullptr);
    // The error reaches the source as given; this node replaces motion and leaves pose requests
    // alone.
    EXPECT_EQ(source->poseError, 0.25f);
}

TEST(MirroredBoneNameTest, PrefixPairsMatchOnlyAtTheStartIgnoringCase)
{
    char left[] = "left", right[] = "Right", empty[] = "", other[] = "Other";
    // A flat list in which neighbours form a pair, so the count passed along is 4 strings, not 2
    // pairs.
    char* swaps[] = {empty, other, left, right};
    struct Case
    {
        const char* name;
        const char* mirrored;
    };
    // The replacement takes its spelling from the list and the rest of the name is kept:
    // "RIGHT_Leg" matches "Right" and becomes "left_Leg". "UpperLeftArm" stays as it is because
    // the prefix is not at its start.
    const Case cases[] = {{"LeftArm", "RightArm"}, {"RIGHT_Leg", "left_Leg"}, {"Root", "Root"},
                          {"UpperLeftArm", "UpperLeftArm"}, {"OtherHand", "OtherHand"}, {"Left", "Right"}};
    for (const Case& c : cases)
    {
        // Preset text shows that a name without a partner, such as "Root", is still written to the
        // buffer.
        char buffer[64] = "unchanged";
        ASSERT_TRUE(stategraph::MirroredBoneName(c.name, buffer, sizeof buffer, swaps, 4)) << c.name;
        EXPECT_STREQ(buffer, c.mirrored) << c.name;
    }
    char buffer[64];
    ASSERT_TRUE(stategraph::MirroredBoneName("LeftArm", buffer, sizeof buffer, nullptr, 0));
    EXPECT_STREQ(buffer, "LeftArm");

    CapturedRuntimeLog log;
    // "RightArm" needs 9 bytes, "LeftArm" 8.
    char small[8];
    EXPECT_FALSE(stategraph::MirroredBoneName("LeftArm", small, sizeof small, swaps, 4));
    EXPECT_TRUE(stategraph::MirroredBoneName("LeftArm", small, sizeof small, nullptr, 0));
    EXPECT_FALSE(stategraph::MirroredBoneName("LeftArm", small, 7, nullptr, 0));
    // One message for each refused call, in call order: the swapped name that does not fit reports
    // first, then the plain copy into 7 bytes. The call between them succeeds and logs nothing.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"construction of mirrored name buffer failed!",
                                                        "insufficient buffer size for mirror buffer"}));
    for (const CapturedRuntimeLog::Entry& entry : log.Entries())
        EXPECT_EQ(entry.sourceFile, "stategraph_mirror") << entry.message;
}

// Supplies a rig with a root and one arm on each side, and a source that hands out one shared
// pose. The three bones get different positions, so a swap of sides can be told apart from a
// change of sign.
class MirrorNodeTest : public ::testing::Test
{
protected:
    MirrorNodeTest()
        : m_character({{"Root", -1}, {"L_Arm", 0, MakeTransform({1, 0, 0}, {0, 0, 0, 1})},
                       {"R_Arm", 0, MakeTransform({-1, 0, 0}, {0, 0, 0, 1})}}),
          m_pose(NewLocalPose(3))
    {
        // The rest pose has to be built first, since it fills in the whole pose; the positions set
        // after it would otherwise be overwritten.
        BuildRestLocalPose(m_character.Rig(), 0, 3, *m_pose);
        m_pose->Transforms[0].Transform = MakeTransform({0.5f, 1, 0}, {0, 0, 0, 1});
        m_pose->Transforms[1].Transform = MakeTransform({1, 2, 3}, {0, 0, 0, 1});
        m_pose->Transforms[2].Transform = MakeTransform({-4, 5, 6}, {0, 0, 0, 1});
        // The source gets a plain pointer and m_pose stays the owner. Nodes that change the pose
        // in place therefore change what every later request returns.
        m_source->pose = m_pose.get();
    }

    BoundCharacter m_character;
    std::unique_ptr<gr2_local_pose, LocalPoseRelease> m_pose;
    ScriptedNode m_source = MakeScripted();
};

TEST_F(MirrorNodeTest, ABoundMirrorSwapsSidesAndMirrorsAcrossItsAxis)
{
    StateGraphTokenBuilder builder;
    // The prefixes differ in case from the bones "L_Arm" and "R_Arm", so pairing them relies on
    // the match ignoring case.
    LoadedFilterNode loaded(builder, AddMirrorToken(builder, 0, {"l_", "R_"}));
    stategraph::node* mirror = loaded.Node();
    ASSERT_NE(mirror, nullptr);
    EXPECT_STREQ(mirror->GetTypeName(), "mirror");
    ASSERT_TRUE(mirror->SetInput(0, m_source.get(), 0));
    ASSERT_TRUE(mirror->BindCharacter(m_character.Instance()));

    gr2_local_pose* mirrored = mirror->PoseAt(0, 1.0f, 0.0f, nullptr);
    // The same pointer comes back because the mirror works in place on its input's pose.
    ASSERT_EQ(mirrored, m_pose.get());
    // The root has no partner, so just its x changes sign. Each arm takes the other's position
    // with x negated: bone 2 held (-4, 5, 6), so bone 1 ends at (4, 5, 6).
    EXPECT_EQ(PositionOf(mirrored, 0), (std::vector<float>{-0.5f, 1.0f, 0.0f}));
    EXPECT_EQ(PositionOf(mirrored, 1), (std::vector<float>{4.0f, 5.0f, 6.0f}));
    EXPECT_EQ(PositionOf(mirrored, 2), (std::vector<float>{-1.0f, 2.0f, 3.0f}));

    m_source->motion[0] = 1.0f;
    m_source->motion[1] = 2.0f;
    m_source->motion[2] = 3.0f;
    m_source->turn[0] = 0.1f;
    m_source->turn[1] = 0.2f;
    m_source->turn[2] = 0.3f;
    float translation[3];
    float rotation[3];
    ASSERT_TRUE(mirror->RootMotionOver(0, 1.0f, 0.1f, translation, rotation, false));
    EXPECT_EQ(std::vector<float>(translation, translation + 3), (std::vector<float>{-1.0f, 2.0f, 3.0f}));
    // A reflection across x keeps the turn about x and reverses the turns about y and z, the
    // opposite of what it does to the translation.
    EXPECT_EQ(std::vector<float>(rotation, rotation + 3), (std::vector<float>{0.1f, -0.2f, -0.3f}));

    // Unbound there is no mirror setup: the reflection refuses it with its parameter check and the pose
    // passes unmirrored.
    mirror->UnbindCharacter();
    CapturedRuntimeLog log;
    EXPECT_EQ(mirror->PoseAt(0, 1.0f, 0.0f, nullptr), m_pose.get());
    // Still -0.5 from the first request; had this one mirrored the shared pose again, the root
    // would be back at 0.5.
    EXPECT_EQ(PositionOf(m_pose.get(), 0), (std::vector<float>{-0.5f, 1.0f, 0.0f}));
    EXPECT_TRUE(log.Contains("Parameter check failed"));
}

TEST_F(MirrorNodeTest, ASkeletonWhoseSidesCannotBePairedFailsTheBind)
{
    FreshKindNode fresh = MakeFreshKind("mirror");
    stategraph::node* mirror = fresh->AsNode();
    EXPECT_STREQ(mirror->GetOutputName(0), "Mirror");
    // Without prefix pairs every bone is its own partner.
    ASSERT_TRUE(mirror->BindCharacter(m_character.Instance()));
    mirror->UnbindCharacter();

    StateGraphTokenBuilder builder;
    // "L_Arm" would need a partner called "Left_Arm", which this rig does not have, so the remap
    // cannot be built and the bind fails.
    LoadedFilterNode loaded(builder, AddMirrorToken(builder, 1, {"L_", "Left_"}));
    CapturedRuntimeLog log;
    EXPECT_FALSE(loaded.Node()->BindCharacter(m_character.Instance()));
    EXPECT_TRUE(log.Contains("Failed to construct mirroring remap buffer"));

    float translation[3];
    float rotation[3];
    // With its bind failed and no input linked, the node must answer false rather than report
    // motion.
    EXPECT_FALSE(loaded.Node()->RootMotionOver(0, 1.0f, 0.1f, translation, rotation, false));
}

TEST(PoseFilterSourceTest, EachKindCopiesItsPartUnderItsOwnSourceName)
{
    struct Case
    {
        const char* source;
        std::function<unsigned char*(StateGraphTokenBuilder&)> addToken;
        // The kind part, and what it points at: a stored pose's record and entries, a list and its texts.
        long copies;
    };
    // The counts follow from what each part points at: a stored pose needs its part, record and
    // entries, which is 3; a mirror needs its part, the list and two texts, which is 4. The other
    // two point at nothing further.
    const Case cases[] = {
        {"stategraph_pose_storage",
         [](StateGraphTokenBuilder& b) { return AddPoseStorageToken(b, {MakeTransform({7, 8, 9}, {0, 0, 0, 1})}); }, 3},
        {"stategraph_mirror", [](StateGraphTokenBuilder& b) { return AddMirrorToken(b, 0, {"l_", "R_"}); }, 4},
        {"stategraph_lod_protect", [](StateGraphTokenBuilder& b) { return AddLodProtectToken(b); }, 1},
        {"stategraph_constant_velocity", [](StateGraphTokenBuilder& b) { return AddConstantVelocityToken(b, {0, 1, 0}, 2); }, 1},
    };
    for (const Case& c : cases)
    {
        StateGraphTokenBuilder builder;
        LoadedFilterNode loaded(builder, c.addToken(builder), PointerWidth64);
        ASSERT_NE(loaded.Node(), nullptr) << c.source;
        // Set up after loading, so that allocations made while creating the node are not recorded
        // with those of the copy.
        RecordingAllocationHooks allocations;
        loaded.Node()->EnsureOwnToken();
        const std::vector<RecordingAllocationHooks::Request> requests = allocations.Requests();
        // Requests made under other source names are left out, so a node that copied its part
        // under the wrong name would fall short of its count.
        const auto named = std::count_if(requests.begin(), requests.end(),
                                         [&](const RecordingAllocationHooks::Request& r) { return r.sourceFile == c.source; });
        EXPECT_EQ(named, c.copies) << c.source;
    }
}

TEST(PoseStorageTest, OutputsTheStoredPoseOverTheRestPose)
{
    BoundCharacter character({{"Root", -1, MakeTransform({0, 1, 0}, {0, 0, 0, 1})},
                              {"Head", 0, MakeTransform({0, 2, 0}, {0, 0, 0, 1})}});
    std::unique_ptr<gr2_pose_cache, PosePoolRelease> cache(MakePosePool());
    StateGraphTokenBuilder builder;
    // No transforms are given, so once bound this node has nothing to lay over the rest pose.
    LoadedFilterNode loadedEmpty(builder, AddPoseStorageToken(builder));
    ASSERT_NE(loadedEmpty.Node(), nullptr);
    StateGraphTokenBuilder otherBuilder;
    LoadedFilterNode loadedStored(
        otherBuilder, AddPoseStorageToken(otherBuilder, {MakeTransform({7, 8, 9}, {0, 0, 0, 1})}, 0.5f, 0.75f), PointerWidth64);

    // Before a bind there is no skeleton to build a pose for, so the answer is null even with a
    // valid cache.
    EXPECT_EQ(loadedEmpty.Node()->PoseAt(0, 0.0f, 0.0f, cache.get()), nullptr);
    ASSERT_TRUE(loadedEmpty.Node()->BindCharacter(character.Instance()));
    gr2_local_pose* rest = loadedEmpty.Node()->PoseAt(0, 0.0f, 0.0f, cache.get());
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(PositionOf(rest, 0), (std::vector<float>{0, 1, 0}));
    EXPECT_EQ(PositionOf(rest, 1), (std::vector<float>{0, 2, 0}));
    {
        CapturedRuntimeLog log;
        EXPECT_EQ(loadedEmpty.Node()->PoseAt(0, 0.0f, 0.0f, nullptr), nullptr);
        EXPECT_EQ(log.Messages(), std::vector<std::string>{"Parameter check failed. (Verbose logging disabled)"})
            << "a missing cache is the caller's fault, reported";
    }

    stategraph::node* storage = loadedStored.Node();
    ASSERT_NE(storage, nullptr);
    ASSERT_TRUE(storage->BindCharacter(character.Instance()));
    // An edit makes the node copy its stored pose; it still answers the same.
    storage->SetName("Captured");
    gr2_local_pose* pose = storage->PoseAt(0, 0.0f, 0.0f, cache.get());
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(PositionOf(pose, 0), (std::vector<float>{7, 8, 9}));
    // One stored entry covers bone 0 alone; bone 1 falls back to its rest position.
    EXPECT_EQ(PositionOf(pose, 1), (std::vector<float>{0, 2, 0}));
    // The stored entry keeps its weight, and the pose the stored fill threshold.
    EXPECT_EQ(pose->Transforms[0].Weight, 0.5f);
    // A bone filled from the rest pose has full weight, unlike the stored entry's 0.5.
    EXPECT_EQ(pose->Transforms[1].Weight, 1.0f);
    EXPECT_EQ(pose->FillThreshold, 0.75f);
    float translation[3] = {1, 1, 1};
    float rotation[3] = {1, 1, 1};
    // A stored pose stands still: a forward step succeeds with the preset ones cleared to zero,
    // and a backward step is refused.
    EXPECT_TRUE(storage->RootMotionOver(0, 0.0f, 0.1f, translation, rotation, false));
    EXPECT_EQ(translation[1], 0.0f);
    EXPECT_FALSE(storage->RootMotionOver(0, 0.0f, -0.1f, translation, rotation, false));
}
} // namespace

namespace
{
// Builds a ring in which a reads from b, b from the timeshift and the timeshift from a again. Each
// kind of request must come to an end and give the answer of a node without input.
TEST(PoseFilterCycleTest, NodesThatFeedEachOtherAnswerWithoutRecursingWithoutEnd)
{
    FreshKindNode first = MakeFreshKind("lod_protect");
    FreshKindNode second = MakeFreshKind("mirror");
    FreshKindNode shift = MakeFreshKind("timeshift");
    stategraph::node* a = first->AsNode();
    stategraph::node* b = second->AsNode();
    a->SetInput(0, b, 0);
    b->SetInput(0, shift->AsNode(), 0);
    // This link closes the ring, through the timeshift's input 2.
    shift->AsNode()->SetInput(2, a, 0);
    float translation[3];
    float rotation[3];
    EXPECT_EQ(a->PoseAt(0, 1.0f, 0.0f, nullptr), nullptr);
    // The return value is left unchecked; what counts is that the outputs, which start
    // uninitialised, are written with zeros.
    a->RootMotionOver(0, 1.0f, 0.1f, translation, rotation, false);
    EXPECT_EQ(std::vector<float>(translation, translation + 3), std::vector<float>(3, 0.0f));
    EXPECT_EQ(a->OutputDuration(0), -1.0f);
    EXPECT_FALSE(a->LoopedWithin(0, 1.0f, 0.1f));
    // There is no result to compare: the call passes by returning at all.
    a->RestartClockAt(0, 1.0f);
    // Unlinked again, the same nodes answer as usual.
    ScriptedNode source = MakeScripted();
    // Replacing b's input breaks the ring. The source's duration of 2 then reaches a through b,
    // which shows that the earlier cut-off requests left nothing behind that blocks later ones.
    b->SetInput(0, source.get(), 0);
    source->duration = 2.0f;
    EXPECT_EQ(a->OutputDuration(0), 2.0f);
}
} // namespace
