/*
 * Turns a shader model and target into the compiler's profile text, testing the model first so
 * that an unknown target still gets a text naming its model.
 */
#include "render/shaders/GpuShaderProfile.h"

const char* GpuShaderProfile::GetProfileName(std::int32_t profile, std::int32_t target)
{
    if (profile == ShaderModel2)
    {
        if (target == VertexTarget)
            return "vs_2_0";
        if (target == PixelTarget)
            return "ps_2_0";
        return "Unknown SM 2.0 target";
    }
    if (profile == ShaderModel3)
    {
        if (target == VertexTarget)
            return "vs_3_0";
        if (target == PixelTarget)
            return "ps_3_0";
        return "Unknown SM 3.0 target";
    }
    return "Unknown profile";
}
