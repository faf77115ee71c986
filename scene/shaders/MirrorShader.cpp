#include "scene/shaders/MirrorShader.h"

MirrorShader::MirrorShader()
    : DescribedShader({"[SP]/vertex/WorldSpaceNLMSP.vsh", "[SP]/pixel/MirrorShader.psh", {0, 8, 4, 6}, {}, true,
                       {{"directionalLightColor", ShaderParameters::TypeVector4},
                        {"directionalLightDirection", ShaderParameters::TypeVector3},
                        {"lightingParams", ShaderParameters::TypeVector4},
                        {"reflectionParams", ShaderParameters::TypeVector4}},
                       {TextureBinding::Texture(0, 0), TextureBinding::Texture(4, 1), TextureBinding::Texture(6, 2),
                        TextureBinding::Texture(8, 3)}})
{
}
