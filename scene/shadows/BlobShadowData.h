#pragma once

#include "data/serialization/Object.h"
#include "foundation/math/Vector3.h"
#include "render/device/TextureBase.h"

class Shader;
class ShaderMaterial;
class VertexDeclaration;

// What all blob shadows of one kind of object share: the shadow shader and its material (the blob
// texture in slot 0, "shadowIntensity"), the square's offset from its owner (in the owner's turned
// frame) and its size (x across, z along; y is not used). Stored in data sets as "BlobShadowData".
// The data outlives the shadows drawn with it.
//
//   BlobShadowData data(nullptr, nullptr);   // "Shadow" with the common blob texture
//   BlobShadow shadow(&data);
class BlobShadowData : public Object
{
public:
    OBJECT_CLASS_NAME(BlobShadowData)
    using Texture = TextureBase<TextureImpl>;

    static constexpr const char* DEFAULT_NAME = "Shadow";
    static constexpr const char* DEFAULT_TEXTURE = "[CP]/Characters/Common/Textures/ShadowBlob_diff.tga";
    static constexpr const char* SHADER = "ShadowShader";
    static constexpr float DEFAULT_INTENSITY = 0.66f;

    // Null takes the default name or texture.
    BlobShadowData(const char* name, const char* texturePath);
    ~BlobShadowData() override;
    BlobShadowData(const BlobShadowData&) = delete;
    BlobShadowData& operator=(const BlobShadowData&) = delete;

    void Serialize(Serializer& serializer) override;

    // Stores the intensity and publishes it as "shadowIntensity".
    void SetIntensity(float intensity);
    float GetIntensity() const { return m_intensity; }
    const Vector3& GetOffset() const { return m_offset; }
    void SetOffset(const Vector3& offset) { m_offset = offset; }
    const Vector3& GetScale() const { return m_scale; }
    void SetScale(const Vector3& scale) { m_scale = scale; }

    Shader* GetShader() const { return m_shader; }
    ShaderMaterial* GetShaderMaterial() const { return m_shaderMaterial; }
    Texture* GetTexture() const { return m_texture; }
    VertexDeclaration* GetVertexDeclaration() const { return m_declaration; }

private:
    Shader* m_shader = nullptr;
    ShaderMaterial* m_shaderMaterial = nullptr;
    Texture* m_texture = nullptr;
    VertexDeclaration* m_declaration = nullptr;
    Vector3 m_offset{0.0f, 0.01f, 0.0f};
    Vector3 m_scale{1.0f, 1.0f, 1.0f};
    float m_intensity = DEFAULT_INTENSITY;
};
