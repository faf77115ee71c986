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
    IndexBuffer* buffer = new IndexBuffer(-1, 6, D3DUSAGE_WRITEONLY);
    EXPECT_EQ(buffer->GetFormat(), D3DFMT_INDEX16);
    ASSERT_NE(buffer->Lock(1, 3, 0), nullptr);
    EXPECT_EQ(buffer->GetLockedCount(), 3);
    buffer->Unlock();
    EXPECT_EQ(buffer->GetLockedCount(), 0);
    ASSERT_NE(buffer->Lock(0, 0, 0), nullptr);
    EXPECT_EQ(buffer->GetLockedCount(), 6);
    buffer->Unlock();
    EXPECT_THAT(Calls("IDirect3D"),
                ElementsAre("IDirect3DDevice9::CreateIndexBuffer(12, 0x00000008, 101, 1, null)",
                            "IDirect3DIndexBuffer9::Lock(2, 6, 0x00000000)", "IDirect3DIndexBuffer9::Unlock()",
                            "IDirect3DIndexBuffer9::Lock(0, 0, 0x00000000)", "IDirect3DIndexBuffer9::Unlock()"));
    buffer->Release();
}

TEST_F(IndexBufferTest, FailedLockReturnsNullAndLeavesTheBufferUnlocked)
{
    IndexBuffer* buffer = new IndexBuffer(D3DFMT_INDEX32, 4, D3DUSAGE_WRITEONLY);
    D3D9StandIn::FailNextLocks(1);
    EXPECT_EQ(buffer->Lock(0, 0, 0), nullptr);
    EXPECT_EQ(buffer->GetLockedCount(), 0);
    buffer->Unlock();
    EXPECT_EQ(Calls("IDirect3DIndexBuffer9::Unlock").size(), 0u);
    auto* indices = static_cast<std::uint32_t*>(buffer->Lock(0, 0, 0));
    ASSERT_NE(indices, nullptr);
    indices[3] = 0x01020304u;
    buffer->Unlock();
    EXPECT_EQ(buffer->GetDeviceBuffer().GetDeviceObject()->GetBytes()[12], 0x04);
    buffer->Release();
}

TEST_F(IndexBufferTest, DynamicBuffersAreReleasedAndCreatedAgainAcrossAReset)
{
    IndexBuffer* dynamic = new IndexBuffer(D3DFMT_INDEX16, 8, D3DUSAGE_DYNAMIC);
    IndexBuffer* managed = new IndexBuffer(D3DFMT_INDEX16, 8, D3DUSAGE_WRITEONLY);
    EXPECT_EQ(dynamic->GetDeviceBuffer().GetPool(), D3DPOOL_DEFAULT);
    EXPECT_EQ(managed->GetDeviceBuffer().GetPool(), D3DPOOL_MANAGED);
    const IDirect3DIndexBuffer9* keptObject = managed->GetDeviceBuffer().GetDeviceObject();
    ClearCalls();
    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::NotReset);
    EXPECT_EQ(Device().CheckCooperativeLevel(), RenderDevice::DeviceReset);
    EXPECT_EQ(Calls("IDirect3DDevice9::Reset").size(), 1u);
    EXPECT_THAT(Calls("IDirect3DDevice9::CreateIndexBuffer"),
                ElementsAre("IDirect3DDevice9::CreateIndexBuffer(16, 0x00000200, 101, 0, null)"));
    EXPECT_NE(dynamic->GetDeviceBuffer().GetDeviceObject(), nullptr);
    EXPECT_EQ(managed->GetDeviceBuffer().GetDeviceObject(), keptObject);
    dynamic->Release();
    managed->Release();
}
