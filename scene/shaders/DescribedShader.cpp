/*
 * Turns a ShaderLayout into a working shader: the constructor marks slots, declares constants and
 * keeps the binding table, and binding and releasing later both walk that table. One routine
 * serves both directions, so a new texture source needs a single new case. Derived classes extend
 * this through BindOwnTexture, or by overriding the bind methods and calling the base version as
 * well. The write helpers are for values that such overrides work out per draw.
 */
#include "scene/shaders/DescribedShader.h"

#include "foundation/core/ServiceSlot.h"
#include "render/device/TextureCube.h"
#include "render/shaders/GpuShaderProfile.h"
#include "scene/services/StageEnvironmentServices.h"

namespace
{
// Fourteen constants: eye position and ambient colour, then four colours, four positions and four
// attenuations. A lit layout with four constants of its own, such as MirrorShader's, therefore
// declares 18.
constexpr ParameterDeclaration kLightingBlock[] = {
    {"eyePosition", ShaderParameters::TypeVector3},
    {"ambientLightColor", ShaderParameters::TypeVector4},
    {"pointLight0Color", ShaderParameters::TypeVector4},
    {"pointLight1Color", ShaderParameters::TypeVector4},
    {"pointLight2Color", ShaderParameters::TypeVector4},
    {"pointLight3Color", ShaderParameters::TypeVector4},
    {"pointLight0Position", ShaderParameters::TypeVector3},
    {"pointLight1Position", ShaderParameters::TypeVector3},
    {"pointLight2Position", ShaderParameters::TypeVector3},
    {"pointLight3Position", ShaderParameters::TypeVector3},
    {"pointLight0Attenuation", ShaderParameters::TypeVector3},
    {"pointLight1Attenuation", ShaderParameters::TypeVector3},
    {"pointLight2Attenuation", ShaderParameters::TypeVector3},
    {"pointLight3Attenuation", ShaderParameters::TypeVector3},
};

// A null texture leaves the stage untouched, which is how environment bindings are skipped while
// there is no stage environment.
void BindCube(TextureCube* texture, std::uint32_t stage, bool bind)
{
    if (texture != nullptr)
        bind ? texture->Bind(stage) : texture->Unbind(stage);
}
} // namespace

// The bindings are copied into a vector because the layout's initializer lists only refer to
// arrays that end with the constructor call.
DescribedShader::DescribedShader(const ShaderLayout& layout)
    : Shader(layout.vertexFile, layout.pixelFile, GpuShaderProfile::ShaderModel3, 0), m_bindings(layout.bindings)
{
    // The texture-slot and sampler-slot masks (the names map as Shader.h says).
    for (const std::uint32_t slot : layout.textureSlots)
        UseTextureSlot(slot);
    for (const std::uint32_t slot : layout.samplerSlots)
        UseCubeTextureSlot(slot);
    if (layout.declaresLighting)
    {
        // Nothing here filters duplicates: a layout that asks for the lighting block must not list
        // "eyePosition" or another of its names again, or m_declared would hold it twice.
        for (const ParameterDeclaration& declaration : kLightingBlock)
            Declare(declaration);
    }
    for (const ParameterDeclaration& declaration : layout.parameters)
        Declare(declaration);
}

// Registers the constant and records it for GetDeclaredParameters. Only the name's pointer is
// recorded, so the string must outlive the shader, as a literal does.
void DescribedShader::Declare(const ParameterDeclaration& declaration)
{
    GetParameters().DeclareParameter(declaration.name, declaration.type, ShaderParameters::UPDATE_FROM_MATERIAL);
    m_declared.push_back(declaration);
}

void DescribedShader::BindTextures(ShaderMaterial* material)
{
    ApplyBindings(material, true);
}

void DescribedShader::UnbindTextures(ShaderMaterial* material)
{
    ApplyBindings(material, false);
}

void DescribedShader::BindOwnTexture(ShaderMaterial*, std::uint32_t, bool)
{
}

void DescribedShader::ApplyBindings(ShaderMaterial* material, bool bind)
{
    // Asked once per pass, so the reflection and illumination bindings use the same answer; the
    // textures are read only when the call reports success.
    StageEnvironmentTextures environment;
    const bool hasEnvironment = ServiceSlot<StageEnvironmentServices>::Get().GetCurrent(environment);
    for (const TextureBinding& binding : m_bindings)
    {
        switch (binding.source)
        {
        case TextureBinding::Source::MaterialTexture:
            bind ? BindMaterialTexture(material, binding.slot, binding.stage)
                 : UnbindMaterialTexture(material, binding.slot, binding.stage);
            break;
        case TextureBinding::Source::MaterialSampler:
            // A material's sampler slot is its cube texture slot (see Shader.h).
            bind ? BindMaterialCubeTexture(material, binding.slot, binding.stage)
                 : UnbindMaterialCubeTexture(material, binding.slot, binding.stage);
            break;
        case TextureBinding::Source::EnvironmentReflection:
            BindCube(hasEnvironment ? environment.reflection : nullptr, binding.stage, bind);
            break;
        case TextureBinding::Source::EnvironmentIllumination:
            BindCube(hasEnvironment ? environment.illumination : nullptr, binding.stage, bind);
            break;
        case TextureBinding::Source::OwnTexture:
            // The virtual call lets a class choose its texture at bind time while the table still
            // fixes the stage and the place in the order.
            BindOwnTexture(material, binding.stage, bind);
            break;
        }
    }
}

// Sets both programs under one name, so callers need not know which of them uses the constant.
void DescribedShader::WriteConstant(const char* name, float value)
{
    GetParameters().SetVertexFloat(name, value);
    GetParameters().SetPixelFloat(name, value);
}

// The pointer carries no length: the caller must supply three readable floats, or four for
// WriteConstant4.
void DescribedShader::WriteConstant3(const char* name, const float* values)
{
    GetParameters().SetVertexVector3(name, values);
    GetParameters().SetPixelVector3(name, values);
}

void DescribedShader::WriteConstant4(const char* name, const float* values)
{
    GetParameters().SetVertexVector4(name, values);
    GetParameters().SetPixelVector4(name, values);
}
