#include "render/shaders/DeviceStateCache.h"

#include "platform/d3d9/D3D9ShaderTypes.h"

#include <algorithm>
#include <span>

namespace
{
GpuVertexProgram* g_currentVertexProgram = nullptr;
GpuPixelProgram* g_currentPixelProgram = nullptr;
const GpuShaderParameter* g_vertexRegisterWriters[D3D9_VERTEX_SHADER_FLOAT_CONSTANTS] = {};
const GpuShaderParameter* g_pixelRegisterWriters[D3D9_PIXEL_SHADER_FLOAT_CONSTANTS] = {};

// The writers of the range; empty when it reaches beyond the registers.
std::span<const GpuShaderParameter*> RegisterWriters(bool vertex, std::uint32_t first, std::uint32_t count)
{
    const std::span<const GpuShaderParameter*> all =
        vertex ? std::span<const GpuShaderParameter*>(g_vertexRegisterWriters) : std::span<const GpuShaderParameter*>(g_pixelRegisterWriters);
    if (first > all.size() || count > all.size() - first)
        return {};
    return all.subspan(first, count);
}
} // namespace

GpuVertexProgram* DeviceStateCache::GetCurrentVertexProgram()
{
    return g_currentVertexProgram;
}

void DeviceStateCache::SetCurrentVertexProgram(GpuVertexProgram* program)
{
    g_currentVertexProgram = program;
}

GpuPixelProgram* DeviceStateCache::GetCurrentPixelProgram()
{
    return g_currentPixelProgram;
}

void DeviceStateCache::SetCurrentPixelProgram(GpuPixelProgram* program)
{
    g_currentPixelProgram = program;
}

void DeviceStateCache::ForgetCurrentPrograms()
{
    g_currentVertexProgram = nullptr;
    g_currentPixelProgram = nullptr;
}

bool DeviceStateCache::HoldsRegisters(const GpuShaderParameter* writer, bool vertex, std::uint32_t first, std::uint32_t count)
{
    const std::span<const GpuShaderParameter*> writers = RegisterWriters(vertex, first, count);
    return !writers.empty() &&
           std::all_of(writers.begin(), writers.end(), [writer](const GpuShaderParameter* last) { return last == writer; });
}

void DeviceStateCache::TakeRegisters(const GpuShaderParameter* writer, bool vertex, std::uint32_t first, std::uint32_t count)
{
    const std::span<const GpuShaderParameter*> writers = RegisterWriters(vertex, first, count);
    std::fill(writers.begin(), writers.end(), writer);
}

void DeviceStateCache::ForgetRegisterWriters()
{
    std::fill(std::begin(g_vertexRegisterWriters), std::end(g_vertexRegisterWriters), nullptr);
    std::fill(std::begin(g_pixelRegisterWriters), std::end(g_pixelRegisterWriters), nullptr);
}
