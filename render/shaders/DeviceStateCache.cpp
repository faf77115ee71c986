/*
 * Holds the two current program pointers as plain file-local state, neither owned nor dereferenced
 * here.
 */
#include "render/shaders/DeviceStateCache.h"

namespace
{
GpuVertexProgram* g_currentVertexProgram = nullptr;
GpuPixelProgram* g_currentPixelProgram = nullptr;
} // namespace

GpuVertexProgram* DeviceStateCache::GetCurrentVertexProgram()
{
    return g_currentVertexProgram;
}

void DeviceStateCache::SetCurrentVertexProgram(GpuVertexProgram* program)
{
    // Only records the pointer: the caller sets the device itself.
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
    // Null matches no program, so the next SetOnDevice reaches the device.
    g_currentVertexProgram = nullptr;
    g_currentPixelProgram = nullptr;
}
