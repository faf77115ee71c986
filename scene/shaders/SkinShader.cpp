/*
 * Describes the skin program to the base class and manages the one texture that does not come from
 * the material. The constructor loads that texture and sets its addressing, BindOwnTexture
 * attaches or detaches it at the stage it is handed, and the destructor gives the reference back.
 * A failed load leaves the pointer null, and each use tests for that, so binding then does
 * nothing.
 */
#include "scene/shaders/SkinShader.h"

#include "render/textures/TextureManager.h"

namespace
{
constexpr const char* kFalloffTexture = "[CP]/Characters/Common/Textures/PISSFalloff_diff.tga";
// Texture manager mip mode of the scene's textures: a full chain, no warning.
constexpr std::int32_t kSceneMipMode = 2;
constexpr std::uint32_t kAddressClamp = 3;
constexpr std::int32_t kAxisU = 0;
constexpr std::int32_t kAxisV = 1;

using B = TextureBinding;
constexpr ShaderParameters::Type SkinShaderFloat2 = ShaderParameters::TypeVector2;
constexpr ShaderParameters::Type SkinShaderFloat3 = ShaderParameters::TypeVector3;
constexpr ShaderParameters::Type SkinShaderFloat4 = ShaderParameters::TypeVector4;
} // namespace

// Material slots 0, 4 and 6 feed stages 0, 1 and 2. Stage 3 is marked as the shader's own, which
// is the stage BindOwnTexture serves.
SkinShader::SkinShader()
    : DescribedShader({"[SP]/vertex/WorldSpaceN.vsh", "[SP]/pixel/SkinShader.psh", {0, 4, 6, 11}, {}, true,
                       {{"directionalLightColor", SkinShaderFloat4}, {"directionalLightDirection", SkinShaderFloat3},
                        {"lightingParams", SkinShaderFloat4}, {"reflectionParams", SkinShaderFloat3}, {"sssFleshColor", SkinShaderFloat4},
                        {"sssParams", SkinShaderFloat3}, {"rimParams", SkinShaderFloat2}, {"environmentIntensities", SkinShaderFloat2},
                        {"texOffset0", SkinShaderFloat2}},
                       {B::Texture(0, 0), B::Texture(4, 1), B::Texture(6, 2), B::Own(3), B::Reflection(4),
                        B::Illumination(5)}})
{
    if (TextureManager* textures = TextureManager::GetInstance())
    {
        m_falloff = textures->LoadTexture(kFalloffTexture, kSceneMipMode);
        // The manager gives none when neither the file nor its substitute can be read.
        if (m_falloff != nullptr)
        {
            // With clamping, a lookup outside 0 to 1 takes the edge texel instead of wrapping to
            // the opposite end of the falloff.
            m_falloff->SetAddressMode(kAxisU, kAddressClamp);
            m_falloff->SetAddressMode(kAxisV, kAddressClamp);
        }
    }
}

SkinShader::~SkinShader()
{
    if (m_falloff != nullptr)
        m_falloff->Release();
}

void SkinShader::BindOwnTexture(ShaderMaterial*, std::uint32_t stage, bool bind)
{
    if (m_falloff != nullptr)
        bind ? m_falloff->Bind(stage) : m_falloff->Unbind(stage);
}
