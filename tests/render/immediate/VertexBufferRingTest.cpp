/*
 * Checks the ring that hands out vertex buffers in turn, so that a buffer comes round again only
 * after the others have been used. The ring makes its eight buffers of 256 vertices when
 * constructed, and a request that does not fit replaces the buffer whose turn it is.
 */
#include "render/device/VertexBuffer.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/immediate/VertexBufferRing.h"
#include "tests/render/device/DeviceFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

class VertexBufferRingTest : public DeviceFixture
{
protected:
    VertexBufferRingTest() { Open(); }
};

TEST_F(VertexBufferRingTest, TheNinthRequestReusesTheFirstBuffer)
{
    VertexBufferRing ring(TexturedVertexLayout());
    VertexBuffer* first = ring.Next(6);
    for (int i = 1; i < VertexBufferRing::SIZE; ++i)
        EXPECT_NE(ring.Next(6), first);
    EXPECT_EQ(ring.GetIndex(), 0);
    EXPECT_EQ(ring.Next(6), first);
    EXPECT_EQ(first->GetVertexCount(), 256);
    EXPECT_EQ(first->GetStride(), 24);
}

TEST_F(VertexBufferRingTest, ATooSmallBufferIsReplacedByOneOfTheExactSize)
{
    VertexBufferRing ring(TexturedVertexLayout());
    EXPECT_EQ(Calls("IDirect3DDevice9::CreateVertexBuffer").size(), 8u);
    ClearCalls();
    // 1800 vertices of 24 bytes make the 43200 bytes expected below.
    VertexBuffer* grown = ring.Next(6 * 300);
    EXPECT_EQ(grown->GetVertexCount(), 1800);
    EXPECT_EQ(grown->GetStride(), 24);
    // The old buffer goes before its replacement is made.
    const std::vector<std::string> calls = Calls("IDirect3D");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "IDirect3DVertexBuffer9::Release()");
    EXPECT_THAT(calls[1], ::testing::StartsWith("IDirect3DDevice9::CreateVertexBuffer(43200, "));
    // Seven small requests bring the ring back to the replaced buffer, which is larger than 256
    // vertices and so is kept.
    for (int i = 1; i < VertexBufferRing::SIZE; ++i)
        ring.Next(6);
    EXPECT_EQ(ring.Next(256), grown);
}
