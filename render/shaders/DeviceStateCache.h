#pragma once

#include <cstdint>

class GpuPixelProgram;
class GpuVertexProgram;
class IDirect3DBaseTexture9;
class IDirect3DIndexBuffer9;
class IndexBuffer;
class Vector4;

// What the device was last given, so that programs, index buffers and sampler states are sent only when
// they change. Process-wide, touched only by the render thread while the device exists. Forgotten
// (Invalidate) when a device is created or reset, because the device then holds none of it.
namespace DeviceStateCache
{
// The sampler values of one stage (Direct3D's sampler-state values; floats as floats).
struct SamplerValues
{
    std::uint32_t magFilter = 1;
    std::uint32_t minFilter = 1;
    std::uint32_t mipFilter = 0;
    std::uint32_t addressU = 1;
    std::uint32_t addressV = 1;
    std::uint32_t addressW = 1;
    std::uint32_t maxAnisotropy = 1;
    float maxMipLevel = 0.0f;
    float mipLodBias = 0.0f;
    std::uint8_t srgb = 0;
    std::uint32_t borderColor = 0;
};

// Texture and sampler stages of the device.
constexpr std::uint32_t STAGE_COUNT = 16;

// The flag of a sampler's flags word that asks for sRGB reads.
constexpr std::uint32_t SAMPLER_SRGB_FLAG = 1u << 12;
// The border index that means "the sampler's own colour".
constexpr std::int32_t SAMPLER_OWN_BORDER_COLOR = 0x7FFFFFFF;

// The border colour a sampler asks for: its own colour as 0xAARRGGBB for SAMPLER_OWN_BORDER_COLOR,
// else entry index of {0x00000000, 0xFF000000, 0xFFFFFFFF}; any other index gives 0x00000000.
std::uint32_t SamplerBorderColor(std::int32_t borderIndex, const Vector4& colour);

GpuVertexProgram* GetCurrentVertexProgram();
void SetCurrentVertexProgram(GpuVertexProgram* program);
GpuPixelProgram* GetCurrentPixelProgram();
void SetCurrentPixelProgram(GpuPixelProgram* program);

// Sets the buffer's indices on the device unless they are the ones set last.
void SetCurrentIndexBuffer(const IndexBuffer& buffer);
void ResetCurrentIndexBuffer();
// Called when a device index buffer is released, so that a later buffer at the same address is set.
void ForgetIndexBuffer(const IDirect3DIndexBuffer9* buffer);

// The wanted values of a stage (0 to 15; other stages are ignored), sent by FlushSamplerStates.
void SetStageSampler(std::uint32_t stage, const SamplerValues& values);
void SetStageTexture(std::uint32_t stage, IDirect3DBaseTexture9* texture);
void ClearStageTexture(std::uint32_t stage);
// Called when a device texture is released: no stage wants it or counts it as applied any more.
void ForgetTexture(const IDirect3DBaseTexture9* texture);
// Sends, for stages 0 to 15, every value whose wanted value differs from the applied one.
void FlushSamplerStates();
// Makes the next flush send every value of every stage; the wanted sRGB flags become off.
void InvalidateSamplerStates();

// Forgets the current programs and index buffer and invalidates the sampler states (after a reset).
void Invalidate();
// For a new device: every stage wants Direct3D's default values and no texture, then Invalidate.
void StartDevice();
} // namespace DeviceStateCache
