/*
 * Binds four material textures through the layout and adds a planar reflection at a fifth stage by
 * hand. The reflection is looked up at each bind, since it depends on the mapper's state and the
 * material's plane. The texture chosen is remembered until the matching unbind, so BindTextures
 * and UnbindTextures must be called in pairs.
 */
#include "scene/shaders/MirrorShader.h"

#include "foundation/math/Vector4.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/mirrors/MirrorMapper.h"

namespace
{
// The reflection of the material's plane, or null when none is to be sampled now.
MirrorMapper::Texture* ReflectionOf(const ShaderMaterial* material)
{
    // The mapper is tested first because the next condition calls it; any failed test means no
    // reflection for this draw.
    MirrorMapper* mapper = MirrorMapper::GetInstance();
    if (mapper == nullptr || mapper->IsRenderingReflection() || material == nullptr)
        return nullptr;
    Vector4 plane;
    // Without a "mirrorPlane" there is no plane to look up, so the mapper is not asked.
    if (!material->GetVector4("mirrorPlane", plane))
        return nullptr;
    return mapper->GetReflectionTexture(plane);
}
} // namespace

// The table fills stages 0 to 3, with slot 8 at stage 3, and leaves REFLECTION_STAGE, 4, free for
// the reflection.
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

void MirrorShader::BindTextures(ShaderMaterial* material)
{
    DescribedShader::BindTextures(material);
    MirrorMapper::Texture* reflection = ReflectionOf(material);
    if (reflection != nullptr)
        reflection->Bind(REFLECTION_STAGE);
    // Stored even when null, so that the next unbind does not release a texture this bind did not
    // set.
    m_boundReflection = reflection;
}

void MirrorShader::UnbindTextures(ShaderMaterial* material)
{
    DescribedShader::UnbindTextures(material);
    // Releases the remembered texture instead of asking the mapper again, whose answer may have
    // changed since the bind.
    if (m_boundReflection != nullptr)
        m_boundReflection->Unbind(REFLECTION_STAGE);
    m_boundReflection = nullptr;
}
