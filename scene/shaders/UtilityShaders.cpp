/*
 * Defines eight small programs purely as data. Each constructor hands DescribedShader its program
 * files, material slots, constants and texture bindings, and has an empty body. No class here
 * overrides a binding method, so changing what a program receives means changing its lists.
 */
#include "scene/shaders/UtilityShaders.h"

namespace
{
using B = TextureBinding;
constexpr ShaderParameters::Type UtilityShadersFloat3 = ShaderParameters::TypeVector3;
constexpr ShaderParameters::Type UtilityShadersFloat4 = ShaderParameters::TypeVector4;
} // namespace

DefaultTextureShader::DefaultTextureShader()
    : DescribedShader({"[SP]/vertex/defaultTextureShader.vsh", "[SP]/pixel/defaultTextureShader.psh", {0}, {}, false,
                       {}, {B::Texture(0, 0)}})
{
}

DepthPassShader::DepthPassShader()
    : DescribedShader({"[SP]/vertex/DepthPassShader.vsh", "[SP]/pixel/DepthPassShader.psh", {}, {}, false,
                       {{"eyePosition", UtilityShadersFloat3}}, {}})
{
}

// Takes the same three light constants as LightTestShader and adds materialColor.
DirectionalLightColorShader::DirectionalLightColorShader()
    : DescribedShader({"[SP]/vertex/DirectionalLight.vsh", "[SP]/pixel/DirectionalLightColor.psh", {}, {}, false,
                       {{"ambientLightColor", UtilityShadersFloat4}, {"directionalLightDirection", UtilityShadersFloat3},
                        {"directionalLightColor", UtilityShadersFloat4}, {"materialColor", UtilityShadersFloat4}},
                       {}})
{
}

// Empty lists are a valid description: this program declares no slots, constants or textures.
GooShader::GooShader()
    : DescribedShader({"[SP]/vertex/GooShader.vsh", "[SP]/pixel/GooShader.psh", {}, {}, false, {}, {}})
{
}

LightTestShader::LightTestShader()
    : DescribedShader({"[SP]/vertex/LightTestShader.vsh", "[SP]/pixel/LightTestShader.psh", {}, {}, false,
                       {{"ambientLightColor", UtilityShadersFloat4}, {"directionalLightDirection", UtilityShadersFloat3},
                        {"directionalLightColor", UtilityShadersFloat4}},
                       {}})
{
}

// Slot and stage numbers differ here: material slot 4 goes to stage 1 and slot 6 to stage 2, so
// the stages stay consecutive although the slots do not.
SimpleShader1::SimpleShader1()
    : DescribedShader({"[SP]/vertex/SimpleShader1.vsh", "[SP]/pixel/SimpleShader1.psh", {0, 4, 6}, {}, false, {},
                       {B::Texture(0, 0), B::Texture(4, 1), B::Texture(6, 2)}})
{
}

LightshaftShader::LightshaftShader()
    : DescribedShader({"[SP]/vertex/LightshaftShader.vsh", "[SP]/pixel/LightshaftShader.psh", {0}, {}, false,
                       {{"eyePosition", UtilityShadersFloat3}}, {B::Texture(0, 0)}})
{
}

// Stage 2 takes the reflection instead of a material texture, which is why the slot list stops at
// 1.
ParticleShader::ParticleShader()
    : DescribedShader({"[SP]/vertex/ParticleShader.vsh", "[SP]/pixel/ParticleShader.psh", {0, 1}, {}, false,
                       {{"eyePosition", UtilityShadersFloat3}}, {B::Texture(0, 0), B::Texture(1, 1), B::Reflection(2)}})
{
}
