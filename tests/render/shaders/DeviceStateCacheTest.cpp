/*
 * Checks through the recorded Direct3D calls that DeviceStateCache sends just what differs from
 * what the device last received. SetStageSampler and SetStageTexture store wanted values and
 * FlushSamplerStates sends the differences, while an index buffer goes out in its setter. The
 * cache is static, so the recorded calls are cleared once the starting state is reached, and the
 * assertions count what follows.
 */
#include "render/shaders/DeviceStateCache.h"

#include "foundation/math/Vector4.h"
#include "render/device/IndexBuffer.h"
#include "tests/render/device/DeviceFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;

namespace
{
class DeviceStateCacheTest : public DeviceFixture
{
protected:
    DeviceStateCacheTest()
    {
        // Calls made while the device opens are dropped, so the counts below start at zero.
        Open();
        ClearCalls();
    }

    // Border index 2 gives opaque white whatever vector comes with it, so a stage using these
    // values differs from the border colour 0. Fields not set here keep their defaults.
    static DeviceStateCache::SamplerValues Trilinear()
    {
        DeviceStateCache::SamplerValues values;
        values.magFilter = 2;
        values.minFilter = 2;
        values.mipFilter = 2;
        values.addressU = 3;
        values.maxMipLevel = 2.0f;
        values.borderColor = DeviceStateCache::SamplerBorderColor(2, Vector4());
        return values;
    }
};
} // namespace

TEST_F(DeviceStateCacheTest, AFreshDeviceGetsEveryStateOnceAndAnUnchangedSamplerNothing)
{
    DeviceStateCache::SetStageSampler(0, Trilinear());
    DeviceStateCache::FlushSamplerStates();
    // After creation every applied value is unknown: all eleven states of all sixteen stages are sent
    // (the border colour 0 and no texture only where a stage wants something else).
    const auto stageZero = Calls("IDirect3DDevice9::SetSamplerState(0,");
    EXPECT_THAT(stageZero, ElementsAre("IDirect3DDevice9::SetSamplerState(0, 5, 0x00000002)",
                                       "IDirect3DDevice9::SetSamplerState(0, 6, 0x00000002)",
                                       "IDirect3DDevice9::SetSamplerState(0, 7, 0x00000002)",
                                       "IDirect3DDevice9::SetSamplerState(0, 10, 0x00000001)",
                                       "IDirect3DDevice9::SetSamplerState(0, 1, 0x00000003)",
                                       "IDirect3DDevice9::SetSamplerState(0, 2, 0x00000001)",
                                       "IDirect3DDevice9::SetSamplerState(0, 3, 0x00000001)",
                                       "IDirect3DDevice9::SetSamplerState(0, 11, 0x00000000)",
                                       "IDirect3DDevice9::SetSamplerState(0, 9, 0x40000000)",
                                       "IDirect3DDevice9::SetSamplerState(0, 8, 0x00000000)",
                                       "IDirect3DDevice9::SetSamplerState(0, 4, 0xFFFFFFFF)"));
    // Ten states for each of sixteen stages make 160; the border colour goes out for stage 0
    // alone, which makes 161.
    EXPECT_EQ(Calls("IDirect3DDevice9::SetSamplerState").size(), 16u * 10u + 1u);

    ClearCalls();
    DeviceStateCache::SetStageSampler(0, Trilinear());
    DeviceStateCache::FlushSamplerStates();
    EXPECT_TRUE(Calls("IDirect3DDevice9::").empty());

    // Invalidating drops what is known about the device but keeps the wanted values, so all 161 go
    // out again, the white border included.
    DeviceStateCache::InvalidateSamplerStates();
    DeviceStateCache::FlushSamplerStates();
    EXPECT_EQ(Calls("IDirect3DDevice9::SetSamplerState").size(), 16u * 10u + 1u);
}

TEST_F(DeviceStateCacheTest, OnlyChangedValuesAndTexturesAreSent)
{
    // Brings the device to the wanted values first, so the next flush shows just the differences.
    DeviceStateCache::FlushSamplerStates();
    ClearCalls();
    DeviceStateCache::SamplerValues values;
    // A float state travels as its bit pattern: -0.5f is 0xBF000000.
    values.mipLodBias = -0.5f;
    DeviceStateCache::SetStageSampler(3, values);
    auto* texture = reinterpret_cast<IDirect3DBaseTexture9*>(&values);
    DeviceStateCache::SetStageTexture(3, texture);
    DeviceStateCache::FlushSamplerStates();
    EXPECT_THAT(Calls("IDirect3DDevice9::"), ElementsAre("IDirect3DDevice9::SetTexture(3, texture)",
                                                         "IDirect3DDevice9::SetSamplerState(3, 8, 0xBF000000)"));

    ClearCalls();
    DeviceStateCache::ClearStageTexture(3);
    DeviceStateCache::FlushSamplerStates();
    EXPECT_THAT(Calls("IDirect3DDevice9::"), ElementsAre("IDirect3DDevice9::SetTexture(3, null)"));

    // A texture the device may still point at is set again even when the next one has its address.
    DeviceStateCache::SetStageTexture(3, texture);
    DeviceStateCache::FlushSamplerStates();
    // The pointer set next equals the one already applied, so without this call a comparison of
    // addresses would find nothing to send.
    DeviceStateCache::ForgetTexture(texture);
    DeviceStateCache::SetStageTexture(3, texture);
    ClearCalls();
    DeviceStateCache::FlushSamplerStates();
    EXPECT_THAT(Calls("IDirect3DDevice9::"), ElementsAre("IDirect3DDevice9::SetTexture(3, texture)"));
}

TEST(DeviceStateCacheBorderColor, IndexTableAndOwnColour)
{
    const Vector4 red(1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(DeviceStateCache::SamplerBorderColor(0, red), 0x00000000u);
    EXPECT_EQ(DeviceStateCache::SamplerBorderColor(1, red), 0xFF000000u);
    EXPECT_EQ(DeviceStateCache::SamplerBorderColor(2, red), 0xFFFFFFFFu);
    // The vector is packed as alpha, red, green, blue: (1, 0, 0, 1) becomes FF, FF, 00, 00.
    EXPECT_EQ(DeviceStateCache::SamplerBorderColor(DeviceStateCache::SAMPLER_OWN_BORDER_COLOR, red), 0xFFFF0000u);
    // An index above or below the table gives 0.
    EXPECT_EQ(DeviceStateCache::SamplerBorderColor(3, red), 0x00000000u);
    EXPECT_EQ(DeviceStateCache::SamplerBorderColor(-1, red), 0x00000000u);
}

TEST_F(DeviceStateCacheTest, IndexBuffersAreSetOnlyWhenTheyChange)
{
    // Equal arguments but two objects: changing to the second must still count as a change.
    IndexBuffer first(-1, 6, 0);
    IndexBuffer second(-1, 6, 0);
    DeviceStateCache::SetCurrentIndexBuffer(first);
    DeviceStateCache::SetCurrentIndexBuffer(first);
    DeviceStateCache::SetCurrentIndexBuffer(second);
    DeviceStateCache::SetCurrentIndexBuffer(second);
    EXPECT_EQ(Calls("IDirect3DDevice9::SetIndices").size(), 2u);

    DeviceStateCache::ResetCurrentIndexBuffer();
    // The same buffer is sent again because the reset made the current one unknown.
    DeviceStateCache::SetCurrentIndexBuffer(second);
    EXPECT_EQ(Calls("IDirect3DDevice9::SetIndices").size(), 3u);
}

TEST_F(DeviceStateCacheTest, AResetDeviceGetsProgramsIndicesAndSamplersAgain)
{
    IndexBuffer buffer(-1, 6, 0);
    DeviceStateCache::SetCurrentIndexBuffer(buffer);
    DeviceStateCache::FlushSamplerStates();
    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::NotReset);
    // This call finds the NotReset state and resets the device. The caches must then forget what
    // they applied, since the device no longer holds it.
    ASSERT_EQ(Device().CheckCooperativeLevel(), RenderDevice::DeviceReset);
    ClearCalls();
    DeviceStateCache::SetCurrentIndexBuffer(buffer);
    DeviceStateCache::FlushSamplerStates();
    EXPECT_EQ(Calls("IDirect3DDevice9::SetIndices").size(), 1u);
    // 160 without the extra one: here no stage wants a border colour other than 0.
    EXPECT_EQ(Calls("IDirect3DDevice9::SetSamplerState").size(), 16u * 10u);
}
