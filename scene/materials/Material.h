#pragma once

#include "data/serialization/Object.h"
#include "render/device/TextureImpl.h"

#include <cstdint>
#include <memory>
#include <vector>

class MaterialNode;
class ProxyShader;
class Shader;
class ShaderMaterial;
class TextureCube;
template <typename Impl>
class TextureBase;

// One 2D texture channel of a material: the model's texture (path and loaded texture) and how it is
// sampled. The texture is held (one count) only while useModelTexture is set.
struct MaterialTextureChannel
{
    String path;
    TextureBase<TextureImpl>* texture = nullptr;
    std::int32_t filter = 2;
    float mipBias = 0.0f;
    std::int32_t addressModes[3] = {0, 0, 0};
    bool useModelTexture = true;
};

// One cube texture channel of a material.
struct MaterialCubeChannel
{
    String path;
    TextureCube* texture = nullptr;
    bool useModelTexture = true;
};

// How one kind of surface is drawn, built from a material definition file: the shader (behind a proxy
// that meshes keep while the definition changes), the shader constants and links the definition's
// parameter nodes put into the ShaderMaterial, the model textures of fourteen 2D and two cube channels,
// and the render-states group. Stored in data sets as class "Material"; a stored material names its
// definition first, so reading it rebuilds the nodes before their values are read by display name.
//
//   Material* wood = new Material("Wood");            // ShaderMaterial "Wood:ShaderMaterial"
//   wood->LoadDefinition("[MP]/Phong.material.xml");
//   wood->SetChannelPath("[CP]/Textures/wood.tga", 0);
//   mesh.Bind(wood->GetProxyShader(), wood->GetShaderMaterial());
//
// A material takes no lock of its own; it is built and serialised on the thread that loads it.
class Material : public Object
{
public:
    OBJECT_CLASS_NAME(Material)

    static constexpr std::int32_t CHANNELS = 14;
    static constexpr std::int32_t CUBE_CHANNELS = 2;

    // Named "Material", with the ShaderMaterial "DefaultShaderMaterial".
    Material();
    // The ShaderMaterial is named name followed by ":ShaderMaterial".
    explicit Material(const String& name);
    ~Material() override;
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;

    // Forgets the old definition and builds shader target, publication and parameter nodes from the
    // definition cache's document of the path. Returns the number of parameter elements; 0 (with a
    // message, and nothing built) when the path gives no document.
    std::int32_t LoadDefinition(const String& path);
    // Drops every constant, link, node, the shader target and the publication; channels and names stay.
    void ClearDefinition();

    void Serialize(Serializer& serializer) override;

    void IncrementUseCount() { ++m_useCount; }
    void DecrementUseCount() { --m_useCount; }
    std::int32_t GetUseCount() const { return m_useCount; }

    ShaderMaterial* GetShaderMaterial() const { return m_shaderMaterial; }
    ProxyShader* GetProxyShader() const { return m_proxyShader; }
    Shader* GetShader() const { return m_shader; }
    const String& GetShaderNameText() const { return m_shaderName; }
    const String& GetDefinitionFile() const { return m_definitionFile; }
    const String& GetMaterialName() const { return m_materialName; }
    const String& GetShaderMaterialName() const { return m_shaderMaterialName; }
    const String& GetRenderStatesParameter() const { return m_renderStatesParameter; }
    bool GetRegisterMaterial() const { return m_registerMaterial; }
    const std::vector<std::unique_ptr<MaterialNode>>& GetNodes() const { return m_nodes; }

    // 2D channels 0 to CHANNELS - 1, address dimensions 0 to 2. The slots come from data (a material file,
    // a texture node), so another channel or dimension is ignored (the getters answer an empty path and
    // null) rather than reading or writing past the channel arrays.
    void SetChannelPath(const String& path, std::int32_t channel);
    void SetChannelUseModelTexture(bool on, std::int32_t channel);
    void SetChannelFilter(std::int32_t channel, std::int32_t filter);
    void SetChannelMipBias(std::int32_t channel, float bias);
    void SetChannelAddressMode(std::int32_t channel, std::int32_t dimension, std::int32_t mode);
    const String& GetChannelPath(std::int32_t channel) const;
    TextureBase<TextureImpl>* GetChannelTexture(std::int32_t channel) const;
    const MaterialTextureChannel* GetChannel(std::int32_t channel) const;

    // Cube channels 0 and 1; another channel is ignored for the same reason, so that it never reaches
    // past the cube channels.
    void SetCubeChannelPath(const String& path, std::int32_t cubeChannel);
    void SetCubeChannelUseModelTexture(bool on, std::int32_t cubeChannel);
    const String& GetCubeChannelPath(std::int32_t cubeChannel) const;
    TextureCube* GetCubeChannelTexture(std::int32_t cubeChannel) const;

private:
    void SetPublished(bool published);
    void TargetShader(const String& shaderName);
    // Loads the channel's texture from its path and gives it the channel's sampling.
    void LoadChannelTexture(MaterialTextureChannel& channel);
    void SerializeDefinition(Serializer& serializer);
    void SerializeRenderStates(Serializer& serializer);
    void SerializePublication(Serializer& serializer);

    MaterialTextureChannel m_channels[CHANNELS];
    MaterialCubeChannel m_cubeChannels[CUBE_CHANNELS];
    String m_definitionFile;
    String m_materialName;
    String m_shaderName;
    String m_shaderMaterialName;
    bool m_registerMaterial = false;
    Shader* m_shader = nullptr;
    ProxyShader* m_proxyShader;
    ShaderMaterial* m_shaderMaterial;
    std::int32_t m_useCount = 0;
    std::vector<std::unique_ptr<MaterialNode>> m_nodes;
    String m_renderStatesParameter;
};
