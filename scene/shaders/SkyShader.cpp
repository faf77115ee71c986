/*
 * Declares a one-texture program with two float constants and rewrites the time on each bind,
 * after the base class has done its own binding.
 */
#include "scene/shaders/SkyShader.h"

#include "render/shaders/TimeInfo.h"

SkyShader::SkyShader()
    : DescribedShader({"[SP]/vertex/SkyShader.vsh", "[SP]/pixel/SkyShader.psh", {0}, {}, false,
                       {{"speed", ShaderParameters::TypeFloat}, {"time", ShaderParameters::TypeFloat}},
                       {TextureBinding::Texture(0, 0)}})
{
}

void SkyShader::BindTextures(ShaderMaterial* material)
{
    DescribedShader::BindTextures(material);
    WriteConstant("time", TimeInfo::GetInstance()->GetTotal());
}
