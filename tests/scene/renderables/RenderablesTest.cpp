/*
 * Tests which matrices queued items draw with and how a quad becomes vertices. The camera tests
 * queue items under one view and projection, push another pair and then execute: an mvp item must
 * show the first pair, a plain one the second, and the stacks must come out unchanged. The quad
 * tests read the logged device calls, the vertices kept by ImmediatePrimitive and the captured
 * log. A test pops what it pushed, because the matrix stack belongs to the fixture.
 */
#include "render/device/VertexDeclaration.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/shaders/BasicDrawCall.h"
#include "scene/renderables/DefaultRenderable.h"
#include "scene/renderables/ManualRenderable.h"
#include "tests/scene/queue/RenderQueueFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{
class RenderablesTest : public RenderQueueFixture
{
protected:
    RenderablesTest() : m_current(m_queue.get()) { ApplyLayout(false); }

    // The tops of the three stacks, popped and compared with what was pushed before, so that a matrix an
    // item left behind shows.
    void ExpectStacksAsBefore(const Matrix4& world, const Matrix4& view, const Matrix4& projection)
    {
        EXPECT_EQ(m_matrixStack.GetWorld(), world);
        EXPECT_EQ(m_matrixStack.GetView(), view);
        EXPECT_EQ(m_matrixStack.GetProjection(), projection);
    }

    RenderQueue::CurrentScope m_current;
    // The early and the later camera differ in both view and projection, so a mix-up of either
    // matrix shows.
    const Matrix4 m_view = Matrix4::Translation(Vector3(0.0f, 0.0f, 5.0f));
    const Matrix4 m_projection = Matrix4::Perspective(1.0f, 1.5f, 0.5f, 100.0f);
    const Matrix4 m_laterView = Matrix4::Translation(Vector3(0.0f, 0.0f, 9.0f));
    const Matrix4 m_laterProjection = Matrix4::Orthographic(-1.0f, 1.0f, 1.0f, -1.0f, 0.0f, 10.0f);
};

TEST_F(RenderablesTest, MeshItemsDrawWithTheirWorldAndAnMvpItemWithTheCameraOfQueuingTime)
{
    MatrixProbeShader* probe = new MatrixProbeShader(m_colorShader);
    const Matrix4 transform = Matrix4::Translation(Vector3(1.0f, 2.0f, 3.0f));
    ModelUtil::BasicDrawCall call;
    // The call refers to the matrix by address, so transform has to live until the queue has been
    // executed.
    call.worldTransform = &transform;
    call.shader = probe;
    call.material = NewMaterial("mesh");
    call.geometry = m_geometry;

    m_matrixStack.PushView(m_view);
    m_matrixStack.PushProjection(m_projection);
    RenderQueue::AddMesh(call);
    {
        // The same call is queued again, so the scope is the only thing that can make the second
        // item an mvp item.
        const RenderQueue::MvpScope mvp;
        RenderQueue::AddMesh(call);
    }
    m_matrixStack.PushView(m_laterView);
    m_matrixStack.PushProjection(m_laterProjection);
    ClearCalls();
    m_queue->Execute(nullptr);

    EXPECT_EQ(Events("draw").size(), 2u) << "both through Shader::DrawIndexed";
    ASSERT_EQ(probe->worlds.size(), 2u);
    EXPECT_THAT(probe->worlds, ElementsAre(transform, transform));
    // The two items may draw in either order, so the cameras are compared as unordered sets. The
    // worlds are equal and need no such care.
    EXPECT_THAT(probe->views, ::testing::UnorderedElementsAre(m_view, m_laterView));
    EXPECT_THAT(probe->projections, ::testing::UnorderedElementsAre(m_projection, m_laterProjection));
    ExpectStacksAsBefore(Matrix4::Identity, m_laterView, m_laterProjection);
    m_matrixStack.PopProjection();
    m_matrixStack.PopView();
    // Looks one level down as well: an item that changed the entry below the top would pass the
    // comparison before the pops but fail here.
    ExpectStacksAsBefore(Matrix4::Identity, m_view, m_projection);
    m_matrixStack.PopProjection();
    m_matrixStack.PopView();
    m_queue->ReleaseItems();
    // The test keeps its own count on the probe until now, because the recorded matrices are read
    // from it after execution.
    probe->Release();
}

TEST_F(RenderablesTest, AnMvpLinkDrawsWithTheCameraOfQueuingTimeAndAPlainOneWithTheCurrentCamera)
{
    TaggedLink& mvp = Link(1);
    // The link itself carries the flag here, so no MvpScope is needed around the queuing.
    mvp.SetMvp(true);
    m_matrixStack.PushView(m_view);
    m_matrixStack.PushProjection(m_projection);
    RenderQueue::AddKeyedItem(&mvp);
    RenderQueue::AddKeyedItem(&Link(2));
    m_matrixStack.PushView(m_laterView);
    m_matrixStack.PushProjection(m_laterProjection);
    m_queue->Execute(nullptr);

    ASSERT_EQ(m_records.size(), 2u);
    // Goes by the tag and not by the position in the records, so the drawing order does not
    // matter: tag 1 is the mvp link, tag 2 the plain one.
    for (const DrawRecord& record : m_records)
    {
        EXPECT_EQ(record.view, record.tag == 1 ? m_view : m_laterView) << "link " << record.tag;
        EXPECT_EQ(record.projection, record.tag == 1 ? m_projection : m_laterProjection) << "link " << record.tag;
    }
    ExpectStacksAsBefore(Matrix4::Identity, m_laterView, m_laterProjection);
    m_matrixStack.PopProjection();
    m_matrixStack.PopView();
    m_matrixStack.PopProjection();
    m_matrixStack.PopView();
}

// Only queuing hands an item the tops of the stacks: one made on its own draws with identity matrices.
TEST_F(RenderablesTest, AnItemMadeOutsideTheQueueStartsWithIdentityMatrices)
{
    // None of the three tops is the identity, so a constructor that read the stacks would be
    // caught below.
    m_matrixStack.PushWorld(Matrix4::Translation(Vector3(1.0f, 2.0f, 3.0f)));
    m_matrixStack.PushView(m_view);
    m_matrixStack.PushProjection(m_projection);
    const DefaultRenderableMvp mesh;
    EXPECT_EQ(mesh.GetWorld(), Matrix4::Identity);
    EXPECT_EQ(mesh.GetView(), Matrix4::Identity);
    EXPECT_EQ(mesh.GetProjection(), Matrix4::Identity);
    {
        ManualRenderableMvp item;
        item.SetLink(&Link(1));
        // Draws directly, without a queue. The record must show identity view and projection
        // although other matrices are on the stacks, and those must be back afterwards.
        item.Draw(nullptr, nullptr);
    }
    ASSERT_EQ(m_records.size(), 1u);
    EXPECT_EQ(m_records[0].view, Matrix4::Identity);
    EXPECT_EQ(m_records[0].projection, Matrix4::Identity);
    ExpectStacksAsBefore(Matrix4::Translation(Vector3(1.0f, 2.0f, 3.0f)), m_view, m_projection);
    m_matrixStack.PopProjection();
    m_matrixStack.PopView();
    m_matrixStack.PopWorld();
}

TEST_F(RenderablesTest, AQuadMapsTheTextureCornersInOrderAndDrawsAFourVertexStrip)
{
    VertexElementList elements;
    elements.Add(VertexElement(0, 0, 3, 0, 0));
    elements.Add(VertexElement(5, 0, 2, 0, 0));
    VertexDeclaration* declaration = GetVertexDeclaration(elements);
    ShaderMaterial* material = NewMaterial("quad");
    TextureSampler* texture = Manager().GetMissingTexture();
    // In strip order: corners 0, 1, 2 make the first triangle and 1, 2, 3 the second.
    const Vector3 corners[4] = {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0)};
    {
        // Both scopes end before Execute, so the item has to carry the shader and material it was
        // queued under.
        const RenderQueue::ShaderScope shader(m_textureShader);
        const RenderQueue::MaterialScope scope(material);
        ASSERT_NE(RenderQueue::AddQuad(corners, texture, declaration), nullptr);
    }
    ClearCalls();
    m_queue->Execute(nullptr);

    EXPECT_EQ(material->GetTexture(0), texture);
    const std::vector<std::string> draws = Calls("IDirect3DDevice9::DrawPrimitiveUP");
    ASSERT_EQ(draws.size(), 1u);
    // Compares the beginning only: 5 is Direct3D's triangle strip and 2 the number of triangles
    // that four vertices give. The arguments after them are left open.
    EXPECT_EQ(draws[0].rfind("IDirect3DDevice9::DrawPrimitiveUP(5, 2,", 0), 0u) << draws[0];
    const auto* vertices = static_cast<const float*>(ImmediatePrimitive::GetVertices());
    ASSERT_NE(vertices, nullptr);
    // A row is one vertex of five floats, the corner's position followed by its texture
    // coordinate. Corner 2 therefore starts at float 10 and reads 0, 1, 0, then 0, 1.
    const float expected[4][5] = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {0, 1, 0, 0, 1}, {1, 1, 0, 1, 1}};
    for (int corner = 0; corner < 4; ++corner)
        for (int value = 0; value < 5; ++value)
            EXPECT_EQ(vertices[corner * 5 + value], expected[corner][value]) << "corner " << corner << " value " << value;
    m_queue->ReleaseItems();
    // Drawing put the texture into the material's slot 0, as checked above, so the slot is emptied
    // again.
    material->ReleaseTexture(0);
    ReleaseVertexDeclaration(&declaration);
}

TEST_F(RenderablesTest, AQuadRefusesADeclarationWithoutRoomForItsVertices)
{
    VertexElementList elements;
    // Leaves out the second element that the test above adds, so there is no place for a texture
    // coordinate.
    elements.Add(VertexElement(0, 0, 3, 0, 0));
    VertexDeclaration* declaration = GetVertexDeclaration(elements);
    const Vector3 corners[4] = {};
    const RenderQueue::ShaderScope shader(m_textureShader);
    RenderQueue::AddQuad(corners, nullptr, declaration);
    // Capturing starts after AddQuad, so the message found below comes from executing the queue,
    // not from queuing.
    CapturedLog log;
    ClearCalls();
    m_queue->Execute(nullptr);
    EXPECT_TRUE(Calls("IDirect3DDevice9::DrawPrimitiveUP").empty());
    EXPECT_TRUE(log.Contains("QuadRenderable::Draw: the vertex declaration has no room for a position and a texture "
                             "coordinate!\n"));
    m_queue->ReleaseItems();
    ReleaseVertexDeclaration(&declaration);
}
} // namespace
