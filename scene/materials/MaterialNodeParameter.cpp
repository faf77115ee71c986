/*
 * Connects one material parameter to both the serializer and the ShaderMaterial. Construction
 * parses the element and stores a numeric default; each Serialize call first adopts the given
 * ShaderMaterial and then branches by type. Numeric values are read from the ShaderMaterial,
 * presented, and written back on a change. Texture parameters keep their path, mode and sampling
 * in the node and push them to the owner Material, the ShaderMaterial and an optional user
 * texture. That user texture is loaded when user mode needs it and released when the model's
 * texture takes over again.
 */
#include "scene/materials/MaterialNodeParameter.h"

#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHintCallback.h"
#include "data/serialization/SerializerHintCombobox.h"
#include "data/serialization/SerializerHints.h"
#include "data/xml/XmlNode.h"
#include "foundation/diagnostics/Log.h"
#include "render/device/TextureBase.h"
#include "render/device/TextureCube.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/textures/TextureManager.h"
#include "scene/materials/Material.h"
#include "scene/materials/MaterialSubParameterSet.h"
#include "scene/materials/MaterialValueSerialization.h"
#include "scene/materials/TextureSamplerModes.h"

#include <algorithm>

namespace
{
using MaterialDefinitionFormat::ParameterType;

constexpr std::uint8_t kMaterialNodeParameterHintIndex = 0;
constexpr std::int32_t kMaterialNodeParameterTextureMipMode = 2;
// The two dimensions are U and V, so the loops over m_addressDimensions stop before the third name
// and the third stored mode.
constexpr std::int32_t kTextureAddressDimensions = 2;
// Size of the local value arrays; a type handled as numeric must not have more components than
// this.
constexpr std::int32_t kMostComponents = 4;
// The values of m_textureMode; a new node starts at 0, with the model's texture.
constexpr std::int32_t kModeModelTexture = 0;
constexpr std::int32_t kModeUserTexture = 1;
// Flag words of the editor: a read-only text, and a button.
constexpr std::int32_t kReadOnlyFlags = 3;
constexpr std::int32_t kButtonFlags = 2;
constexpr const char* kMaterialNodeParameterButtonText = "Button is there -->";
constexpr const char* kWindowsDataFolder = "Data\\content";
constexpr const char* kDataFolder = "Data/content";
constexpr const char* kPackagePathShortcut = "[PP]";
constexpr const char* kAddressModeNames[] = {"Address Mode U", "Address Mode V", "Address Mode W"};

constexpr const char* kModelPathTip = "This is the texture path for this channel as extracted from the gr2 file. It is only "
                                      "for checking purposes, and cannot be edited.";
constexpr const char* kUserPathTip = "This is the user texture path used for overriding the gr2 texture path. You have to "
                                     "pick the correct texture mode as well for this to be used.";
constexpr const char* kModeTip = "This selects which of the two texture paths actually gets used.";
constexpr const char* kFilterTip = "Pick a texture filtering mode. This will affect all loaded instances of this texture, "
                                   "not only the current material!";
constexpr const char* kMipBiasTip = "Sets the Texture's Mip Map Bias. Negative values will make the texture appear "
                                    "sharper, but with more aliasing, while positive values make it blurrier.";
constexpr const char* kAddressTip = "Pick a repeat mode for the specified texture dimension.";
constexpr const char* kReloadTip = "Reload the texture currently loaded in this texture channel.";

void HintToolTip(Serializer& serializer, const char* tip)
{
    SerializerHintToolTip tooltip{String(tip)};
    PassHint(serializer, tooltip, kMaterialNodeParameterHintIndex);
}

void HintFlags(Serializer& serializer, std::int32_t flags)
{
    SerializerHintFlags hint(flags);
    PassHint(serializer, hint, kMaterialNodeParameterHintIndex);
}

// Setting the pointer to null makes a second call do nothing, which matters because the textures
// are released before each load and again in the destructor.
template <typename T>
void Release(T*& texture)
{
    if (texture != nullptr)
    {
        texture->Release();
        texture = nullptr;
    }
}

// Relies on the order of the enumerators: whatever lies between Float and Color counts as numeric,
// so a type inserted there must be a float array.
bool IsNumeric(ParameterType type)
{
    return type >= ParameterType::Float && type <= ParameterType::Color;
}

SerializerHintCallback::Callback ReloadCallback(MaterialNodeParameter* node, void (MaterialNodeParameter::*reload)(const String&))
{
    return SerializerHintCallback::Callback(node, reload);
}
} // namespace

MaterialNodeParameter::MaterialNodeParameter(const XmlNode& element, ShaderMaterial* shaderMaterial, Material* owner)
    : MaterialNode(owner), m_shaderMaterial(shaderMaterial), m_name(element.GetAttribute("name")),
      m_displayName(element.GetAttribute("displayName")), m_hintText(element.GetAttribute("hintText")),
      m_type(MaterialDefinitionFormat::ParseParameterType(element.GetAttribute("type")))
{
    const std::int32_t components = MaterialDefinitionFormat::ComponentCount(m_type);
    // The range ends at Vector4, so a Color is always presented whole, even if its element has
    // SubParameter children.
    if (element.FindChild("SubParameter") != nullptr && m_type >= ParameterType::Float && m_type <= ParameterType::Vector4)
        m_subParameters = std::make_unique<MaterialSubParameterSet>(element, shaderMaterial, m_name, components);
    // Types None and Matrix4 match neither branch: the node is still built, but sets no default
    // and merely logs when serialised.
    if (IsNumeric(m_type))
        SetDefault(element);
    else if (m_type == ParameterType::Texture2D || m_type == ParameterType::TextureCube)
    {
        m_addressDimensions = kTextureAddressDimensions;
        m_channel = MaterialDefinitionFormat::ParseTextureChannel(element.GetAttribute("channel"));
    }
}

MaterialNodeParameter::~MaterialNodeParameter()
{
    // The user textures are raw pointers to counted objects, so the node must give up its
    // references itself.
    ReleaseUserTextures();
}

void MaterialNodeParameter::SetDefault(const XmlNode& element)
{
    // Starts at zero, so a component that the reader leaves alone defaults to 0.
    float values[kMostComponents] = {};
    const std::int32_t components = MaterialDefinitionFormat::ComponentCount(m_type);
    MaterialDefinitionFormat::ReadDefaultValues(element.GetValue(), values, components);
    m_shaderMaterial->SetFloatArray(m_name, values, static_cast<std::uint32_t>(components));
}

void MaterialNodeParameter::Serialize(Serializer& serializer, ShaderMaterial* shaderMaterial)
{
    // Comes before the switch because the code below works on the member, and so does a later
    // press of the reload button. The sub-parameter set keeps its own pointer and has to be moved
    // along with it.
    m_shaderMaterial = shaderMaterial;
    if (m_subParameters != nullptr)
        m_subParameters->SetShaderMaterial(shaderMaterial);
    switch (m_type)
    {
    case ParameterType::None:
        Log("Type 'None' for parameter '%s', display name '%s'", m_name.GetCString(), m_displayName.GetCString());
        return;
    case ParameterType::Matrix4:
        Log("Type Matrix4 for parameter '%s' display name '%s' is not implemented", m_name.GetCString(),
            m_displayName.GetCString());
        return;
    case ParameterType::Texture2D:
        SerializeTexture(serializer);
        return;
    case ParameterType::TextureCube:
        SerializeCubeTexture(serializer);
        return;
    // Takes the numeric types, and would also take any type added later without a case of its own.
    default:
        SerializeNumeric(serializer);
        return;
    }
}

void MaterialNodeParameter::SerializeNumeric(Serializer& serializer)
{
    const std::int32_t components = MaterialDefinitionFormat::ComponentCount(m_type);
    float values[kMostComponents] = {};
    // A ShaderMaterial that does not have this constant yet gets it now, so the entry exists even
    // if the serializer changes nothing.
    if (!m_shaderMaterial->GetFloatArray(m_name, values, static_cast<std::uint32_t>(components)))
        m_shaderMaterial->SetFloatArray(m_name, values, static_cast<std::uint32_t>(components));
    // Passed before the branch, so the hint text precedes the sub-parameters as well as a plain
    // value.
    HintToolTip(serializer, m_hintText.GetCString());
    if (m_subParameters != nullptr)
    {
        // The set presents the value in its own way, so the write-back below is not reached.
        m_subParameters->Serialize(serializer);
        return;
    }
    if (SerializeComponents(serializer, m_displayName.GetCString(), values, components, m_type == ParameterType::Color))
        m_shaderMaterial->SetFloatArray(m_name, values, static_cast<std::uint32_t>(components));
}

bool MaterialNodeParameter::HasValidChannel() const
{
    // 2D and cube textures are numbered separately, so the same channel number can be valid for
    // one kind and not for the other. The texture serialisers check this before they open a
    // section, so a skipped parameter leaves none unbalanced.
    const std::int32_t channels = m_type == ParameterType::TextureCube ? Material::CUBE_CHANNELS : Material::CHANNELS;
    if (m_channel >= 0 && m_channel < channels)
        return true;
    Log("Texture parameter '%s' (display name '%s') has no channel %d; skipped\n", m_name.GetCString(),
        m_displayName.GetCString(), m_channel);
    return false;
}

String MaterialNodeParameter::CleanUserTexturePath(const String& path, bool cube)
{
    String cleaned = path;
    // A negative result means nothing was replaced. The forward-slash form is tried only when the
    // backslash form is absent, and its case must match: "Data/content/a.tga" becomes
    // "[PP]/a.tga", while "data/content/a.tga" is returned unchanged.
    if (cleaned.ReplaceNoCase(kWindowsDataFolder, kPackagePathShortcut) < 0 &&
        cleaned.Replace(kDataFolder, kPackagePathShortcut) < 0)
        return cleaned;
    Log(cube ? "Warning there is a windows path in here. Something went wrong while exporting: %s : %s\n"
             : "There is a windows path in here. Something went wrong while exporting: %s : %s\n",
        path.GetCString(), cleaned.GetCString());
    return cleaned;
}

// Replaces the node's texture but does not bind it; both callers pass the new pointer to the
// ShaderMaterial afterwards.
void MaterialNodeParameter::LoadUserTexture(bool cube)
{
    ReleaseUserTextures();
    // The cleaned path is stored back, so the next serialisation presents the "[PP]" form.
    m_userTexturePath = CleanUserTexturePath(m_userTexturePath, cube);
    TextureManager* textures = TextureManager::GetInstance();
    if (cube)
    {
        m_userCubeTexture = textures->LoadCubeTexture(m_userTexturePath, kMaterialNodeParameterTextureMipMode);
        // Cube textures leave here because filter, mip bias and address modes are offered for 2D
        // textures only.
        return;
    }
    m_userTexture = textures->LoadTexture(m_userTexturePath, kMaterialNodeParameterTextureMipMode);
    // A texture loaded after its sampling was chosen samples as chosen from its first draw on.
    ApplyTextureFilter(m_userTexture, m_filter);
    // The load can yield no texture; the chosen bias then stays in m_mipBias for the next one.
    if (m_userTexture != nullptr)
        m_userTexture->SetMipLodBias(m_mipBias);
    for (std::int32_t dimension = 0; dimension < m_addressDimensions; ++dimension)
        ApplyTextureAddressMode(m_userTexture, dimension, m_addressModes[dimension]);
}

void MaterialNodeParameter::ReleaseUserTextures()
{
    // Only one of the two is in use for a given parameter type; releasing both spares the callers
    // the distinction.
    Release(m_userTexture);
    Release(m_userCubeTexture);
}

void MaterialNodeParameter::ApplyTextureMode(bool cube)
{
    Material* material = GetOwner();
    if (m_textureMode == kModeUserTexture)
    {
        // A texture already loaded for the current path is reused. The casts give both pointers a
        // common type, which the conditional operator needs.
        if ((cube ? static_cast<void*>(m_userCubeTexture) : static_cast<void*>(m_userTexture)) == nullptr)
            LoadUserTexture(cube);
        if (cube)
        {
            // The Material is told to stop using the model's texture for this channel, and the
            // user texture is then bound in the ShaderMaterial. Both must agree, here and in the
            // branch that switches back.
            material->SetCubeChannelUseModelTexture(false, m_channel);
            m_shaderMaterial->SetCubeTexture(m_userCubeTexture, m_channel);
        }
        else
        {
            material->SetChannelUseModelTexture(false, m_channel);
            m_shaderMaterial->SetTexture(m_userTexture, m_channel);
        }
        return;
    }
    // Dropping the user texture here means that the next switch to user mode loads from whatever
    // path is set by then.
    ReleaseUserTextures();
    if (cube)
    {
        material->SetCubeChannelUseModelTexture(true, m_channel);
        // The owner Material still holds the model's texture for the channel, so switching back
        // needs no load by this node.
        m_shaderMaterial->SetCubeTexture(material->GetCubeChannelTexture(m_channel), m_channel);
    }
    else
    {
        material->SetChannelUseModelTexture(true, m_channel);
        m_shaderMaterial->SetTexture(material->GetChannelTexture(m_channel), m_channel);
    }
}

void MaterialNodeParameter::SerializeTexturePaths(Serializer& serializer, const String& modelPath, bool cube)
{
    // Serialize takes its value by reference, so it gets a copy; anything read into it is
    // discarded and the Material's path stays as it is.
    String shownModelPath = modelPath;
    HintFlags(serializer, kReadOnlyFlags);
    HintToolTip(serializer, kModelPathTip);
    serializer.Serialize("Gr2 Texture Path", shownModelPath);

    SerializerHintFilename file = ContentFileHint(String());
    PassHint(serializer, file, kMaterialNodeParameterHintIndex);
    HintToolTip(serializer, kUserPathTip);
    // A path that changes in user mode is loaded and bound at once. In model mode it is merely
    // stored, and ApplyTextureMode loads it later.
    if (serializer.Serialize("User Texture Path", m_userTexturePath) && m_textureMode == kModeUserTexture)
    {
        LoadUserTexture(cube);
        if (cube)
            m_shaderMaterial->SetCubeTexture(m_userCubeTexture, m_channel);
        else
            m_shaderMaterial->SetTexture(m_userTexture, m_channel);
    }

    SerializerHintCombobox modes;
    modes.AddEntry("Use Gr2 Texture", kModeModelTexture);
    modes.AddEntry("Use User Texture", kModeUserTexture);
    PassHint(serializer, modes, kMaterialNodeParameterHintIndex);
    HintToolTip(serializer, kModeTip);
    // The mode comes after the path, so when both are read in one pass the new path is already in
    // place when the mode loads the texture. A value other than 0 or 1 changes no binding.
    if (serializer.Serialize("Texture Mode", m_textureMode) &&
        (m_textureMode == kModeUserTexture || m_textureMode == kModeModelTexture))
        ApplyTextureMode(cube);
}

void MaterialNodeParameter::SerializeTexture(Serializer& serializer)
{
    if (!HasValidChannel())
        return;
    Material* material = GetOwner();
    HintToolTip(serializer, m_hintText.GetCString());
    serializer.BeginSection(m_displayName.GetCString());
    // The path and mode come first, so the sampling steps below reach a user texture that was
    // loaded in this same pass.
    SerializeTexturePaths(serializer, material->GetChannelPath(m_channel), false);

    SerializerHintCombobox filters;
    filters.AddEntry("Point", TextureSamplerModes::FILTER_POINT);
    filters.AddEntry("Bilinear", TextureSamplerModes::FILTER_BILINEAR);
    filters.AddEntry("Trilinear", TextureSamplerModes::FILTER_TRILINEAR);
    filters.AddEntry("Anisotropic", TextureSamplerModes::FILTER_ANISOTROPIC);
    PassHint(serializer, filters, kMaterialNodeParameterHintIndex);
    HintToolTip(serializer, kFilterTip);
    serializer.Serialize("Texture Filter", m_filter);
    // Filter and mip bias are pushed on each pass, whether or not the serializer changed them,
    // which brings the channel into line with the node's stored values. Address modes are pushed
    // only on a change.
    material->SetChannelFilter(m_channel, m_filter);
    ApplyTextureFilter(m_userTexture, m_filter);

    HintToolTip(serializer, kMipBiasTip);
    serializer.Serialize("Mip Map Bias", m_mipBias);
    material->SetChannelMipBias(m_channel, m_mipBias);
    if (m_userTexture != nullptr)
        m_userTexture->SetMipLodBias(m_mipBias);

    for (std::int32_t dimension = 0; dimension < m_addressDimensions; ++dimension)
    {
        // Built anew for each dimension, because the combobox hint is passed separately ahead of
        // each value it describes.
        SerializerHintCombobox addressModes;
        addressModes.AddEntry("Wrap", TextureSamplerModes::ADDRESS_WRAP);
        addressModes.AddEntry("Mirror", TextureSamplerModes::ADDRESS_MIRROR);
        addressModes.AddEntry("Clamp", TextureSamplerModes::ADDRESS_CLAMP);
        PassHint(serializer, addressModes, kMaterialNodeParameterHintIndex);
        HintToolTip(serializer, kAddressTip);
        if (serializer.Serialize(kAddressModeNames[dimension], m_addressModes[dimension]))
        {
            material->SetChannelAddressMode(m_channel, dimension, m_addressModes[dimension]);
            ApplyTextureAddressMode(m_userTexture, dimension, m_addressModes[dimension]);
        }
    }
    SerializeReloadButton(serializer);
    serializer.EndSection();
}

void MaterialNodeParameter::SerializeCubeTexture(Serializer& serializer)
{
    if (!HasValidChannel())
        return;
    HintToolTip(serializer, m_hintText.GetCString());
    serializer.BeginSection(m_displayName.GetCString());
    // A cube parameter has just the shared path and mode fields and the reload button, with no
    // sampling settings.
    SerializeTexturePaths(serializer, GetOwner()->GetCubeChannelPath(m_channel), true);
    SerializeReloadButton(serializer);
    serializer.EndSection();
}

void MaterialNodeParameter::SerializeReloadButton(Serializer& serializer)
{
    // The callback keeps a pointer to this node, so it must not be invoked after the node is
    // destroyed.
    SerializerHintCallback button(ReloadCallback(this, &MaterialNodeParameter::Reload));
    PassHint(serializer, button, kMaterialNodeParameterHintIndex);
    HintToolTip(serializer, kReloadTip);
    HintFlags(serializer, kButtonFlags);
    // The text is a throwaway value that gives the button something to serialise; the action
    // arrives through the callback, not through a change of this string.
    String text(kMaterialNodeParameterButtonText);
    serializer.Serialize("Reload", text);
}

// Refreshes whatever texture the ShaderMaterial has bound in the channel, be it the model's or the
// user's; the node's own pointers are left alone.
void MaterialNodeParameter::Reload(const String&)
{
    // Only the lower bound is tested here. The upper one was checked by HasValidChannel before the
    // button was offered.
    if (m_channel < 0)
        return;
    if (m_type == ParameterType::TextureCube)
        m_shaderMaterial->RefreshCubeTexture(m_channel);
    else
        m_shaderMaterial->RefreshTexture(m_channel);
}
