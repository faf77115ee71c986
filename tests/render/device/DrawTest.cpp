/*
 * Checks which device calls the draw methods of RenderDevice make, and in which order, by
 * comparing the recorded call texts. The fixture opens the device, builds one vertex layout and
 * keeps a scene open around the test body. The tests follow the stream, declaration and indices
 * that stay current between draws: a binding that has not changed is left out, a draw from user
 * memory makes the stream be set again, and a reset does so for stream and indices.
 */
#include "render/device/DrawDescriptors.h"
#include "render/device/IndexBuffer.h"
#include "render/device/VertexBuffer.h"
#include "render/device/VertexDeclaration.h"
#include "tests/render/device/DeviceFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

class DrawTest : public DeviceFixture
{
protected:
    DrawTest()
    {
        Open();
        m_list.Add(VertexElement(0, 0, 3, 0, 0));
        // The first element takes 12 bytes and this one 4: the declaration recorded below places
        // it at offset 12, which gives the stride of 16.
        m_list.Add(VertexElement(10, 1, 4, 0, 0));
        Device().BeginScene();
    }

    // Derived destructors run before the base's, so the scene ends before DeviceFixture is torn
    // down.
    ~DrawTest() override { Device().EndScene(); }

    VertexElementList m_list; // stride 16
};

TEST_F(DrawTest, DrawHoldsTheCurrentDataSoThatTheNextPlainLockWritesTheOther)
{
    VertexBuffer* buffer = new VertexBuffer(m_list, 3, D3DUSAGE_DYNAMIC, true);
    // This lock and unlock make the written data the one that the draw below takes as current.
    VertexBuffer::Data* written = buffer->Lock(0, 0, 0);
    written->Unlock();
    ClearCalls();
    Device().DrawPrimitive(DrawPrimitiveDesc{buffer, D3DPT_TRIANGLELIST, 0, 1});
    // The recorded draw reads as primitive type 4 (triangle list), start vertex 0, one primitive.
    // The stream and the declaration have to be set before it.
    EXPECT_THAT(Calls("IDirect3DDevice9::"),
                ElementsAre("IDirect3DDevice9::SetStreamSource(0, buffer, 0, 16)",
                            "IDirect3DDevice9::SetVertexDeclaration([0 2 0 0] [12 4 10 0])",
                            "IDirect3DDevice9::DrawPrimitive(4, 0, 1)"));
    VertexBuffer::Data* next = buffer->Lock(0, 0, 0, true);
    ASSERT_NE(next, nullptr) << "the draw gave the data back";
    // Getting the same object here would let a writer change the data that the draw has just used.
    EXPECT_NE(next, written);
    next->Unlock();
    buffer->Release();
}

// A buffer whose device object was refused (here: more vertex bytes than 32 bits hold) has no stream to
// set; its draws must not reach the device, which would draw from the previous buffer's stream.
TEST_F(DrawTest, BuffersWithoutADeviceObjectDrawNothing)
{
    VertexBuffer* drawn = new VertexBuffer(m_list, 3, D3DUSAGE_WRITEONLY, false);
    // 0x10000000 vertices of 16 bytes are 0x100000000 bytes, one more than 32 bits can count; cut
    // to 32 bits the size would be 0.
    VertexBuffer* refused = new VertexBuffer(m_list, 0x10000000, D3DUSAGE_WRITEONLY, false);
    IndexBuffer* indices = new IndexBuffer(-1, 3, D3DUSAGE_WRITEONLY);
    // A good draw comes first so that the device has a current stream, which a wrongly passed draw
    // of the refused buffer would pick up.
    Device().DrawPrimitive(DrawPrimitiveDesc{drawn, D3DPT_TRIANGLELIST, 0, 1});
    ClearCalls();
    Device().DrawPrimitive(DrawPrimitiveDesc{refused, D3DPT_TRIANGLELIST, 0, 1});
    // The index buffer is a good one, so the refused vertex buffer alone must stop this draw.
    Device().DrawIndexedPrimitive(DrawIndexedPrimitiveDesc{refused, indices, D3DPT_TRIANGLELIST, 0, 3, 0, 1});
    EXPECT_THAT(Calls("IDirect3DDevice9::"), ::testing::IsEmpty());
    indices->Release();
    refused->Release();
    drawn->Release();
}

TEST_F(DrawTest, IndexedDrawsSetTheIndicesOnlyWhenTheyChange)
{
    VertexBuffer* vertices = new VertexBuffer(m_list, 4, D3DUSAGE_WRITEONLY, false);
    IndexBuffer* first = new IndexBuffer(-1, 6, D3DUSAGE_WRITEONLY);
    IndexBuffer* second = new IndexBuffer(-1, 6, D3DUSAGE_WRITEONLY);
    ClearCalls();
    // The four numbers are base vertex 2, 4 vertices, start index 0 and 2 primitives; the device
    // receives them as (4, 2, 0, 4, 0, 2), with a minimum index of 0 put in after the base vertex.
    Device().DrawIndexedPrimitive(DrawIndexedPrimitiveDesc{vertices, first, D3DPT_TRIANGLELIST, 2, 4, 0, 2});
    Device().DrawIndexedPrimitive(DrawIndexedPrimitiveDesc{vertices, first, D3DPT_TRIANGLELIST, 0, 4, 3, 1});
    Device().DrawIndexedPrimitive(DrawIndexedPrimitiveDesc{vertices, second, D3DPT_TRIANGLESTRIP, 0, 4, 0, 2});
    // Three draws give two calls: the second draw reuses the first index buffer, the third brings
    // another.
    EXPECT_THAT(Calls("IDirect3DDevice9::SetIndices"),
                ElementsAre("IDirect3DDevice9::SetIndices(buffer)", "IDirect3DDevice9::SetIndices(buffer)"));
    EXPECT_THAT(Calls("IDirect3DDevice9::DrawIndexedPrimitive"),
                ElementsAre("IDirect3DDevice9::DrawIndexedPrimitive(4, 2, 0, 4, 0, 2)",
                            "IDirect3DDevice9::DrawIndexedPrimitive(4, 0, 0, 4, 3, 1)",
                            "IDirect3DDevice9::DrawIndexedPrimitive(5, 0, 0, 4, 0, 2)"));
    // The base vertex differs between the draws, but it travels with the draw call, so the stream
    // is set just once.
    EXPECT_EQ(Calls("IDirect3DDevice9::SetStreamSource").size(), 1u);

    // The scene is closed before the reset and opened again after it, which also leaves one open
    // for the fixture's destructor to end.
    Device().EndScene();
    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::NotReset);
    ASSERT_EQ(Device().CheckCooperativeLevel(), RenderDevice::DeviceReset);
    Device().BeginScene();
    ClearCalls();
    Device().DrawIndexedPrimitive(DrawIndexedPrimitiveDesc{vertices, second, D3DPT_TRIANGLESTRIP, 0, 4, 0, 2});
    EXPECT_EQ(Calls("IDirect3DDevice9::SetIndices").size(), 1u) << "a reset forgets the current indices";
    EXPECT_EQ(Calls("IDirect3DDevice9::SetStreamSource").size(), 1u) << "and the current stream";
    vertices->Release();
    first->Release();
    second->Release();
}

TEST_F(DrawTest, UserMemoryDrawsSetTheirDeclarationAndForgetTheStream)
{
    VertexBuffer* buffer = new VertexBuffer(m_list, 4, D3DUSAGE_WRITEONLY, false);
    VertexDeclaration* declaration = GetVertexDeclaration(m_list);
    // Sixteen floats are 64 bytes, or four vertices at the stride of 16.
    float vertices[16] = {};
    const std::uint16_t indices[3] = {0, 1, 2};
    Device().DrawPrimitive(DrawPrimitiveDesc{buffer, D3DPT_TRIANGLELIST, 0, 1});
    ClearCalls();
    Device().DrawPrimitiveUP(DrawPrimitiveUPDesc{declaration, vertices, D3DPT_LINELIST, 1, 1});
    Device().DrawIndexedPrimitiveUP(
        DrawIndexedPrimitiveUPDesc{declaration, vertices, D3DFMT_INDEX16, indices, D3DPT_TRIANGLELIST, 0, 3, 0, 1});
    Device().DrawPrimitive(DrawPrimitiveDesc{buffer, D3DPT_TRIANGLELIST, 0, 1});
    // No SetVertexDeclaration appears because the draw before ClearCalls already made the same
    // layout current. The last draw has to set its stream again: Direct3D 9 drops stream 0 after a
    // draw from user memory.
    EXPECT_THAT(Calls("IDirect3DDevice9::"),
                ElementsAre("IDirect3DDevice9::DrawPrimitiveUP(2, 1, vertices, 16)",
                            "IDirect3DDevice9::DrawIndexedPrimitiveUP(4, 0, 3, 1, indices, 101, vertices, 16)",
                            "IDirect3DDevice9::SetStreamSource(0, buffer, 0, 16)", "IDirect3DDevice9::DrawPrimitive(4, 0, 1)"));
    ReleaseVertexDeclaration(&declaration);
    buffer->Release();
}
