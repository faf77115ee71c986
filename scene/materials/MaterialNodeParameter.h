#pragma once

#include "foundation/text/String.h"
#include "render/device/TextureImpl.h"
#include "scene/materials/MaterialDefinitionFormat.h"
#include "scene/materials/MaterialNode.h"

#include <cstdint>
#include <memory>

class MaterialSubParameterSet;
class TextureCube;
template <typename Impl>
class TextureBase;

// One "Parameter" of a definition: a numeric shader constant (its default set when built) or a texture
// channel. A texture parameter may replace the model's texture of its channel by a "user" texture of
// its own path ("Texture Mode"), and sets the sampling of the channel and of the user texture (which
// takes it as soon as it is loaded).
class MaterialNodeParameter final : public MaterialNode
{
public:
    using ParameterType = MaterialDefinitionFormat::ParameterType;

    MaterialNodeParameter(const XmlNode& element, ShaderMaterial* shaderMaterial, Material* owner);
    ~MaterialNodeParameter() override;

    void Serialize(Serializer& serializer, ShaderMaterial* shaderMaterial) override;

    // Rewrites the Data folder of an exported Windows path to "[PP]" (reported); other paths stay.
    static String CleanUserTexturePath(const String& path, bool cube);

    ParameterType GetType() const { return m_type; }
    std::int32_t GetChannel() const { return m_channel; }
    const String& GetUserTexturePath() const { return m_userTexturePath; }
    std::int32_t GetTextureMode() const { return m_textureMode; }
    TextureBase<TextureImpl>* GetUserTexture() const { return m_userTexture; }
    TextureCube* GetUserCubeTexture() const { return m_userCubeTexture; }
    const MaterialSubParameterSet* GetSubParameters() const { return m_subParameters.get(); }

private:
    void SetDefault(const XmlNode& element);
    void SerializeNumeric(Serializer& serializer);
    void SerializeTexture(Serializer& serializer);
    void SerializeCubeTexture(Serializer& serializer);
    // The frame shared by both texture kinds: read-only model path, user path and texture mode.
    void SerializeTexturePaths(Serializer& serializer, const String& modelPath, bool cube);
    void SerializeReloadButton(Serializer& serializer);
    void LoadUserTexture(bool cube);
    void ReleaseUserTextures();
    // Applies the texture mode: binds the user texture, or the model's again.
    void ApplyTextureMode(bool cube);
    // The reload button's action.
    void Reload(const String& parameter);
    bool HasValidChannel() const;

    ShaderMaterial* m_shaderMaterial;
    String m_name;
    String m_displayName;
    String m_hintText;
    ParameterType m_type;
    std::int32_t m_channel = MaterialDefinitionFormat::NO_CHANNEL;
    TextureBase<TextureImpl>* m_userTexture = nullptr;
    TextureCube* m_userCubeTexture = nullptr;
    String m_userTexturePath;
    std::int32_t m_textureMode = 0;
    std::int32_t m_filter = 2;
    std::int32_t m_addressDimensions = 0;
    std::int32_t m_addressModes[3] = {0, 0, 0};
    float m_mipBias = 0.0f;
    std::unique_ptr<MaterialSubParameterSet> m_subParameters;
};
