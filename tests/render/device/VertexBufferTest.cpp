#include "render/device/VertexBuffer.h"

#include "foundation/core/BoundedWait.h"
#include "platform/d3d9/Direct3DVertexBuffer9.h"
#include "render/device/DrawDescriptors.h"
#include "render/device/RenderDevice.h"
#include "render/device/VertexDeclaration.h"
#include "tests/render/device/DeviceFixture.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstring>
#include <thread>

using ::testing::ElementsAre;

class VertexBufferTest : public DeviceFixture
{
protected:
    VertexBufferTest()
    {
        Open();
        m_list.Add(VertexElement(0, 0, 3, 0, 0));
        m_list.Add(VertexElement(10, 1, 4, 0, 0));
    }

    VertexElementList m_list; // stride 16
};

TEST_F(VertexBufferTest, LockWritesTheRequestedVerticesAndUnlockReleasesThem)
{
    ClearCalls();
    VertexBuffer* buffer = new VertexBuffer(m_list, 4, D3DUSAGE_WRITEONLY, false);
    VertexBuffer::Data* data = buffer->Lock(1, 2, 0);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetLockedCount(), 2);
    std::memset(data->GetPointer(), 0x5A, 32);
    data->Unlock();
    EXPECT_EQ(data->GetPointer(), nullptr);
    EXPECT_EQ(data->GetLockedCount(), 0);
    const std::vector<std::uint8_t>& bytes = data->GetDeviceBuffer().GetDeviceObject()->GetBytes();
    EXPECT_EQ(bytes[15], 0);
    EXPECT_EQ(bytes[16], 0x5A);
    EXPECT_EQ(bytes[47], 0x5A);
    EXPECT_EQ(bytes[48], 0);

    data = buffer->Lock(0, 0, 0, true);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetLockedCount(), 4);
    data->Unlock();
    EXPECT_THAT(Calls("IDirect3DVertexBuffer9::Lock"),
                ElementsAre("IDirect3DVertexBuffer9::Lock(16, 32, 0x00000000)", "IDirect3DVertexBuffer9::Lock(0, 0, 0x00000000)"));
    EXPECT_THAT(Calls("IDirect3DDevice9::CreateVertexBuffer"),
                ElementsAre("IDirect3DDevice9::CreateVertexBuffer(64, 0x00000008, 0x00000000, 1, null)"));
    buffer->Release();
}

TEST_F(VertexBufferTest, FailedDeviceLockReturnsNullAndHoldsNothing)
{
    VertexBuffer* buffer = new VertexBuffer(m_list, 4, D3DUSAGE_WRITEONLY, false);
    D3D9StandIn::FailNextLocks(1);
    EXPECT_EQ(buffer->Lock(0, 0, 0), nullptr);
    VertexBuffer::Data* data = buffer->Lock(0, 0, 0, true); // the semaphore was given back
    ASSERT_NE(data, nullptr);
    data->Unlock();
    buffer->WaitIdle();
    buffer->Release();
}

TEST_F(VertexBufferTest, DrawMakesTheNextPlainLockMoveToTheOtherData)
{
    VertexBuffer* buffer = new VertexBuffer(m_list, 4, D3DUSAGE_DYNAMIC, true);
    VertexBuffer::Data* first = buffer->Lock(0, 0, 0);
    first->Unlock();
    VertexBuffer::Data* again = buffer->Lock(0, 0, 0);
    again->Unlock();
    EXPECT_EQ(again, first); // no draw in between

    VertexBuffer::Data* drawn = buffer->BeginDraw();
    EXPECT_EQ(drawn, first);
    EXPECT_EQ(buffer->Lock(0, 0, 0x1000, true), nullptr); // held by the draw; non-zero flags stay on it
    drawn->EndDraw();

    VertexBuffer::Data* other = buffer->Lock(0, 0, 0, true);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    other->Unlock();
    EXPECT_EQ(buffer->Lock(0, 0, 0), other); // the swap was used up
    other->Unlock();

    buffer->Swap();
    VertexBuffer::Data* swapped = buffer->Lock(0, 0, 0);
    EXPECT_EQ(swapped, first);
    swapped->Unlock();
    buffer->Release();
}

TEST_F(VertexBufferTest, DrawsBindTheStreamAndDeclarationOnlyWhenTheyChange)
{
    VertexBuffer* a = new VertexBuffer(m_list, 4, D3DUSAGE_WRITEONLY, false);
    VertexBuffer* b = new VertexBuffer(m_list, 4, D3DUSAGE_WRITEONLY, false);
    ClearCalls();
    a->BeginDraw()->EndDraw();
    a->BeginDraw()->EndDraw();
    b->BeginDraw()->EndDraw();
    EXPECT_THAT(Calls("IDirect3DDevice9::Set"),
                ElementsAre("IDirect3DDevice9::SetStreamSource(0, buffer, 0, 16)",
                            "IDirect3DDevice9::SetVertexDeclaration([0 2 0 0] [12 4 10 0])",
                            "IDirect3DDevice9::SetStreamSource(0, buffer, 0, 16)"));
    EXPECT_EQ(Device().GetVertexDeclarations().GetSize(), 1u);
    a->Release();
    b->Release();
    EXPECT_EQ(Device().GetVertexDeclarations().GetSize(), 0u);
}

TEST_F(VertexBufferTest, DynamicBuffersAreCreatedAgainAfterAReset)
{
    VertexBuffer* buffer = new VertexBuffer(m_list, 2, D3DUSAGE_DYNAMIC, true);
    VertexBuffer::Data* data = buffer->Lock(0, 0, 0);
    EXPECT_EQ(data->GetDeviceBuffer().GetPool(), D3DPOOL_DEFAULT);
    data->Unlock();
    ClearCalls();
    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::NotReset);
    EXPECT_EQ(Device().CheckCooperativeLevel(), RenderDevice::DeviceReset);
    EXPECT_THAT(Calls("IDirect3DDevice9::CreateVertexBuffer"),
                ElementsAre("IDirect3DDevice9::CreateVertexBuffer(32, 0x00000200, 0x00000000, 0, null)",
                            "IDirect3DDevice9::CreateVertexBuffer(32, 0x00000200, 0x00000000, 0, null)"));
    EXPECT_EQ(Calls("IDirect3DVertexBuffer9::Release").size(), 2u);
    buffer->WaitIdle();
    buffer->Release();
}

// The caller of WaitIdle touches the vertices next: it waits for a slow writer however long it takes,
// with one line once past the wait limit.
TEST_F(VertexBufferTest, WaitIdleWaitsForASlowWriterWithOneLinePastTheLimit)
{
    CapturedLog log;
    ScopedWaitLimit limit(5);
    VertexBuffer* buffer = new VertexBuffer(m_list, 4, D3DUSAGE_WRITEONLY, false);
    VertexBuffer::Data* held = buffer->Lock(0, 0, 0);
    ASSERT_NE(held, nullptr);
    std::thread writer([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        held->Unlock();
    });
    buffer->WaitIdle();
    writer.join();
    EXPECT_THAT(log.Messages(), ElementsAre("VertexBuffer: a lock or draw of its vertices: still waiting after 5 ms\n"));
    VertexBuffer::Data* drawn = buffer->BeginDraw();
    ASSERT_NE(drawn, nullptr) << "free once WaitIdle returned";
    drawn->EndDraw();
    buffer->Release();
    EXPECT_EQ(log.Messages().size(), 1u);
}

// A writer that never unlocks (its job hangs, or its thread ended with the data locked): no draw,
// lock or release of the buffer waits for it for ever. The draw is skipped, and once one wait has
// given up the next ones only look, until the writer lets go.
TEST_F(VertexBufferTest, AWriterThatNeverUnlocksHoldsUpNoDrawLockOrReleaseForEver)
{
    CapturedLog log;
    ScopedWaitLimit limit(5);
    VertexBuffer* buffer = new VertexBuffer(m_list, 4, D3DUSAGE_WRITEONLY, false);
    VertexBuffer::Data* held = buffer->Lock(0, 0, 0);
    ASSERT_NE(held, nullptr);

    ClearCalls();
    Device().DrawPrimitive(DrawPrimitiveDesc{buffer, D3DPT_TRIANGLELIST, 0, 1});
    EXPECT_TRUE(Calls("IDirect3DDevice9::DrawPrimitive").empty());
    EXPECT_EQ(buffer->BeginDraw(), nullptr);
    EXPECT_EQ(buffer->Lock(0, 0, 0), nullptr);
    const char* report = "VertexBuffer: a lock or draw of its vertices: gave up waiting after 5 ms\n";
    EXPECT_THAT(log.Messages(), ElementsAre(report));

    held->Unlock();
    Device().DrawPrimitive(DrawPrimitiveDesc{buffer, D3DPT_TRIANGLELIST, 0, 1});
    EXPECT_EQ(Calls("IDirect3DDevice9::DrawPrimitive").size(), 1u) << "drawn again once the writer let go";

    VertexBuffer::Data* heldAtTheEnd = buffer->Lock(0, 0, 0);
    ASSERT_NE(heldAtTheEnd, nullptr);
    buffer->Release(); // returns, leaving the held data behind
    EXPECT_THAT(log.Messages(), ElementsAre(report, report));
    // The writer lets go at last and, as nobody else will, gives back what was left to it.
    heldAtTheEnd->Unlock();
    delete heldAtTheEnd;
}

// Damaged data may ask for more vertices, or a lock of more, than 32 bits of bytes hold: the device is
// asked for nothing it could wrap around to, and such a buffer or range cannot be locked.
TEST_F(VertexBufferTest, LengthsBeyondThirtyTwoBitsOfBytesAreRefused)
{
    ClearCalls();
    VertexBuffer* huge = new VertexBuffer(m_list, 0x10000000, D3DUSAGE_WRITEONLY, false);
    EXPECT_THAT(Calls("IDirect3DDevice9::CreateVertexBuffer"),
                ElementsAre(::testing::StartsWith("IDirect3DDevice9::CreateVertexBuffer(0, ")));
    EXPECT_EQ(huge->Lock(0, 0, 0), nullptr);
    huge->Release();

    VertexBuffer* buffer = new VertexBuffer(m_list, 4, D3DUSAGE_WRITEONLY, false);
    ClearCalls();
    EXPECT_EQ(buffer->Lock(0x10000000, 1, 0), nullptr);
    EXPECT_EQ(buffer->Lock(0, 0x10000000, 0), nullptr);
    EXPECT_TRUE(Calls("IDirect3DVertexBuffer9::Lock").empty());
    VertexBuffer::Data* data = buffer->Lock(0, 0, 0, true);
    ASSERT_NE(data, nullptr) << "refused ranges hold nothing";
    data->Unlock();
    buffer->Release();
}
