/*
 * Resolves the bone names of hand-built meshes against one or two skeletons and checks the index
 * maps, byte sizes, log messages and skinning that follow. The fixture builds mesh and skeleton
 * records in memory; NewMeshBinding turns them into a binding, whose maps are read back through
 * accessors before DestroyMeshBinding releases it. A CapturedRuntimeLog has to exist before the
 * call whose messages it should hold. Refused input shows as a null binding or a size of 0
 * together with a log message. The last two tests carry bindings on into matrix computation and
 * vertex deformation.
 */
#include "animation/skinning/MeshBinding.h"

#include "animation/pose/WorldPoseMatrices.h"
#include "animation/skinning/DeformerEntry.h"
#include "animation/skinning/MeshDeformer.h"
#include "animation/skinning/VertexLayouts.h"
#include "animation/records/MeshRecords.h"
#include "modelfile/schema/FileInfoType.h"
#include "tests/support/animation/AnimationRecordFixture.h"
#include "tests/animation/skinning/SkinningFixtures.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace anim;
using namespace modelfile;

using animation_fixtures::AnimationRecordFixture;

namespace
{
// Expected once for every call that rejects its arguments; the tests compare the whole text.
constexpr const char* ParameterCheckMessage = "Parameter check failed. (Verbose logging disabled)";

class MeshBindingTest : public ::testing::Test
{
protected:
    // A mesh skinned to the named bones, in that order.
    const mesh* Mesh(const std::vector<std::string>& boneNames)
    {
        TreeBuilder& tree = m_records.Tree();
        unsigned char* record = tree.Add(MeshType);
        const auto count = static_cast<std::int32_t>(boneNames.size());
        // Without names the array stays null with a count of 0, which is how Mesh({}) makes a mesh
        // that has no bone bindings.
        unsigned char* bindings = count > 0 ? tree.AddArray(BoneBindingType, count) : nullptr;
        // The bindings are raw bytes here, so each step advances by the record size that the type
        // description gives.
        for (std::int32_t i = 0; i < count; ++i)
            tree.SetString(bindings + i * GetTotalObjectSize(BoneBindingType), BoneBindingType, "BoneName", boneNames[i]);
        tree.SetArray(record, MeshType, "BoneBindings", bindings, count);
        return reinterpret_cast<const mesh*>(record);
    }

    // Five bones, each given with its parent's index: Hip 0, Leg 1, Foot 2, Spine 3 and a second
    // Spine 4. The repeated name lets a test see which of two equal names a lookup picks.
    skeleton* Rig() { return m_records.Skeleton({{"Hip"}, {"Leg", 0}, {"Foot", 1}, {"Spine", 0}, {"Spine", 3}}); }

    // Copies the indices out so that they compare by value. Nothing bounds the read, so count must
    // not exceed the bone total of the binding.
    static std::vector<std::int32_t> Map(const std::int32_t* map, std::int32_t count)
    {
        return std::vector<std::int32_t>(map, map + count);
    }

    AnimationRecordFixture m_records;
};

// The role is "ToSkeleton" or "FromSkeleton", which tells apart the two lookups of a binding that
// spans two skeletons.
std::string Missing(const std::string& name, const char* skeletonRole)
{
    std::string text = "NewMeshBinding: Unable to find bone: '";
    text += name;
    text += "' in the ";
    text += skeletonRole;
    return text;
}
} // namespace

TEST_F(MeshBindingTest, OneSkeletonSharesOneMap)
{
    const skeleton* rig = Rig();
    const mesh* skin = Mesh({"Hip", "Spine"});
    CapturedRuntimeLog log;
    gr2_mesh_binding* binding = NewMeshBinding(skin, rig, rig);
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(BindingBoneTotal(binding), 2);
    EXPECT_EQ(Map(BindingToBoneMap(binding), 2), (std::vector<std::int32_t>{0, 3})) << "the lower of two Spines";
    // Two pointers are compared, not two lists: with a single skeleton both accessors must return
    // the same storage.
    EXPECT_EQ(BindingFromBoneMap(binding), BindingToBoneMap(binding));
    EXPECT_FALSE(MeshBindingCrossesSkeletons(binding));
    EXPECT_EQ(BindingMesh(binding), skin);
    EXPECT_EQ(BindingFromSkeleton(binding), rig);
    EXPECT_EQ(BindingToSkeleton(binding), rig);
    // One shared map of two 4-byte indices adds 8 bytes to the struct.
    EXPECT_EQ(MeshBindingByteSize(skin, rig, rig), static_cast<std::int32_t>(sizeof(gr2_mesh_binding) + 2 * 4));
    EXPECT_TRUE(log.Entries().empty());
    DestroyMeshBinding(binding);
}

TEST_F(MeshBindingTest, NamesMatchExactlyAndMissingBonesMapToTheFirst)
{
    const skeleton* rig = Rig();
    CapturedRuntimeLog log;
    gr2_mesh_binding* binding = NewMeshBinding(Mesh({"Leg", "spine"}), rig, rig);
    ASSERT_NE(binding, nullptr);
    // "Leg" is bone 1. "spine" differs from "Spine" in case, so it is not found and gets index 0.
    EXPECT_EQ(Map(BindingToBoneMap(binding), 2), (std::vector<std::int32_t>{1, 0}));
    // One message, not two: the shared map is looked up once, under the ToSkeleton role.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{Missing("spine", "ToSkeleton")});
    DestroyMeshBinding(binding);
}

TEST_F(MeshBindingTest, TwoSkeletonsGetTwoMaps)
{
    const skeleton* from = Rig();
    // The same names sit at other indices here: Root 0, Spine 1, Hip 2.
    const skeleton* to = m_records.Skeleton({{"Root"}, {"Spine", 0}, {"Hip", 0}});
    const mesh* skin = Mesh({"Hip", "Tail", "Spine"});
    CapturedRuntimeLog log;
    gr2_mesh_binding* binding = NewMeshBinding(skin, from, to);
    ASSERT_NE(binding, nullptr);
    EXPECT_TRUE(MeshBindingCrossesSkeletons(binding));
    // Hip is truly bone 0, while Tail gets 0 because it is missing. The map alone can't tell these
    // apart; the log can.
    EXPECT_EQ(Map(BindingFromBoneMap(binding), 3), (std::vector<std::int32_t>{0, 0, 3}));
    EXPECT_EQ(Map(BindingToBoneMap(binding), 3), (std::vector<std::int32_t>{2, 0, 1}));
    // The order is part of the check: the ToSkeleton lookup reports before the FromSkeleton one.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{Missing("Tail", "ToSkeleton"), Missing("Tail", "FromSkeleton")}));
    // Two maps of three 4-byte indices add 24 bytes.
    EXPECT_EQ(MeshBindingByteSize(skin, from, to), static_cast<std::int32_t>(sizeof(gr2_mesh_binding) + 2 * 3 * 4));
    DestroyMeshBinding(binding);
}

TEST_F(MeshBindingTest, MeshWithoutBoneBindings)
{
    const skeleton* rig = Rig();
    gr2_mesh_binding* binding = NewMeshBinding(Mesh({}), rig, rig);
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(BindingBoneTotal(binding), 0);
    DestroyMeshBinding(binding);
    // Laying out into null memory must give null back, even for a mesh and skeleton that would
    // bind.
    EXPECT_EQ(LayOutMeshBinding(Mesh({"Hip"}), rig, rig, nullptr), nullptr);
}

// Every bone index of the maps must name a bone of its skeleton: a skeleton without bones has none for
// a mesh with bone bindings to map to.
TEST_F(MeshBindingTest, SkeletonsWithoutBonesBindNoMeshWithBoneBindings)
{
    const skeleton* rig = Rig();
    // A shallow copy that still points at the rig's bones, so the count of 0 alone makes it
    // boneless.
    skeleton empty = *rig;
    empty.BoneCount = 0;
    const mesh* skin = Mesh({"Hip", "Leg"});
    CapturedRuntimeLog log;
    // Both skeletons are empty here, yet one message is expected, naming the ToSkeleton.
    EXPECT_EQ(NewMeshBinding(skin, &empty, &empty), nullptr);
    EXPECT_EQ(NewMeshBinding(skin, &empty, rig), nullptr);
    // A null skeleton is refused with the same message as one without bones.
    EXPECT_EQ(NewMeshBinding(skin, rig, nullptr), nullptr);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "NewMeshBinding: the ToSkeleton has no bones for the 2 bone bindings of mesh ''",
                                  "NewMeshBinding: the FromSkeleton has no bones for the 2 bone bindings of mesh ''",
                                  "NewMeshBinding: the ToSkeleton has no bones for the 2 bone bindings of mesh ''"}));
    // With no bone bindings there is nothing to map, so an empty skeleton is acceptable.
    gr2_mesh_binding* bare = NewMeshBinding(Mesh({}), &empty, &empty);
    EXPECT_NE(bare, nullptr);
    DestroyMeshBinding(bare);
}

TEST_F(MeshBindingTest, SizesBeyondThirtyTwoBitsAreRefused)
{
    // Two separate records with equal contents: they count as different skeletons, so a binding
    // needs two maps.
    const skeleton* from = Rig();
    const skeleton* to = Rig();
    mesh huge{};
    // 0x10000000 indices of 4 bytes are 2^30 bytes. One map still fits a signed 32-bit size, but
    // two make 2^31, one more than its largest value. The mesh has a count but no array, so the
    // refusal has to come before any name is read.
    huge.BoneBindingCount = 0x10000000; // 1 GiB per map
    EXPECT_GT(MeshBindingByteSize(&huge, from, from), 0);
    CapturedRuntimeLog log;
    EXPECT_EQ(MeshBindingByteSize(&huge, from, to), 0);
    EXPECT_EQ(NewMeshBinding(&huge, from, to), nullptr);
    huge.BoneBindingCount = -1;
    EXPECT_EQ(MeshBindingByteSize(&huge, from, from), 0);
    // One message for each of the three refused calls: the size for two maps, the binding itself
    // and the negative count.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>(3, ParameterCheckMessage)));
}

namespace
{
using BindingMatrix = std::array<float, 16>;

constexpr BindingMatrix Identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Overwrites the bone record in place, so everything that uses this rig afterwards sees the new
// inverse.
void SetBindInverse(skeleton* rig, std::int32_t boneIndex, const BindingMatrix& inverse)
{
    auto* record = reinterpret_cast<unsigned char*>(rig->Bones) + boneIndex * sizeof(bone);
    std::memcpy(record + offsetof(bone, InverseWorldTransform), inverse.data(), sizeof(inverse));
}

// Lets a unique_ptr free the pose even when a failed ASSERT leaves the test early.
struct BindingPoseDeleter
{
    void operator()(gr2_world_pose* pose) const { DestroyWorldPose(pose); }
};
} // namespace

TEST_F(MeshBindingTest, MatricesAreBindInverseTimesWorld)
{
    // The rest pose is the identity everywhere, and so are the bind inverses.
    skeleton* rig = Rig();
    // The Spine bone was bound turned a quarter about z; it now stands moved by (1, 2, 3).
    const BindingMatrix quarterTurn = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    SetBindInverse(rig, 3, quarterTurn);
    std::unique_ptr<gr2_world_pose, BindingPoseDeleter> pose(MakeWorldPose(rig->BoneCount));
    ASSERT_NE(pose, nullptr);
    for (std::int32_t b = 0; b < rig->BoneCount; ++b)
        std::memcpy(WorldMatrixOfBone(pose.get(), b), Identity.data(), sizeof(Identity));
    // Vectors are rows, so the translation sits in elements 12 to 14.
    const BindingMatrix moved = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    std::memcpy(WorldMatrixOfBone(pose.get(), 3), moved.data(), sizeof(moved));

    gr2_mesh_binding* binding = NewMeshBinding(Mesh({"Hip", "Spine"}), rig, rig);
    ASSERT_NE(binding, nullptr);
    // Two matrices of 16 floats take 2 * 64 bytes.
    ASSERT_EQ(MeshBindingMatrixBytes(binding, 2), 128);
    std::array<BindingMatrix, 2> out{};
    ComputeMeshBindingMatrices(binding, pose.get(), 0, 2, out[0].data());
    EXPECT_EQ(out[0], Identity);
    // The turn is applied first and the move second, so the translation stays (1, 2, 3). The
    // reversed product would turn it as well and give (-2, 1, 3).
    EXPECT_EQ(out[1], (BindingMatrix{0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}));

    struct RangeCase
    {
        std::int32_t first;
        std::int32_t count;
        bool valid;
    };
    // The binding has two bones. A first index of 2 is refused even with a count of 0, and {1, 2}
    // would reach past the end; {1, 0} is accepted and writes nothing.
    const RangeCase cases[] = {{2, 0, false}, {0, -1, false}, {1, 2, false}, {1, 0, true}, {1, 1, true}};
    for (const RangeCase& c : cases)
    {
        CapturedRuntimeLog log;
        std::array<BindingMatrix, 2> untouched{};
        ComputeMeshBindingMatrices(binding, pose.get(), c.first, c.count, untouched[0].data());
        EXPECT_EQ(log.Messages().empty(), c.valid) << c.first << " " << c.count;
        // The buffer starts as zeros and must stay so for refused and empty ranges; just {1, 1}
        // writes a matrix.
        EXPECT_EQ(untouched[0] == BindingMatrix{}, c.count == 0 || !c.valid) << c.first << " " << c.count;
    }
    DestroyMeshBinding(binding);
}

// In the rest pose each bone's bind inverse should cancel its world matrix, so any blend of full
// weight has to return the vertex unchanged.
TEST_F(MeshBindingTest, SkinnedVerticesAtRestStayInTheBindPose)
{
    using animation_fixtures::MakeTransform;
    // The sine and cosine of 45 degrees, which make a quaternion of a quarter turn: Root turns
    // about z and Arm about x.
    const float s = 0.70710678f;
    const skeleton* rig = m_records.Skeleton({{"Root", -1, MakeTransform({1, 0, 0}, {0, 0, s, s})},
                                              {"Arm", 0, MakeTransform({0, 2, 0}, {s, 0, 0, s})},
                                              {"Hand", 1, MakeTransform({0, 0, 3}, {0, 0, 0, 1})}});
    std::unique_ptr<gr2_world_pose, BindingPoseDeleter> pose(MakeWorldPose(rig->BoneCount));
    ComputeRestWorldPose(*rig, 0, rig->BoneCount, nullptr, *pose);
    // The mesh lists its bones in another order than the skeleton, so its indices need the map to
    // reach the right matrices.
    gr2_mesh_binding* binding = NewMeshBinding(Mesh({"Hand", "Root"}), rig, rig);
    ASSERT_NE(binding, nullptr);
    // Mesh bone 0 is skeleton bone 2 and mesh bone 1 is bone 0: each vertex weighs both.
    const std::vector<unsigned char> vertices = skinning_fixtures::VertexWriter()
                                                    .Floats({1, 2, 3})
                                                    .Bytes({200, 55, 0, 1})
                                                    .Floats({0, 1, 0, 0.5f, 0.5f})
                                                    .Floats({-4, 5, 0.5f})
                                                    .Bytes({55, 200, 1, 0})
                                                    .Floats({1, 0, 0, 0.25f, 0.75f})
                                                    .Data();
    gr2_mesh_deformer* deformer = MakeMeshDeformer(vertex_layouts::P_W2_I2_N_UV, vertex_layouts::P_N_UV,
                                                   DeformPositionNormal, 0);
    ASSERT_NE(deformer, nullptr);
    alignas(16) float out[16] = {};
    // The composite matrices come straight from the pose in skeleton order, which is why the bone
    // map goes along. Each output vertex is 8 floats: position, normal and texture coordinates,
    // without weights and indices.
    RunMeshDeformer(deformer, BindingFromBoneMap(binding), CompositeMatrixArray(pose.get()), 2, vertices.data(), out);
    const float expected[16] = {1, 2, 3, 0, 1, 0, 0.5f, 0.5f, -4, 5, 0.5f, 1, 0, 0, 0.25f, 0.75f};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(out[i], expected[i], 1e-5f) << i;
    DestroyMeshDeformer(deformer);
    DestroyMeshBinding(binding);
}
