#pragma once

#include <cstdint>

// Shader models (profiles) and program kinds (targets) as libraries and the GPU manager number them.
namespace GpuShaderProfile
{
constexpr std::int32_t ShaderModel2 = 0;
constexpr std::int32_t ShaderModel3 = 1;

constexpr std::int32_t VertexTarget = 0;
constexpr std::int32_t PixelTarget = 1;

// The compiler's profile text: (0, 0) "vs_2_0", (0, 1) "ps_2_0", (1, 0) "vs_3_0", (1, 1) "ps_3_0". Other
// combinations give "Unknown SM 2.0 target", "Unknown SM 3.0 target" or "Unknown profile", which the
// compiler refuses.
const char* GetProfileName(std::int32_t profile, std::int32_t target);
} // namespace GpuShaderProfile
