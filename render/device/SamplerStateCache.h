#pragma once

#include <cstdint>

class IDirect3DBaseTexture9;
class TextureSampler;

// The device's texture stages as the engine wants them and as they were last sent. Binding a texture
// sets the wanted values of its stage; FlushSamplerStates (run by every shader before it draws) sends
// only the values that changed. Process-wide; touched by the rendering thread, which holds the device
// lock. Stages are 0 to 15; other stages are ignored. A flush compares only the stages set since the last
// one (and every stage after an invalidation).

// Copies the sampler's filters, addressing, anisotropy, level limit, LOD bias, sRGB flag and border
// colour into the stage's wanted values.
void SetStageSampler(std::uint32_t stage, const TextureSampler& sampler);
void SetStageTexture(std::uint32_t stage, IDirect3DBaseTexture9* texture);
void ClearStageTexture(std::uint32_t stage);
// Clears every stage that wants the texture: its owner is giving it up, and a later flush must not hand
// the device a texture that is gone.
void ForgetStageTexture(IDirect3DBaseTexture9* texture);

// Sends, stage by stage, each wanted value that differs from the one last sent: texture, magnification,
// minification and mip filter, anisotropy, address U, V and W, sRGB, maximum mip level and LOD bias (as
// their float bits, compared as floats) and border colour.
void FlushSamplerStates();

// Forgets what the device holds, so that the next flush sends every value: after a device reset and
// after foreign drawing.
void InvalidateSamplerStates();
