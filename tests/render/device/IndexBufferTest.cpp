/*
 * Checks how IndexBuffer turns counts of indices into byte ranges for the device, and what its
 * lock state shows afterwards. A lock that succeeds sets the pointer and the count, and Unlock or
 * a failed lock leaves the count at 0. Sizes and ranges that do not fit into 32 bits of bytes are
 * refused before the device could see a wrapped number. Across a device reset, dynamic buffers are
 * made anew while managed ones keep their device object.
 */
#include "render/device/IndexBuffer.h"

#include "platform/d3d9/Direct3DIndexBuffer9.h"
#include "tests/render/device/DeviceFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

class IndexBufferTest : public DeviceFixture
{
protected:
    IndexBufferTest() { Open(); }
};

TEST_F(IndexBufferTest, DefaultFormatIsSixteenBitAndLocksTwoBytesPerIndex)
{
    ClearCalls();
    // A format of -1 selects 16-bit indices, so 6 indices ask for 12 bytes.
    IndexBuffer* buffer = new IndexBuffer(-1, 6, D3DUSAGE_WRITEONLY);
    EXPECT_EQ(buffer->GetFormat(), D3DFMT_INDEX16);
    // Start 1 and count 3 become byte offset 2 and 6 bytes.
    ASSERT_EQ(buffer->Lock(1, 3, 0), D3D_OK);
    EXPECT_NE(buffer->GetLockedPointer(), nullptr);
    EXPECT_EQ(buffer->GetLockedCount(), 3);
    buffer->Unlock();
    EXPECT_EQ(buffer->GetLockedCount(), 0);
    // A count of 0 locks the whole buffer: the device is handed size 0 as it stands, while the
    // locked count reports all 6 indices.
    ASSERT_EQ(buffer->Lock(0, 0, 0), D3D_OK);
    EXPECT_EQ(buffer->GetLockedCount(), 6);
    buffer->Unlock();
    EXPECT_THAT(Calls("IDirect3D"),
                ElementsAre("IDirect3DDevice9::CreateIndexBuffer(12, 0x00000008, 101, 1, null)",
                            "IDirect3DIndexBuffer9::Lock(2, 6, 0x00000000)", "IDirect3DIndexBuffer9::Unlock()",
                            "IDirect3DIndexBuffer9::Lock(0, 0, 0x00000000)", "IDirect3DIndexBuffer9::Unlock()"));
    buffer->Release();
}

TEST_F(IndexBufferTest, FailedLockAnswersTheDevicesErrorAndLeavesTheBufferUnlocked)
{
    IndexBuffer* buffer = new IndexBuffer(D3DFMT_INDEX32, 4, D3DUSAGE_WRITEONLY);
    D3D9StandIn::FailNextLocks(1);
    EXPECT_EQ(buffer->Lock(0, 0, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(buffer->GetLockedPointer(), nullptr);
    EXPECT_EQ(buffer->GetLockedCount(), 0);
    // An Unlock after a failed lock must not reach the device, where no lock is open.
    buffer->Unlock();
    EXPECT_EQ(Calls("IDirect3DIndexBuffer9::Unlock").size(), 0u);
    ASSERT_EQ(buffer->Lock(0, 0, 0), D3D_OK);
    auto* indices = static_cast<std::uint32_t*>(buffer->GetLockedPointer());
    indices[3] = 0x01020304u;
    buffer->Unlock();
    // Index 3 of 4 bytes each starts at byte 12, and the lowest byte of 0x01020304 comes first in
    // memory.
    EXPECT_EQ(buffer->GetDeviceBuffer().GetDeviceObject()->GetBytes()[12], 0x04);
    buffer->Release();
}

TEST_F(IndexBufferTest, DynamicBuffersAreReleasedAndCreatedAgainAcrossAReset)
{
    IndexBuffer* dynamic = new IndexBuffer(D3DFMT_INDEX16, 8, D3DUSAGE_DYNAMIC);
    IndexBuffer* managed = new IndexBuffer(D3DFMT_INDEX16, 8, D3DUSAGE_WRITEONLY);
    EXPECT_EQ(dynamic->GetDeviceBuffer().GetPool(), D3DPOOL_DEFAULT);
    EXPECT_EQ(managed->GetDeviceBuffer().GetPool(), D3DPOOL_MANAGED);
    // Kept to show that the managed buffer has the very same object after the reset, not a new
    // one.
    const IDirect3DIndexBuffer9* keptObject = managed->GetDeviceBuffer().GetDeviceObject();
    ClearCalls();
    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::NotReset);
    EXPECT_EQ(Device().CheckCooperativeLevel(), RenderDevice::DeviceReset);
    EXPECT_EQ(Calls("IDirect3DDevice9::Reset").size(), 1u);
    // Direct3D 9 refuses a reset while default pool resources exist, so the dynamic buffer lets go
    // first and is created again afterwards: 8 indices of 2 bytes are 16 bytes in pool 0.
    EXPECT_THAT(Calls("IDirect3DDevice9::CreateIndexBuffer"),
                ElementsAre("IDirect3DDevice9::CreateIndexBuffer(16, 0x00000200, 101, 0, null)"));
    EXPECT_NE(dynamic->GetDeviceBuffer().GetDeviceObject(), nullptr);
    EXPECT_EQ(managed->GetDeviceBuffer().GetDeviceObject(), keptObject);
    dynamic->Release();
    managed->Release();
}

// Damaged data may ask for more indices than 32 bits of bytes hold: the device is asked for nothing it
// could wrap around to, the buffer has no device object, and its locks are refused.
TEST_F(IndexBufferTest, IndicesBeyondThirtyTwoBitsOfBytesGetNoDeviceObject)
{
    struct Case
    {
        std::int32_t format;
        std::int32_t count;
    };
    // 0x40000000 indices of 4 bytes are exactly 2^32 bytes, which wraps to 0; 0x7FFFFFFF of them
    // would wrap to 0xFFFFFFFC. The negative count is refused in the same way.
    for (const Case& test : {Case{D3DFMT_INDEX32, 0x40000000}, Case{D3DFMT_INDEX32, 0x7FFFFFFF}, Case{D3DFMT_INDEX16, -1}})
    {
        SCOPED_TRACE(test.count);
        ClearCalls();
        IndexBuffer* buffer = new IndexBuffer(test.format, test.count, D3DUSAGE_WRITEONLY);
        EXPECT_EQ(buffer->GetDeviceBuffer().GetDeviceObject(), nullptr);
        EXPECT_EQ(buffer->Lock(0, 0, 0), D3DERR_INVALIDCALL);
        EXPECT_EQ(buffer->GetLockedPointer(), nullptr);
        // The device is still asked, but for size 0. Just the start of the call is compared
        // because the format differs between the cases.
        EXPECT_THAT(Calls("IDirect3DDevice9::CreateIndexBuffer"), ElementsAre(::testing::StartsWith("IDirect3DDevice9::CreateIndexBuffer(0, ")));
        buffer->Release();
    }
}

TEST_F(IndexBufferTest, ALockedRangeBeyondThirtyTwoBitsOfBytesIsRefused)
{
    IndexBuffer* buffer = new IndexBuffer(D3DFMT_INDEX32, 8, D3DUSAGE_WRITEONLY);
    ClearCalls();
    // An offset of 0x40000000 * 4 bytes would wrap to 0 and lock the first index instead.
    EXPECT_EQ(buffer->Lock(0x40000000, 1, 0), D3DERR_INVALIDCALL);
    // Here the size would wrap to 0, which stands for the whole buffer.
    EXPECT_EQ(buffer->Lock(0, 0x40000000, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(buffer->GetLockedCount(), 0);
    EXPECT_TRUE(Calls("IDirect3DIndexBuffer9::Lock").empty());
    buffer->Release();
}
