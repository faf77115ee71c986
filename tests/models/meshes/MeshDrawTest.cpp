/*
 * Draws meshes through their instances and compares the recorded Direct3D calls, shader registers
 * and matrix stack with what the parts should cause. Each test builds meshes with the fixture's
 * helpers, creates an instance, clears the call log and then draws, so that the log holds only
 * calls of the draw. The same instances are also asked for draw call lists, which describe the
 * parts without drawing them. The last test follows the shared bindings between materials and
 * shaders through removal, purge and a change of layout.
 */
#include "models/meshes/MeshGroupInstance.h"
#include "models/meshes/MeshInstance.h"
#include "models/meshes/PrimitiveGroupInstance.h"
#include "render/shaders/MatrixStack.h"
#include "render/shaders/ShaderMaterialBindingRegistry.h"
#include "tests/models/meshes/MeshFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
const char* const kDrawIndexed = "IDirect3DDevice9::DrawIndexedPrimitive";
const char* const kSetIndices = "IDirect3DDevice9::SetIndices";
// The open parenthesis belongs to the prefix: without it SetVertexShaderConstantF calls would
// match as well.
const char* const kSetVertexShader = "IDirect3DDevice9::SetVertexShader(";

// The calls of the log that start with one of the prefixes, in call order.
std::vector<std::string> CallsOf(std::initializer_list<const char*> prefixes)
{
    std::vector<std::string> calls;
    for (const std::string& call : D3D9StandIn::GetCallLog().GetCalls())
    {
        for (const char* prefix : prefixes)
        {
            // Searching backwards from position 0 can match only at the start of the call. A call
            // that fits two prefixes would be listed twice, so the prefixes passed in must not
            // overlap.
            if (call.rfind(prefix, 0) == 0)
                calls.push_back(call);
        }
    }
    return calls;
}

// Rebuilds a matrix from 16 floats in which each register of four holds one column. Element (0, 3)
// therefore comes from values[12], and (3, 0) from values[3].
Matrix4 FromColumnRegisters(const float* values)
{
    Matrix4 matrix;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            matrix(row, column) = values[4 * column + row];
    return matrix;
}
} // namespace

class MeshDrawTest : public MeshFixture
{
protected:
    // GetShader hands its count to the fixture, so the pointer stays valid for the whole test and
    // is not released here.
    MeshDrawTest() : m_colorShader(GetShader("ColorShader")) {}

    Shader* m_colorShader;
};

TEST_F(MeshDrawTest, AGroupInstanceDrawsEveryPartOfEveryMeshUnderItsTransform)
{
    Mesh* body = NewMesh(NewColoredVertices(), NewIndices());
    AddGroup(*body, 0, 4, m_colorShader, nullptr);
    AddGroup(*body, 12, 2, m_colorShader, nullptr);
    Mesh* hat = NewMesh(NewColoredVertices(), NewIndices());
    AddGroup(*hat, 30, 1, m_colorShader, nullptr);
    MeshGroup* group = NewGroup({body, hat});
    group->SetName("figure");
    auto instance = group->CreateInstance();
    ASSERT_EQ(instance->GetMeshCount(), 2u);
    EXPECT_EQ(instance->GetName(), String("figure"));
    const Matrix4 hatPlacement = Matrix4::Translation({0.0f, 2.0f, 0.0f});
    // Only the instance is moved, after its creation; the hat mesh itself keeps its transform.
    instance->GetMesh(1).SetTransform(hatPlacement);

    const Matrix4 parent = Matrix4::Scaling({2.0f, 2.0f, 2.0f});
    m_matrixStack.PushWorld(parent);
    const std::uint32_t changes = m_matrixStack.GetChangeCount();
    ClearCalls();
    instance->Draw();

    // The body's second part reuses the buffers already set, while the hat brings its own pair.
    // The stride of 28 is three position and four colour floats of 4 bytes each. The draw
    // arguments are the triangle list type, base vertex, lowest index, vertex count, start index
    // and primitive count.
    EXPECT_THAT(CallsOf({"IDirect3DDevice9::SetStreamSource", kSetIndices, kDrawIndexed}),
                ElementsAre("IDirect3DDevice9::SetStreamSource(0, buffer, 0, 28)", "IDirect3DDevice9::SetIndices(buffer)",
                            "IDirect3DDevice9::DrawIndexedPrimitive(4, 0, 0, 8, 0, 4)",
                            "IDirect3DDevice9::DrawIndexedPrimitive(4, 0, 0, 8, 12, 2)",
                            "IDirect3DDevice9::SetStreamSource(0, buffer, 0, 28)", "IDirect3DDevice9::SetIndices(buffer)",
                            "IDirect3DDevice9::DrawIndexedPrimitive(4, 0, 0, 8, 30, 1)"));
    // All three parts use one shader, so it is set a single time even across the change of mesh.
    EXPECT_THAT(Calls(kSetVertexShader), ElementsAre(SetVertexShaderOf(*m_colorShader)));
    EXPECT_EQ(Calls("IDirect3DDevice9::SetVertexShaderConstantF").size(), 2u) << "once per mesh";
    // The last mesh drew with the parent times its own transform; the stack is back to the parent.
    EXPECT_EQ(FromColumnRegisters(Direct3DDevice().GetShaderRegisters().vertexConstants.data()), parent * hatPlacement);
    // Two meshes with a push and a pop each make four changes.
    EXPECT_EQ(m_matrixStack.GetChangeCount(), changes + 4);
    EXPECT_EQ(m_matrixStack.GetWorld(), parent);
    m_matrixStack.PopWorld();
}

TEST_F(MeshDrawTest, AMeshWithoutVerticesDrawsAndPushesNothing)
{
    // The indices and the part are valid, so the missing vertex buffer alone has to stop the draw.
    Mesh* mesh = NewMesh(nullptr, NewIndices());
    AddGroup(*mesh, 0, 2, m_colorShader, nullptr);
    MeshInstance instance(*mesh);
    const std::uint32_t changes = m_matrixStack.GetChangeCount();
    ClearCalls();
    instance.Draw();
    EXPECT_TRUE(D3D9StandIn::GetCallLog().GetCalls().empty());
    EXPECT_EQ(m_matrixStack.GetChangeCount(), changes);
    ModelUtil::DrawCallList calls;
    // The list path must leave out such a mesh as well, not only the direct draw.
    instance.AppendDrawCalls(calls);
    EXPECT_TRUE(calls.empty());
}

// Each part draws from its own index buffer or else the mesh's, and with its shader when the vertices
// have what the shader reads, else (and without a shader) with the fallback shader.
TEST_F(MeshDrawTest, EachPartChoosesItsIndexBufferAndFallsBackWhenItsShaderLacksInputs)
{
    Mesh* mesh = NewMesh(NewColoredVertices(), NewIndices());
    // The coloured vertices carry no texture coordinates, so this part has its own indices but
    // cannot use its shader.
    AddGroup(*mesh, 0, 2, GetShader("TextureShader"), nullptr, NewIndices());
    AddGroup(*mesh, 6, 2, m_colorShader, nullptr);
    AddGroup(*mesh, 12, 2, nullptr, nullptr);
    MeshInstance instance(*mesh);
    ClearCalls();
    instance.Draw();

    // Three draws need only two SetIndices calls, because the third part uses the mesh's buffer
    // that the second has just set.
    EXPECT_THAT(CallsOf({kSetIndices, kDrawIndexed}),
                ElementsAre("IDirect3DDevice9::SetIndices(buffer)", "IDirect3DDevice9::DrawIndexedPrimitive(4, 0, 0, 8, 0, 2)",
                            "IDirect3DDevice9::SetIndices(buffer)", "IDirect3DDevice9::DrawIndexedPrimitive(4, 0, 0, 8, 6, 2)",
                            "IDirect3DDevice9::DrawIndexedPrimitive(4, 0, 0, 8, 12, 2)"));
    const std::string missing = SetVertexShaderOf(*Manager().GetMissingShader());
    EXPECT_THAT(Calls(kSetVertexShader), ElementsAre(missing, SetVertexShaderOf(*m_colorShader), missing));

    // Inputs match by usage index: a second texture coordinate set is not the first.
    Mesh* secondSet = NewMesh(NewVertices({Input(D3DDECLUSAGE_POSITION, 3), Input(D3DDECLUSAGE_COLOR, 4),
                                           Input(D3DDECLUSAGE_TEXCOORD, 2, 1)}),
                              NewIndices());
    // The colour shader still works here: an extra vertex element that it does not read is no
    // obstacle.
    AddGroup(*secondSet, 0, 2, m_colorShader, nullptr);
    AddGroup(*secondSet, 0, 2, GetShader("TextureShader"), nullptr);
    MeshInstance second(*secondSet);
    ClearCalls();
    second.Draw();
    EXPECT_THAT(Calls(kSetVertexShader), ElementsAre(SetVertexShaderOf(*m_colorShader), missing));
}

TEST_F(MeshDrawTest, DrawCallsCarryTheGroupsOwnShaderMaterialAndIndices)
{
    Mesh* mesh = NewMesh(NewColoredVertices(), NewIndices());
    // Only the first part gets this buffer, so the second has to report the mesh's.
    IndexBuffer* own = NewIndices();
    ShaderMaterial* material = NewMaterial("group", 1.0f);
    AddGroup(*mesh, 0, 2, m_colorShader, material, own);
    AddGroup(*mesh, 6, 3, m_colorShader, material);
    MeshGroup* group = NewGroup({mesh});
    auto instance = group->CreateInstance();
    // Replacements made on the instance must not show up in the list: the calls below still carry
    // the primitive group's own shader and material.
    instance->SetShaderByName("TextureShader");
    instance->SetMaterial(NewMaterial("replacement", 2.0f));

    ModelUtil::DrawCallList calls;
    instance->AppendDrawCalls(calls);
    ASSERT_EQ(calls.size(), 2u);
    for (const auto& call : calls)
    {
        // The addresses are compared: a call points at the instance's transform instead of holding
        // a copy, so the instance must outlive the list.
        EXPECT_EQ(call->worldTransform, &instance->GetMesh(0).GetTransform());
        EXPECT_EQ(call->shader, m_colorShader);
        EXPECT_EQ(call->material, material);
        EXPECT_EQ(call->geometry.vertexBuffer, mesh->GetVertexBuffer());
        EXPECT_EQ(call->geometry.vertexCount, VERTEX_COUNT);
        EXPECT_EQ(call->geometry.baseVertexIndex, 0);
        EXPECT_EQ(call->hasLocalMatrix, 0u);
        EXPECT_EQ(call->localMatrix, Matrix4::Identity);
    }
    EXPECT_EQ(calls[0]->geometry.indexBuffer, own);
    EXPECT_EQ(calls[1]->geometry.indexBuffer, mesh->GetIndexBuffer());
    EXPECT_EQ(calls[1]->geometry.startIndex, 6);
    EXPECT_EQ(calls[1]->geometry.primitiveCount, 3);
    EXPECT_EQ(calls[1]->geometry.primitiveType, D3DPT_TRIANGLELIST);
}

// Materials of one layout drawn with one shader share one binding; the registry's removals and changes
// of a material rebuild it on the next draw.
TEST_F(MeshDrawTest, PartsOfOneLayoutShareTheirBindingUntilItIsRebuilt)
{
    ShaderMaterialBindingRegistry& registry = *ShaderMaterialBindingRegistry::GetInstance();
    Shader* antiAliasing = GetShader("MultisampleAntiAliasingShader");
    ShaderMaterial* first = NewMaterial("first", 1.0f);
    ShaderMaterial* second = NewMaterial("second", 2.0f);
    Mesh* mesh = NewMesh(NewVertices({Input(D3DDECLUSAGE_POSITION, 3), Input(D3DDECLUSAGE_TEXCOORD, 2)}), NewIndices());
    AddGroup(*mesh, 0, 2, antiAliasing, first);
    AddGroup(*mesh, 6, 2, antiAliasing, second);
    MeshInstance instance(*mesh);
    ClearCalls();
    instance.Draw();
    EXPECT_EQ(Calls(kDrawIndexed).size(), 2u);
    EXPECT_EQ(Calls("IDirect3DDevice9::SetPixelShaderConstantF").size(), 2u) << "each part's own values";
    // The second part is drawn last, so its material's offset of 2 is what remains in the
    // register.
    EXPECT_THAT(PixelRegister(0), ElementsAre(2.0f, 2.0f, 2.0f, 2.0f));
    EXPECT_EQ(registry.GetBindingCount(), 1u);
    // Asking with the second material finds the binding that the draw made for both, with one
    // count for each material.
    ShaderMaterialBinding* shared = registry.GetBinding(*second, antiAliasing->GetParameters());
    EXPECT_EQ(shared->GetReferenceCount(), 2);

    registry.RemoveMaterial(first);
    EXPECT_EQ(registry.GetBindingCount(), 1u);
    EXPECT_EQ(shared->GetReferenceCount(), 1) << "alive for the other material";

    // The shared pointer must not be used after this, since the purge empties the registry.
    PurgeAllShaderMaterialBindings();
    EXPECT_EQ(registry.GetBindingCount(), 0u);
    // Drawing is enough to bring the binding back, and both materials share it again, the removed
    // first one included.
    instance.Draw();
    EXPECT_EQ(registry.GetBindingCount(), 1u);

    // A new parameter changes the material's layout: it gets a binding of its own.
    const std::uint32_t sharedLayout = registry.GetBinding(*first, antiAliasing->GetParameters())->GetKey().layoutId;
    // The shared layout id has to be read before this line, while both materials still have the
    // same layout.
    second->SetFloat("gloss", 0.5f);
    instance.Draw();
    EXPECT_EQ(registry.GetBindingCount(), 2u);
    EXPECT_NE(registry.GetBinding(*second, antiAliasing->GetParameters())->GetKey().layoutId, sharedLayout);
    // The separate binding still has to deliver the second material's offset, not just exist.
    EXPECT_THAT(PixelRegister(0), ElementsAre(2.0f, 2.0f, 2.0f, 2.0f));
}
