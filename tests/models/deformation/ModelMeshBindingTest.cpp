/*
 * Binds the meshes of a small two-bone model and checks what deforming them does to vertices,
 * transforms and bounds. Each test takes a binding from the fixture, builds a world pose with the
 * arm at rest or turned a quarter about z, hands it to Deform and reads the result back. Skinned
 * meshes show it in their vertex buffer, rigid ones in the mesh transform. Poses start with one
 * reference that the test must release, and log captures open before binding because the messages
 * arise there.
 */
#include "models/deformation/ModelMeshBinding.h"

#include "animation/skinning/MeshDeformer.h"
#include "foundation/math/AxisAlignedBox.h"
#include "models/deformation/Gr2Deformer.h"
#include "models/deformation/ModelMeshBindingList.h"
#include "models/meshes/MeshInstance.h"
#include "platform/d3d9/D3D9StandIn.h"
#include "tests/models/deformation/PuppetFixture.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace anim;

namespace
{
class ModelMeshBindingTest : public PuppetFixture
{
};

// A deformer that counts what it is asked to do.
class CountingDeformer : public ModelMeshBinding::Deformer
{
public:
    // Counts the call and leaves the mesh alone, so a test sees whether a binding passed its work
    // on at all.
    void Deform(ModelMeshBinding&, WorldPose&) override { ++deforms; }
    void Detach(ModelMeshBinding&) override { ++detaches; }

    int deforms = 0;
    int detaches = 0;
};
} // namespace

TEST_F(ModelMeshBindingTest, SkinnedMeshFollowsTheBonesAndBadBoneIndicesNameTheFirstBone)
{
    CapturedLog log;
    std::unique_ptr<ModelMeshBinding> skin = Bind("Skin");
    std::string clamped = "Mesh 'Skin";
    clamped += InFile();
    // Only vertex 2 is counted: it names binding 7, while the mesh holds bindings 0 and 1.
    clamped += " has 1 vertex bone indices beyond its 2 bones; they now name bone 0!\n";
    EXPECT_TRUE(log.Contains(clamped)) << clamped;
    EXPECT_FALSE(log.Contains("is not accelerated!"));
    EXPECT_FALSE(skin->IsRigid());
    ASSERT_NE(skin->GetMeshDeformer(), nullptr);
    EXPECT_EQ(skin->GetMeshDeformer()->Row.Kind, DeformPositionNormalTangent);
    EXPECT_NE(dynamic_cast<Gr2Deformer*>(skin->GetDeformer()), nullptr);

    WorldPose* pose = Pose(true);
    skin->Deform(*pose);
    pose->Release();
    const std::vector<float> vertices = ReadVertices(*skin->GetMesh()->GetVertexBuffer());
    ExpectNear(At(vertices, 0, 0), Vector3(0, 0, 0));
    // Vertex 1 rests at (1, 1, 0), which is (1, 0, 0) from the arm's joint. The quarter turn makes
    // that (0, 1, 0), and adding the joint's (0, 1, 0) gives (0, 2, 0). The model's placement 2 up
    // z is not in the vertices.
    ExpectNear(At(vertices, 1, 0), Vector3(0, 2, 0));
    ExpectNear(At(vertices, 1, 1), Vector3(0, 1, 0));
    // The tangent turns with the arm as a direction, from (0, 1, 0) to (-1, 0, 0), without the
    // joint's offset.
    ExpectNear(At(vertices, 1, 2), Vector3(-1, 0, 0));
    // The vertex whose bone index lay outside the bindings follows Root, which stays.
    ExpectNear(At(vertices, 2, 0), Vector3(1, 1, 0));
    // Float 9 of a vertex follows three members of three floats, so this is the first texture
    // coordinate, copied through unchanged.
    EXPECT_FLOAT_EQ(vertices[1 * SkinFloats + 9], 0.25f);
}

TEST_F(ModelMeshBindingTest, BinormalsWithoutTangentsDeformPositionsAndNormalsOnly)
{
    CapturedLog log;
    std::unique_ptr<ModelMeshBinding> crossed = Bind("Crossed");
    ASSERT_NE(crossed->GetMeshDeformer(), nullptr);
    // Only the generic routines carry a tail behind the normal.
    std::string generic = "Deformer for mesh 'Crossed";
    generic += InFile();
    generic += " is not accelerated!";
    EXPECT_THAT(log.Messages(), testing::Contains(generic));
    EXPECT_EQ(crossed->GetMeshDeformer()->Row.Kind, DeformPositionNormal);
    WorldPose* pose = Pose(true);
    crossed->Deform(*pose);
    pose->Release();
    const std::vector<float> vertices = ReadVertices(*crossed->GetMesh()->GetVertexBuffer());
    // Position, normal and binormal take three floats each. The weights and bone indices of the
    // file's record are not in this buffer, and the default stride of 11 would read across
    // vertices.
    constexpr std::int32_t floatsPerVertex = 9;
    ExpectNear(At(vertices, 0, 0, floatsPerVertex), Vector3(0, 2, 0));
    ExpectNear(At(vertices, 0, 1, floatsPerVertex), Vector3(0, 1, 0));
    // The binormal is carried over as the file holds it.
    ExpectNear(At(vertices, 0, 2, floatsPerVertex), Vector3(1, 0, 0));
}

TEST_F(ModelMeshBindingTest, MeshWithoutADeformerForItsLayoutKeepsItsBindPose)
{
    CapturedLog log;
    std::unique_ptr<ModelMeshBinding> packed = Bind("Packed");
    EXPECT_EQ(packed->GetMeshDeformer(), nullptr);
    std::string undeformed = "Mesh 'Packed";
    undeformed += InFile();
    undeformed += " has no deformer for its vertex layout; it keeps its bind pose!\n";
    EXPECT_TRUE(log.Contains(undeformed)) << undeformed;
    VertexBuffer& buffer = *packed->GetMesh()->GetVertexBuffer();
    const std::vector<float> before = ReadVertices(buffer);
    CountingDeformer counting;
    packed->SetDeformer(&counting, false);
    WorldPose* pose = Pose(true);
    packed->Deform(*pose);
    pose->Release();
    // Installing a deformer is not enough: without a mesh deformer for the layout, Deform never
    // reaches it.
    EXPECT_EQ(counting.deforms, 0);
    EXPECT_EQ(ReadVertices(buffer), before);
    // The binding outlives the counting deformer, which is declared later and destroyed first, so
    // it is taken off here.
    packed->SetDeformer(nullptr, false);
    EXPECT_EQ(counting.detaches, 1);
}

TEST_F(ModelMeshBindingTest, RigidMeshFollowsItsBoneAfterTheModelsPlacement)
{
    std::unique_ptr<ModelMeshBinding> badge = Bind("Badge");
    EXPECT_TRUE(badge->IsRigid());
    EXPECT_EQ(badge->GetBoneIndex(), Arm);
    EXPECT_EQ(badge->GetDeformer(), nullptr);
    ASSERT_TRUE(badge->HasExtraTransform());
    const std::unique_ptr<MeshInstance> instance = badge->GetMesh()->CreateInstance();

    WorldPose* pose = Pose(true);
    badge->Deform(*pose);
    pose->Release();
    // Turned about the arm's joint (0, 1, 0), then placed 2 up z.
    ExpectNear(badge->GetMesh()->GetTransform().TransformPoint(Vector3(1, 1, 0)), Vector3(0, 2, 2));
    // The instance was created before the pose was applied, so a moved mesh must also update
    // instances that already exist.
    EXPECT_EQ(instance->GetTransform(), badge->GetMesh()->GetTransform());
}

TEST_F(ModelMeshBindingTest, RigidMeshOnABoneTheModelLacksNeverMoves)
{
    CapturedLog log;
    std::unique_ptr<ModelMeshBinding> lost = Bind("Lost");
    std::string mismatch = "Mesh 'Lost";
    mismatch += InFile();
    mismatch += " doesn't match model 'Puppet";
    mismatch += InFile();
    mismatch += " at all!";
    EXPECT_THAT(log.Messages(), testing::Contains(mismatch));
    EXPECT_EQ(lost->GetBoneIndex(), -1);
    WorldPose* pose = Pose(true);
    lost->Deform(*pose);
    pose->Release();
    // Not even the model's placement 2 up z reaches the mesh; its transform stays the default one.
    EXPECT_EQ(lost->GetMesh()->GetTransform(), Matrix4());
}

TEST_F(ModelMeshBindingTest, BoundsComeFromTheBoneBoxesUnderThePose)
{
    ModelMeshBindingList list;
    // The box starts out filled, so finding it empty proves that an empty list overwrites the
    // caller's value.
    AxisAlignedBox box(Vector3(5, 5, 5), Vector3(6, 6, 6));
    list.GetBounds(nullptr, box);
    EXPECT_TRUE(box.IsEmpty());

    list.Add(Bind("Badge").release());
    ModelMeshBinding& badge = *list.Get(0);
    // Without a pose the arm's box lies at its rest place, 1 up y.
    AxisAlignedBox rest = badge.GetBounds(nullptr);
    EXPECT_EQ(rest.GetMinimum(), Vector3(0, 1, 0));
    EXPECT_EQ(rest.GetMaximum(), Vector3(1, 2, 1));
    WorldPose* pose = Pose(true);
    list.GetBounds(pose, box);
    // The turn maps x, y to -y, x: the arm's unit box then spans -1 to 0 in x and 0 to 1 in y, and
    // the joint lifts y to 1 to 2.
    ExpectNear(box.GetMinimum(), Vector3(-1, 1, 0));
    ExpectNear(box.GetMaximum(), Vector3(0, 2, 1));
    // Asking for the bounds also stores the posed box on the mesh itself.
    ExpectNear(badge.GetMesh()->GetBoundingBox().GetMinimum(), Vector3(-1, 1, 0));

    // The skin's two boxes: Root's around the origin and the arm's.
    list.Add(Bind("Skin").release());
    list.GetBounds(pose, box);
    // The union of Root's box, -1 to 1 on each axis, and the turned arm's box, which only raises
    // the top in y to 2. The badge's box equals the arm's and adds nothing.
    ExpectNear(box.GetMinimum(), Vector3(-1, -1, -1));
    ExpectNear(box.GetMaximum(), Vector3(1, 2, 1));
    pose->Release();
}

TEST_F(ModelMeshBindingTest, ListDeformsEveryBindingAndHandsThemItsDeformer)
{
    ModelMeshBindingList list;
    list.Add(Bind("Skin").release());
    list.Add(Bind("Badge").release());
    list.Add(Bind("Crossed").release());
    CountingDeformer counting;
    list.SetDeformer(&counting);
    WorldPose* pose = Pose(true);
    list.Deform(*pose);
    pose->Release();
    // The skinned meshes go to the deformer; the rigid one follows its bone by itself.
    EXPECT_EQ(counting.deforms, 2);
    ExpectNear(list.Get(1)->GetMesh()->GetTransform().TransformPoint(Vector3(1, 1, 0)), Vector3(0, 2, 2));
    list.SetDeformer(nullptr);
    // The rigid binding is detached as well, although it never passed a Deform on.
    EXPECT_EQ(counting.detaches, 3);
}

TEST_F(ModelMeshBindingTest, MeshNamingBoneBindingsItDoesNotHoldIsNotBound)
{
    // As a damaged file leaves it: a count of bone bindings without the array.
    m_written.Mesh("Skin")->BoneBindings = nullptr;
    // Binding must come after the array is removed, since it reads the loaded mesh record.
    std::unique_ptr<ModelMeshBinding> skin = Bind("Skin");
    EXPECT_EQ(skin->GetMeshBinding(), nullptr);
    EXPECT_EQ(skin->GetMeshDeformer(), nullptr);
    EXPECT_EQ(skin->GetBoneIndex(), -1);
    WorldPose* pose = Pose(true);
    // Deform and GetBounds must both cope with a mesh that has no binding.
    skin->Deform(*pose);
    EXPECT_TRUE(skin->GetBounds(pose).IsEmpty());
    pose->Release();
}

// The default deformer skins before Deform returns: the vertices are in the buffer at once, each of the
// pose deformed then, however that pose is sampled afterwards (two animators may share one world pose).
TEST_F(ModelMeshBindingTest, DeformWritesThePoseVerticesBeforeItReturns)
{
    std::unique_ptr<ModelMeshBinding> skin = Bind("Skin");
    VertexBuffer* buffer = skin->GetMesh()->GetVertexBuffer();
    const auto locks = [] { return D3D9StandIn::GetCallLog().Count("IDirect3DVertexBuffer9::Lock"); };
    WorldPose* turned = Pose(true);
    WorldPose* rest = Pose(false);
    const std::size_t before = locks();
    skin->Deform(*turned);
    // Compared before the first ReadVertices, which locks the buffer itself.
    EXPECT_EQ(locks(), before + 1);
    const std::vector<float> posed = ReadVertices(*buffer);
    ExpectNear(At(posed, 1, 0), Vector3(0, 2, 0));

    skin->Deform(*rest);
    const std::vector<float> resting = ReadVertices(*buffer);
    EXPECT_NE(resting, posed);
    skin->Deform(*turned);
    // Exact equality after passing through the rest pose shows that each Deform starts from the
    // bind pose and not from the previous result.
    EXPECT_EQ(ReadVertices(*buffer), posed);
    rest->Release();
    turned->Release();
}
