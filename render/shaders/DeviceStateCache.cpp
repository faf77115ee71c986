#include "render/shaders/DeviceStateCache.h"

#include "foundation/math/Color.h"
#include "platform/d3d9/Direct3DDevice9.h"
#include "render/device/IndexBuffer.h"
#include "render/device/RenderDevice.h"

#include <array>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <type_traits>

namespace
{
struct StageRecord
{
    IDirect3DBaseTexture9* wantedTexture = nullptr;
    IDirect3DBaseTexture9* appliedTexture = nullptr;
    // False when the device may hold a texture the cache no longer knows (see ForgetTexture).
    bool appliedTextureKnown = true;
    DeviceStateCache::SamplerValues wanted;
    DeviceStateCache::SamplerValues applied;
};

struct CacheState
{
    GpuVertexProgram* vertexProgram = nullptr;
    GpuPixelProgram* pixelProgram = nullptr;
    const IDirect3DIndexBuffer9* indexBuffer = nullptr;
    std::array<StageRecord, DeviceStateCache::STAGE_COUNT> stages{};
};

CacheState& State()
{
    static CacheState state;
    return state;
}

IDirect3DDevice9* Direct3DDevice()
{
    RenderDevice* device = RenderDevice::GetInstance();
    return device != nullptr ? device->GetDevice() : nullptr;
}

// Sends one value when it changed and records it as applied.
template <typename Value, typename Send>
void FlushValue(Value& applied, const Value& wanted, Send send)
{
    if (applied != wanted)
    {
        send(wanted);
        applied = wanted;
    }
}
} // namespace

std::uint32_t DeviceStateCache::SamplerBorderColor(std::int32_t borderIndex, const Vector4& colour)
{
    static constexpr std::uint32_t kBorderColors[] = {0x00000000u, 0xFF000000u, 0xFFFFFFFFu};
    if (borderIndex == SAMPLER_OWN_BORDER_COLOR)
        return Color::ToARGB(colour);
    if (borderIndex < 0 || borderIndex > 2)
        return kBorderColors[0];
    return kBorderColors[borderIndex];
}

GpuVertexProgram* DeviceStateCache::GetCurrentVertexProgram()
{
    return State().vertexProgram;
}

void DeviceStateCache::SetCurrentVertexProgram(GpuVertexProgram* program)
{
    State().vertexProgram = program;
}

GpuPixelProgram* DeviceStateCache::GetCurrentPixelProgram()
{
    return State().pixelProgram;
}

void DeviceStateCache::SetCurrentPixelProgram(GpuPixelProgram* program)
{
    State().pixelProgram = program;
}

void DeviceStateCache::SetCurrentIndexBuffer(const IndexBuffer& buffer)
{
    IDirect3DIndexBuffer9* deviceBuffer = buffer.GetDeviceBuffer().GetDeviceObject();
    if (State().indexBuffer == deviceBuffer)
        return;
    State().indexBuffer = deviceBuffer;
    Direct3DDevice()->SetIndices(deviceBuffer);
}

void DeviceStateCache::ResetCurrentIndexBuffer()
{
    State().indexBuffer = nullptr;
}

void DeviceStateCache::ForgetIndexBuffer(const IDirect3DIndexBuffer9* buffer)
{
    if (State().indexBuffer == buffer)
        State().indexBuffer = nullptr;
}

void DeviceStateCache::SetStageSampler(std::uint32_t stage, const SamplerValues& values)
{
    if (stage < STAGE_COUNT)
        State().stages[stage].wanted = values;
}

void DeviceStateCache::SetStageTexture(std::uint32_t stage, IDirect3DBaseTexture9* texture)
{
    if (stage < STAGE_COUNT)
        State().stages[stage].wantedTexture = texture;
}

void DeviceStateCache::ClearStageTexture(std::uint32_t stage)
{
    SetStageTexture(stage, nullptr);
}

void DeviceStateCache::ForgetTexture(const IDirect3DBaseTexture9* texture)
{
    for (StageRecord& stage : State().stages)
    {
        if (stage.wantedTexture == texture)
            stage.wantedTexture = nullptr;
        // The device may still point at it: the next flush sets the stage again.
        if (stage.appliedTexture == texture)
            stage.appliedTextureKnown = false;
    }
}

void DeviceStateCache::FlushSamplerStates()
{
    IDirect3DDevice9* device = Direct3DDevice();
    for (std::uint32_t index = 0; index < STAGE_COUNT; ++index)
    {
        StageRecord& stage = State().stages[index];
        SamplerValues& applied = stage.applied;
        const SamplerValues& wanted = stage.wanted;
        auto state = [device, index](D3DSAMPLERSTATETYPE type) {
            return [device, index, type](auto value) {
                if constexpr (std::is_same_v<decltype(value), float>)
                    device->SetSamplerState(index, type, std::bit_cast<DWORD>(value));
                else
                    device->SetSamplerState(index, type, static_cast<DWORD>(value));
            };
        };
        if (stage.appliedTexture != stage.wantedTexture || !stage.appliedTextureKnown)
        {
            device->SetTexture(index, stage.wantedTexture);
            stage.appliedTexture = stage.wantedTexture;
            stage.appliedTextureKnown = true;
        }
        FlushValue(applied.magFilter, wanted.magFilter, state(D3DSAMP_MAGFILTER));
        FlushValue(applied.minFilter, wanted.minFilter, state(D3DSAMP_MINFILTER));
        FlushValue(applied.mipFilter, wanted.mipFilter, state(D3DSAMP_MIPFILTER));
        FlushValue(applied.maxAnisotropy, wanted.maxAnisotropy, state(D3DSAMP_MAXANISOTROPY));
        FlushValue(applied.addressU, wanted.addressU, state(D3DSAMP_ADDRESSU));
        FlushValue(applied.addressV, wanted.addressV, state(D3DSAMP_ADDRESSV));
        FlushValue(applied.addressW, wanted.addressW, state(D3DSAMP_ADDRESSW));
        FlushValue(applied.srgb, wanted.srgb, state(D3DSAMP_SRGBTEXTURE));
        FlushValue(applied.maxMipLevel, wanted.maxMipLevel, state(D3DSAMP_MAXMIPLEVEL));
        FlushValue(applied.mipLodBias, wanted.mipLodBias, state(D3DSAMP_MIPMAPLODBIAS));
        FlushValue(applied.borderColor, wanted.borderColor, state(D3DSAMP_BORDERCOLOR));
    }
}

void DeviceStateCache::InvalidateSamplerStates()
{
    constexpr std::uint32_t kUnused = 0xFFFFFFFFu;
    for (StageRecord& stage : State().stages)
    {
        stage.appliedTexture = nullptr;
        stage.appliedTextureKnown = true;
        stage.wanted.srgb = 0;
        stage.applied = SamplerValues{kUnused, kUnused, kUnused, kUnused, kUnused, kUnused, kUnused,
                                      -FLT_MAX,  -FLT_MAX, 0xFF,     0};
    }
}

void DeviceStateCache::Invalidate()
{
    State().vertexProgram = nullptr;
    State().pixelProgram = nullptr;
    ResetCurrentIndexBuffer();
    InvalidateSamplerStates();
}

void DeviceStateCache::StartDevice()
{
    for (StageRecord& stage : State().stages)
    {
        stage.wantedTexture = nullptr;
        stage.wanted = SamplerValues{};
    }
    Invalidate();
}
