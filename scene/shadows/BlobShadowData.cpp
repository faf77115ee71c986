/*
 * Acquires the shader, material, texture and vertex layout in the constructor and gives them back
 * in the destructor. The intensity lives twice, as a member that callers read and as a material
 * constant that the shader reads, and SetIntensity keeps the two equal.
 */
#include "scene/shadows/BlobShadowData.h"

#include "data/serialization/Serializer.h"
#include "render/device/VertexDeclaration.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderManager.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/textures/TextureManager.h"

namespace
{
constexpr std::int32_t kBlobShadowDataTextureMipMode = 2;
constexpr const char* kIntensityParameter = "shadowIntensity";
} // namespace

BlobShadowData::BlobShadowData(const char* name, const char* texturePath)
    : Object(name != nullptr ? name : DEFAULT_NAME)
{
    m_shader = ShaderManager::GetInstance()->GetShader(SHADER);
    m_shaderMaterial = new ShaderMaterial("ShadowShaderMaterial");
    m_texture = TextureManager::GetInstance()->LoadTexture(texturePath != nullptr ? texturePath : DEFAULT_TEXTURE,
                                                           kBlobShadowDataTextureMipMode);
    m_shaderMaterial->SetTexture(m_texture, 0);
    // The default of 0.66 has to be published here too, or the material would lack it until the
    // first SetIntensity.
    m_shaderMaterial->SetFloat(kIntensityParameter, m_intensity);
    m_declaration = ::GetVertexDeclaration(PositionUvLayout());
}

BlobShadowData::~BlobShadowData()
{
    m_shader->Release();
    m_shaderMaterial->Release();
    if (m_texture != nullptr)
        m_texture->Release();
    ReleaseVertexDeclaration(&m_declaration);
}

void BlobShadowData::SetIntensity(float intensity)
{
    m_intensity = intensity;
    m_shaderMaterial->SetFloat(kIntensityParameter, m_intensity);
}

void BlobShadowData::Serialize(Serializer& serializer)
{
    serializer.Serialize("Shadow Offset", m_offset);
    serializer.Serialize("Shadow Scale", m_scale);
    // Serialize writes straight into the member, so a successful call goes through SetIntensity to
    // bring the material constant up to date.
    if (serializer.Serialize("Intensity", m_intensity))
        SetIntensity(m_intensity);
}
