#pragma once

#include <cstdint>

class GpuPixelProgram;
class GpuShaderParameter;
class GpuVertexProgram;

// The vertex and pixel programs last set on the device, so that a program is set only when it changes,
// and the shader parameter that last wrote each float constant register, so that a parameter sends its
// values again only when they changed or another parameter wrote its registers since. Process-wide,
// touched only by the render thread. Forgotten when a device is created or reset, and after foreign
// drawing, because the device then holds something else; a program that is deleted while current is
// forgotten too.
namespace DeviceStateCache
{
GpuVertexProgram* GetCurrentVertexProgram();
void SetCurrentVertexProgram(GpuVertexProgram* program);
GpuPixelProgram* GetCurrentPixelProgram();
void SetCurrentPixelProgram(GpuPixelProgram* program);
void ForgetCurrentPrograms();

// Whether the writer wrote every register of the range last, among the vertex (or pixel) registers.
// A range beyond the registers is never held.
bool HoldsRegisters(const GpuShaderParameter* writer, bool vertex, std::uint32_t first, std::uint32_t count);
// Notes that the writer has written the range.
void TakeRegisters(const GpuShaderParameter* writer, bool vertex, std::uint32_t first, std::uint32_t count);
void ForgetRegisterWriters();
} // namespace DeviceStateCache
