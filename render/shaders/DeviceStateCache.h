#pragma once

class GpuPixelProgram;
class GpuVertexProgram;

// The vertex and pixel programs last set on the device, so that a program is set only when it changes.
// Process-wide, touched only by the render thread. Forgotten when a device is created or reset, and after
// foreign drawing, because the device then holds something else; a program that is deleted while current
// is forgotten too: a new program made later at the same address would otherwise compare equal to the
// stale entry, its set would be skipped, and the device would go on drawing with the released shader.
namespace DeviceStateCache
{
GpuVertexProgram* GetCurrentVertexProgram();
void SetCurrentVertexProgram(GpuVertexProgram* program);
GpuPixelProgram* GetCurrentPixelProgram();
void SetCurrentPixelProgram(GpuPixelProgram* program);
void ForgetCurrentPrograms();
} // namespace DeviceStateCache
