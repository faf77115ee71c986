/*
 * Checks the bookkeeping of meshes, mesh groups and instances without drawing: bounding boxes,
 * transforms and above all reference counts. The fixture keeps one count of each object its
 * helpers return, so the expected numbers include that count. The tests add and drop holders step
 * by step and compare the counts after each step, which makes the order of the statements part of
 * what is tested.
 */
#include "models/meshes/MeshInstance.h"
#include "models/meshes/PrimitiveGroupInstance.h"
#include "tests/models/meshes/MeshFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using MeshTest = MeshFixture;

namespace
{
const AxisAlignedBox kEmpty;
// The arguments are pairs of minimum and maximum for each axis. The union of this box and kHigh
// takes the lower minimum and the higher maximum of each pair, so the first axis goes from -1 to
// 4.
const AxisAlignedBox kLow(-1.0f, 1.0f, 0.0f, 2.0f, -3.0f, 0.0f);
const AxisAlignedBox kHigh(0.0f, 4.0f, 1.0f, 5.0f, -1.0f, 6.0f);
} // namespace

TEST_F(MeshTest, TheGroupBoxIsTheUnionOfTheMeshBoxesAndStaysEmptyWithoutAny)
{
    struct Case
    {
        std::vector<AxisAlignedBox> meshBoxes;
        AxisAlignedBox expected;
    };
    const Case cases[] = {
        {{}, kEmpty},
        {{kEmpty, kEmpty}, kEmpty},
        {{kEmpty, kLow}, kLow},
        {{kLow, kEmpty, kHigh}, AxisAlignedBox(-1.0f, 4.0f, 0.0f, 5.0f, -3.0f, 6.0f)},
    };
    for (const Case& test : cases)
    {
        MeshGroup* group = NewGroup({});
        for (const AxisAlignedBox& box : test.meshBoxes)
        {
            Mesh* mesh = NewMesh(nullptr, nullptr);
            mesh->SetBoundingBox(box);
            group->AddMesh(mesh);
        }
        group->RecomputeBoundingBox();
        EXPECT_EQ(group->GetBoundingBox().IsEmpty(), test.expected.IsEmpty()) << test.meshBoxes.size() << " meshes";
        // An empty box has no meaningful corners to compare.
        if (!test.expected.IsEmpty())
        {
            EXPECT_EQ(group->GetBoundingBox().GetMinimum(), test.expected.GetMinimum());
            EXPECT_EQ(group->GetBoundingBox().GetMaximum(), test.expected.GetMaximum());
        }
        // Recomputing starts afresh: boxes that became empty leave an empty group box.
        for (std::uint32_t index = 0; index < group->GetMeshCount(); ++index)
            group->GetMesh(index)->SetBoundingBox(kEmpty);
        group->RecomputeBoundingBox();
        EXPECT_TRUE(group->GetBoundingBox().IsEmpty());
    }
}

TEST_F(MeshTest, InstancesFollowTheMeshTransformOnlyWhileTheyLive)
{
    Mesh* mesh = NewMesh(NewColoredVertices(), NewIndices());
    const Matrix4 atCreation = Matrix4::Translation({1.0f, 0.0f, 0.0f});
    mesh->SetTransform(atCreation);
    auto first = mesh->CreateInstance();
    auto second = mesh->CreateInstance();
    auto third = mesh->CreateInstance();
    EXPECT_EQ(first->GetTransform(), atCreation);
    // One count is the fixture's and each of the three instances holds another.
    EXPECT_EQ(mesh->GetReferenceCount(), 4);

    // Dropping the middle instance checks that the mesh forgets exactly that one and still reaches
    // its neighbours on both sides.
    second.reset();
    EXPECT_EQ(mesh->GetInstanceCount(), 2u);
    EXPECT_EQ(mesh->GetReferenceCount(), 3);
    const Matrix4 followed = Matrix4::Translation({0.0f, 2.0f, 0.0f});
    mesh->SetTransform(followed);
    // If the destroyed instance were still registered, this would write to freed memory.
    mesh->PropagateTransform();
    EXPECT_EQ(first->GetTransform(), followed);
    EXPECT_EQ(third->GetTransform(), followed);
}

TEST_F(MeshTest, StoringTheHeldBufferAgainKeepsItAlive)
{
    Mesh* mesh = Keep(new Mesh());
    // Both buffers are created without Keep, so the test has to release its own counts below.
    auto* vertices = new VertexBuffer(VertexElementList(), VERTEX_COUNT, D3DUSAGE_WRITEONLY, false);
    auto* indices = new IndexBuffer(D3DFMT_INDEX16, INDEX_COUNT, D3DUSAGE_WRITEONLY);
    mesh->SetVertexBuffer(vertices);
    mesh->SetIndexBuffer(indices);
    vertices->Release();
    indices->Release();

    // The mesh now holds the only count of each.
    mesh->SetVertexBuffer(mesh->GetVertexBuffer());
    // The old and new buffer are the same object here. A setter that released the old one before
    // counting the new one would destroy it, as no other count is left.
    mesh->SetIndexBuffer(mesh->GetIndexBuffer());
    ASSERT_EQ(mesh->GetVertexBuffer(), vertices);
    EXPECT_EQ(vertices->GetReferenceCount(), 1);
    EXPECT_EQ(vertices->GetVertexCount(), VERTEX_COUNT);
    EXPECT_EQ(indices->GetReferenceCount(), 1);
}

// The primitive group takes over the counts handed to it; the mesh, the group instance and the group
// instance's replacements take counts of their own.
TEST_F(MeshTest, GroupsTakeOverTheirCountsAndEveryOtherHolderTakesItsOwn)
{
    Mesh* mesh = NewMesh(NewColoredVertices(), NewIndices());
    ShaderMaterial* material = NewMaterial("m", 1.0f);
    Shader* shader = GetShader("ColorShader");
    // The shader may have other holders, so later checks are relative to this starting count.
    const std::int32_t shaderCount = shader->GetReferenceCount();
    PrimitiveGroup* first = AddGroup(*mesh, 0, 2, shader, material);
    PrimitiveGroup* second = AddGroup(*mesh, 6, 2, nullptr, nullptr);
    EXPECT_EQ(material->GetReferenceCount(), 2);
    EXPECT_EQ(shader->GetReferenceCount(), shaderCount + 1);
    EXPECT_EQ(first->GetReferenceCount(), 2) << "the fixture's and the mesh's";

    // The first group already holds this material and ends up with one count as before; the second
    // had none, so the total rises from 2 to 3.
    mesh->SetMaterialOnAllGroups(material);
    EXPECT_EQ(material->GetReferenceCount(), 3) << "one per group";
    EXPECT_EQ(second->GetMaterial(), material);
    mesh->SetShaderOnAllGroups(nullptr);
    EXPECT_EQ(shader->GetReferenceCount(), shaderCount);

    {
        MeshInstance instance(*mesh);
        ShaderMaterial* replacement = NewMaterial("replacement", 2.0f);
        instance.SetMaterial(replacement);
        // Replacing the material on the instance leaves the groups' own material and its counts
        // alone.
        EXPECT_EQ(material->GetReferenceCount(), 3);
        EXPECT_EQ(replacement->GetReferenceCount(), 3) << "the fixture's and one per part";
        instance.SetShaderByName("MissingShader");
        EXPECT_EQ(instance.GetFirstPartShader(), Manager().GetMissingShader());
        EXPECT_EQ(instance.GetPart(1).GetGroup().GetStartIndex(), 6u);
    }
    // The instance is gone by now, and the first group's count of 2 shows that its part gave back
    // what it held.
    EXPECT_EQ(material->GetReferenceCount(), 3);
    EXPECT_EQ(first->GetReferenceCount(), 2);
}
