#include "scene/materials/Material.h"

#include "data/serialization/Factory.h"
#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHintCombobox.h"
#include "data/xml/XmlDocument.h"
#include "foundation/diagnostics/Log.h"
#include "render/device/TextureBase.h"
#include "render/device/TextureCube.h"
#include "render/shaders/ProxyShader.h"
#include "render/shaders/ShaderManager.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/textures/TextureManager.h"
#include "scene/materials/MaterialDefinitionCache.h"
#include "scene/materials/MaterialDefinitionFormat.h"
#include "scene/materials/MaterialNode.h"
#include "scene/materials/MaterialRegistry.h"
#include "scene/materials/TextureSamplerModes.h"
#include "scene/queue/RenderStatesGroups.h"

namespace
{
constexpr const char* kMaterialDefaultName = "Material";
constexpr const char* kDefaultShaderMaterialName = "DefaultShaderMaterial";
constexpr const char* kNamedShaderMaterialSuffix = ":ShaderMaterial";
constexpr const char* kUnpublishedShaderMaterialSuffix = "_ShaderMaterial";
constexpr const char* kNoRenderStatesText = "None";
constexpr const char* kDefaultRenderStates = "Default";
constexpr std::int32_t kMaterialTextureMipMode = 2;
constexpr std::int32_t kAddressDimensions = 3;
constexpr std::uint8_t kMaterialHintIndex = 0;
// What a stored definition path or shader name is read into: a control character, which well-formed XML
// cannot hold and no path or shader class name contains.
constexpr const char* kUnreadName = "\x01";

const String& EmptyText()
{
    static const String empty;
    return empty;
}

// The text a name is serialised from: the field when writing, kUnreadName when reading.
String NameToSerialize(const Serializer& serializer, const String& field)
{
    return serializer.IsReading() ? String(kUnreadName) : field;
}

RenderStatesGroup* DefaultRenderStates()
{
    return RenderStatesGroups::Get(RenderStatesGroups::Default);
}

template <typename T>
void ReleaseTexture(T*& texture)
{
    if (texture != nullptr)
    {
        texture->Release();
        texture = nullptr;
    }
}
} // namespace

Material::Material() : Material(String(kMaterialDefaultName))
{
    m_shaderMaterial->SetName(kDefaultShaderMaterialName);
}

Material::Material(const String& name)
    : Object(name), m_proxyShader(new ProxyShader()), m_shaderMaterial(new ShaderMaterial(name + kNamedShaderMaterialSuffix))
{
    m_shaderMaterial->SetRenderStatesGroup(DefaultRenderStates());
}

Material::~Material()
{
    ClearDefinition();
    // Whatever the stored flag says, no publication may outlive the ShaderMaterial.
    SetPublished(false);
    m_proxyShader->Release();
    m_shaderMaterial->Release();
    for (MaterialTextureChannel& channel : m_channels)
        ReleaseTexture(channel.texture);
    for (MaterialCubeChannel& channel : m_cubeChannels)
        ReleaseTexture(channel.texture);
}

std::int32_t Material::LoadDefinition(const String& path)
{
    ClearDefinition();
    m_definitionFile = path;
    const XmlDocument* document = MaterialDefinitionCache::GetInstance()->Find(path);
    if (document == nullptr)
    {
        Log("Unable to load material definition from '%s'", path.GetCString());
        return 0;
    }
    const XmlNode* root = document->GetRoot();
    m_materialName = root->GetAttribute("name");
    // A definition without these children names the empty shader, which "MissingShader" draws.
    const XmlNode* shader = root->FindChild("Shader");
    m_shaderName = shader != nullptr ? shader->GetAttribute("name") : "";
    const XmlNode* shaderMaterial = root->FindChild("ShaderMaterial");
    m_shaderMaterialName = shaderMaterial != nullptr ? shaderMaterial->GetAttribute("name") : "";
    m_registerMaterial = shaderMaterial != nullptr &&
                         MaterialDefinitionFormat::PublishesShaderMaterial(shaderMaterial->GetAttribute("register"));

    TargetShader(m_shaderName);
    if (m_registerMaterial)
        SetPublished(true);

    const XmlNode* parameters = root->FindChild("Parameters");
    if (parameters == nullptr)
        return 0;
    std::int32_t count = 0;
    for (const XmlNode* child = parameters->GetFirstChild(); child != nullptr; child = child->GetNextSibling(), ++count)
    {
        if (std::unique_ptr<MaterialNode> node = MaterialNode::Create(*child, m_shaderMaterial, this))
            m_nodes.push_back(std::move(node));
    }
    return count;
}

void Material::ClearDefinition()
{
    m_shaderMaterial->Clear();
    m_nodes.clear();
    m_proxyShader->ReleaseTarget();
    m_shader = nullptr;
    if (m_registerMaterial)
        SetPublished(false);
}

void Material::SetPublished(bool published)
{
    MaterialRegistry* registry = MaterialRegistry::GetInstance();
    published ? registry->Register(m_shaderMaterial) : registry->Unregister(m_shaderMaterial);
}

void Material::TargetShader(const String& shaderName)
{
    m_proxyShader->ReleaseTarget();
    // No name at all is a material not given a shader yet, and a name no shader class is registered under
    // (a mistyped or removed class in a definition or stored material) is one this build cannot draw: both
    // are drawn by the built-in "MissingShader". The registry is asked first, since the shader manager's
    // factory would end the program for the unknown name. The unknown name is a problem with the game's
    // data, and by the project's rule (README) such problems reach standard error: the line names it.
    const FactoryRegistry<Shader>* classes = FactoryRegistry<Shader>::Get();
    const bool known = classes != nullptr && classes->Find(shaderName) != nullptr;
    if (!shaderName.IsEmpty() && !known)
        LogDataProblem("Material '%s' names the shader '%s', which does not exist; \"MissingShader\" draws it\n",
                       (m_definitionFile.IsEmpty() ? GetName() : m_definitionFile).GetCString(), shaderName.GetCString());
    const String target = known ? shaderName : String("MissingShader");
    m_shader = ShaderManager::GetInstance()->GetShader(target);
    m_proxyShader->SetTarget(m_shader);
}

void Material::Serialize(Serializer& serializer)
{
    SerializeDefinition(serializer);
    SerializeRenderStates(serializer);
    serializer.Serialize("Material Name", m_materialName);
    serializer.Serialize("Register Material", m_registerMaterial);
    SerializePublication(serializer);
    for (const std::unique_ptr<MaterialNode>& node : m_nodes)
        node->Serialize(serializer, m_shaderMaterial);
}

void Material::SerializeDefinition(Serializer& serializer)
{
    SerializerHintCombobox definitions;
    for (const MaterialDefinitionFormat::StandardDefinition& definition : MaterialDefinitionFormat::GetStandardDefinitions())
        definitions.AddEntry(definition.displayName, definition.path);
    PassHint(serializer, definitions, kMaterialHintIndex);
    // Both names are read into a text that no stored one equals, so that a stored name counts as read
    // even when it is the current one or empty: a stored definition always rebuilds the node tree before
    // the stored values overwrite its defaults, and a stored shader name always targets the proxy.
    String definitionFile = NameToSerialize(serializer, m_definitionFile);
    if (serializer.Serialize("Material Definition File", definitionFile))
    {
        serializer.SetRefresh(true);
        LoadDefinition(definitionFile);
        return;
    }
    String shaderName = NameToSerialize(serializer, m_shaderName);
    if (serializer.Serialize("Shader Name", shaderName))
    {
        m_shaderName = shaderName;
        TargetShader(m_shaderName);
    }
}

void Material::SerializeRenderStates(Serializer& serializer)
{
    SerializerHintCombobox groups;
    groups.AddEntry(kNoRenderStatesText, kDefaultRenderStates);
    for (std::int32_t i = 0; i < RenderStatesGroups::GetCount(); ++i)
        groups.AddEntry(RenderStatesGroups::GetName(i), RenderStatesGroups::GetName(i));
    PassHint(serializer, groups, kMaterialHintIndex);
    if (serializer.Serialize("RenderStatesParameter", m_renderStatesParameter))
    {
        serializer.SetRefresh(true);
        RenderStatesGroup* group = RenderStatesGroups::Find(m_renderStatesParameter);
        m_shaderMaterial->SetRenderStatesGroup(group != nullptr ? group : DefaultRenderStates());
    }
    else if (m_renderStatesParameter.IsEmpty())
    {
        m_shaderMaterial->SetRenderStatesGroup(DefaultRenderStates());
    }
}

void Material::SerializePublication(Serializer& serializer)
{
    if (m_registerMaterial)
    {
        serializer.Serialize("ShaderMaterial Name", m_shaderMaterialName);
        m_shaderMaterial->SetName(m_shaderMaterialName);
        SetPublished(true);
        return;
    }
    m_shaderMaterialName = GetName() + kUnpublishedShaderMaterialSuffix;
    m_shaderMaterial->SetName(m_shaderMaterialName);
    serializer.Serialize("ShaderMaterial Name", m_shaderMaterialName);
    SetPublished(false);
}

const MaterialTextureChannel* Material::GetChannel(std::int32_t channel) const
{
    return channel >= 0 && channel < CHANNELS ? &m_channels[channel] : nullptr;
}

void Material::LoadChannelTexture(MaterialTextureChannel& channel)
{
    channel.texture = TextureManager::GetInstance()->LoadTexture(channel.path, kMaterialTextureMipMode);
    // Null when the heap had no room for the texture: the channel stays empty.
    if (channel.texture == nullptr)
        return;
    ApplyTextureFilter(channel.texture, channel.filter);
    channel.texture->SetMipLodBias(channel.mipBias);
    for (std::int32_t dimension = 0; dimension < kAddressDimensions; ++dimension)
        ApplyTextureAddressMode(channel.texture, dimension, channel.addressModes[dimension]);
}

void Material::SetChannelPath(const String& path, std::int32_t channel)
{
    if (GetChannel(channel) == nullptr)
        return;
    MaterialTextureChannel& entry = m_channels[channel];
    ReleaseTexture(entry.texture);
    entry.path = path;
    if (!entry.useModelTexture)
        return;
    LoadChannelTexture(entry);
    m_shaderMaterial->SetTexture(entry.texture, channel);
}

void Material::SetChannelUseModelTexture(bool on, std::int32_t channel)
{
    if (GetChannel(channel) == nullptr)
        return;
    MaterialTextureChannel& entry = m_channels[channel];
    if (!on)
        ReleaseTexture(entry.texture);
    else if (entry.texture == nullptr)
        LoadChannelTexture(entry);
    entry.useModelTexture = on;
}

void Material::SetChannelFilter(std::int32_t channel, std::int32_t filter)
{
    if (GetChannel(channel) == nullptr)
        return;
    m_channels[channel].filter = filter;
    ApplyTextureFilter(m_channels[channel].texture, filter);
}

void Material::SetChannelMipBias(std::int32_t channel, float bias)
{
    if (GetChannel(channel) == nullptr)
        return;
    MaterialTextureChannel& entry = m_channels[channel];
    entry.mipBias = bias;
    if (entry.texture != nullptr && entry.useModelTexture)
        entry.texture->SetMipLodBias(bias);
}

void Material::SetChannelAddressMode(std::int32_t channel, std::int32_t dimension, std::int32_t mode)
{
    if (GetChannel(channel) == nullptr || dimension < 0 || dimension >= kAddressDimensions)
        return;
    m_channels[channel].addressModes[dimension] = mode;
    ApplyTextureAddressMode(m_channels[channel].texture, dimension, mode);
}

const String& Material::GetChannelPath(std::int32_t channel) const
{
    return GetChannel(channel) != nullptr ? m_channels[channel].path : EmptyText();
}

TextureBase<TextureImpl>* Material::GetChannelTexture(std::int32_t channel) const
{
    return GetChannel(channel) != nullptr ? m_channels[channel].texture : nullptr;
}

void Material::SetCubeChannelPath(const String& path, std::int32_t cubeChannel)
{
    if (cubeChannel < 0 || cubeChannel >= CUBE_CHANNELS)
        return;
    MaterialCubeChannel& entry = m_cubeChannels[cubeChannel];
    ReleaseTexture(entry.texture);
    entry.path = path;
    if (!entry.useModelTexture)
        return;
    entry.texture = TextureManager::GetInstance()->LoadCubeTexture(path, kMaterialTextureMipMode);
    // The shader material's cube-slot setter, which other descriptions of the material call SetSampler.
    m_shaderMaterial->SetCubeTexture(entry.texture, cubeChannel);
}

void Material::SetCubeChannelUseModelTexture(bool on, std::int32_t cubeChannel)
{
    if (cubeChannel < 0 || cubeChannel >= CUBE_CHANNELS)
        return;
    MaterialCubeChannel& entry = m_cubeChannels[cubeChannel];
    if (!on)
        ReleaseTexture(entry.texture);
    else if (entry.texture == nullptr)
        entry.texture = TextureManager::GetInstance()->LoadCubeTexture(entry.path, kMaterialTextureMipMode);
    entry.useModelTexture = on;
}

const String& Material::GetCubeChannelPath(std::int32_t cubeChannel) const
{
    return cubeChannel >= 0 && cubeChannel < CUBE_CHANNELS ? m_cubeChannels[cubeChannel].path : EmptyText();
}

TextureCube* Material::GetCubeChannelTexture(std::int32_t cubeChannel) const
{
    return cubeChannel >= 0 && cubeChannel < CUBE_CHANNELS ? m_cubeChannels[cubeChannel].texture : nullptr;
}
