#include "render/device/SamplerStateCache.h"

#include "platform/d3d9/Direct3DDevice9.h"
#include "render/device/RenderDevice.h"
#include "render/device/TextureSampler.h"

#include <bit>
#include <cfloat>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace
{
struct StageValues
{
    IDirect3DBaseTexture9* texture = nullptr;
    std::uint32_t magFilter = 0;
    std::uint32_t minFilter = 0;
    std::uint32_t mipFilter = 0;
    std::uint32_t addressU = 0;
    std::uint32_t addressV = 0;
    std::uint32_t addressW = 0;
    std::uint32_t maxAnisotropy = 0;
    float maxMipLevel = 0.0f;
    float mipLodBias = 0.0f;
    std::uint8_t srgb = 0;
    // ARGB.
    std::uint32_t borderColor = 0;
};
struct Stage
{
    StageValues wanted;
    StageValues applied;
};

Stage g_stages[D3D9_SAMPLER_STAGE_COUNT];
// The stages whose wanted values may differ from the applied ones, one bit each: a flush compares only
// those (a draw sets one or two stages of the sixteen).
std::uint32_t g_stagesToCompare = 0;
static_assert(D3D9_SAMPLER_STAGE_COUNT <= 32, "one bit per stage");

// Null for a stage past the table: its record would lie outside the table, so a setter writing it
// would overwrite whatever follows, and the device has no such stage to send it to.
Stage* FindStage(std::uint32_t stage)
{
    if (stage >= D3D9_SAMPLER_STAGE_COUNT)
        return nullptr;
    g_stagesToCompare |= 1u << stage;
    return &g_stages[stage];
}

// Sends the wanted value when it differs from the applied one, then records it as applied. Floats
// compare as floats (0 and -0 are one value, and NaN is never the value sent before) and go to the
// device as their bits.
template <typename T>
void SendIfChanged(IDirect3DDevice9& device, std::uint32_t stage, D3DSAMPLERSTATETYPE type, T wanted, T& applied)
{
    if (wanted == applied)
        return;
    applied = wanted;
    if constexpr (std::is_floating_point_v<T>)
        device.SetSamplerState(stage, type, std::bit_cast<std::uint32_t>(wanted));
    else
        device.SetSamplerState(stage, type, wanted);
}
} // namespace

void SetStageSampler(std::uint32_t stage, const TextureSampler& sampler)
{
    Stage* record = FindStage(stage);
    if (record == nullptr)
        return;
    StageValues& wanted = record->wanted;
    wanted.magFilter = sampler.GetMagFilter();
    wanted.minFilter = sampler.GetMinFilter();
    wanted.mipFilter = sampler.GetMipFilter();
    wanted.addressU = sampler.GetAddressU();
    wanted.addressV = sampler.GetAddressV();
    wanted.addressW = sampler.GetAddressW();
    wanted.maxAnisotropy = sampler.GetMaxAnisotropy();
    wanted.maxMipLevel = sampler.GetMaxMipLevel();
    wanted.mipLodBias = sampler.GetMipLodBias();
    wanted.srgb = sampler.IsSrgb() ? 1 : 0;
    wanted.borderColor = sampler.GetBorderColorARGB();
}

void SetStageTexture(std::uint32_t stage, IDirect3DBaseTexture9* texture)
{
    if (Stage* record = FindStage(stage))
        record->wanted.texture = texture;
}

void ClearStageTexture(std::uint32_t stage)
{
    SetStageTexture(stage, nullptr);
}

void ForgetStageTexture(IDirect3DBaseTexture9* texture)
{
    if (texture == nullptr)
        return;
    for (std::uint32_t stage = 0; stage < D3D9_SAMPLER_STAGE_COUNT; ++stage)
        if (g_stages[stage].wanted.texture == texture)
        {
            g_stages[stage].wanted.texture = nullptr;
            g_stagesToCompare |= 1u << stage;
        }
}

void FlushSamplerStates()
{
    IDirect3DDevice9* device = RenderDevice::GetInstance()->GetDevice();
    // A shader applied before the device is open would send through null; the stages stay marked, so the
    // first flush with a device sends them.
    if (device == nullptr)
        return;
    for (std::uint32_t stages = std::exchange(g_stagesToCompare, 0); stages != 0; stages &= stages - 1)
    {
        const std::uint32_t stage = static_cast<std::uint32_t>(std::countr_zero(stages));
        const StageValues& wanted = g_stages[stage].wanted;
        StageValues& applied = g_stages[stage].applied;
        if (wanted.texture != applied.texture)
        {
            applied.texture = wanted.texture;
            device->SetTexture(stage, wanted.texture);
        }
        SendIfChanged(*device, stage, D3DSAMP_MAGFILTER, wanted.magFilter, applied.magFilter);
        SendIfChanged(*device, stage, D3DSAMP_MINFILTER, wanted.minFilter, applied.minFilter);
        SendIfChanged(*device, stage, D3DSAMP_MIPFILTER, wanted.mipFilter, applied.mipFilter);
        SendIfChanged(*device, stage, D3DSAMP_MAXANISOTROPY, wanted.maxAnisotropy, applied.maxAnisotropy);
        SendIfChanged(*device, stage, D3DSAMP_ADDRESSU, wanted.addressU, applied.addressU);
        SendIfChanged(*device, stage, D3DSAMP_ADDRESSV, wanted.addressV, applied.addressV);
        SendIfChanged(*device, stage, D3DSAMP_ADDRESSW, wanted.addressW, applied.addressW);
        SendIfChanged(*device, stage, D3DSAMP_SRGBTEXTURE, wanted.srgb, applied.srgb);
        SendIfChanged(*device, stage, D3DSAMP_MAXMIPLEVEL, wanted.maxMipLevel, applied.maxMipLevel);
        SendIfChanged(*device, stage, D3DSAMP_MIPMAPLODBIAS, wanted.mipLodBias, applied.mipLodBias);
        SendIfChanged(*device, stage, D3DSAMP_BORDERCOLOR, wanted.borderColor, applied.borderColor);
    }
}

void InvalidateSamplerStates()
{
    constexpr std::uint32_t kUnused = 0xFFFFFFFFu;
    g_stagesToCompare = (1u << D3D9_SAMPLER_STAGE_COUNT) - 1;
    for (Stage& stage : g_stages)
    {
        stage.wanted.srgb = 0;
        StageValues& applied = stage.applied;
        applied.texture = nullptr;
        applied.borderColor = 0;
        applied.magFilter = kUnused;
        applied.minFilter = kUnused;
        applied.mipFilter = kUnused;
        applied.maxAnisotropy = kUnused;
        applied.addressU = kUnused;
        applied.addressV = kUnused;
        applied.addressW = kUnused;
        applied.srgb = 0xFF;
        applied.maxMipLevel = -FLT_MAX;
        applied.mipLodBias = -FLT_MAX;
    }
}
