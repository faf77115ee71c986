#include "world/stage/StageEnvironment.h"

#include "data/serialization/Factory.h"
#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHints.h"
#include "render/device/TextureCube.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/textures/TextureManager.h"
#include "scene/materials/MaterialRegistry.h"
#include "world/stage/EditorButton.h"

FACTORY_REGISTER(Object, StageEnvironment);

namespace
{
StageEnvironment* g_currentStageEnvironment = nullptr;

constexpr std::uint8_t kEnvironmentHintIndex = 0;
// Cube maps mipmapped without the warning for sizes that are not powers of two.
constexpr std::int32_t kEnvironmentMipMode = 2;

void HintCubeMapFile(Serializer& serializer)
{
    SerializerHintFilename hint = ContentFileHint(String());
    PassHint(serializer, hint, kEnvironmentHintIndex);
}

void ReleaseCube(TextureCube*& texture)
{
    // The texture manager answers null for a cube map it has no memory to make: releasing that texture
    // would go through a null pointer.
    if (texture != nullptr)
        texture->Release();
    texture = nullptr;
}
} // namespace

StageEnvironment* StageEnvironment::GetCurrent()
{
    return g_currentStageEnvironment;
}

StageEnvironment::StageEnvironment()
{
    SetName(kClassName);
    m_reflectionTexture = TextureManager::GetInstance()->GetMissingCubeTexture();
    m_illuminationTexture = TextureManager::GetInstance()->GetMissingCubeTexture();
    m_material = new ShaderMaterial(MATERIAL_NAME);
    m_material->SetVector2(INTENSITIES_PARAMETER, m_intensities);
    g_currentStageEnvironment = this;
    MaterialRegistry::GetInstance()->Register(m_material);
}

StageEnvironment::~StageEnvironment()
{
    MaterialRegistry::GetInstance()->Unregister(m_material);
    ReleaseCube(m_reflectionTexture);
    ReleaseCube(m_illuminationTexture);
    m_material->Release();
    m_material = nullptr;
    // An older environment the stage never lets live beside this one stays not current either.
    g_currentStageEnvironment = nullptr;
}

void StageEnvironment::Serialize(Serializer& serializer)
{
    HintCubeMapFile(serializer);
    if (serializer.Serialize("Reflection Map", m_reflectionMap))
        ReplaceTexture(m_reflectionTexture, m_reflectionMap);
    SerializeEditorButton(serializer, "Reload Reflection Map",
                          SerializerHintCallback::Callback(this, &StageEnvironment::ReloadReflectionMap));
    HintCubeMapFile(serializer);
    if (serializer.Serialize("Illumination Map", m_illuminationMap))
        ReplaceTexture(m_illuminationTexture, m_illuminationMap);
    SerializeEditorButton(serializer, "Reload Illumination Map",
                          SerializerHintCallback::Callback(this, &StageEnvironment::ReloadIlluminationMap));
    serializer.Serialize("Reflection Intensity", m_intensities.x);
    serializer.Serialize("Illumination Intensity", m_intensities.y);
    m_material->SetVector2(INTENSITIES_PARAMETER, m_intensities);
}

void StageEnvironment::ReloadReflectionMap(const String& /*parameter*/)
{
    ReloadTexture(m_reflectionTexture);
}

void StageEnvironment::ReloadIlluminationMap(const String& /*parameter*/)
{
    ReloadTexture(m_illuminationTexture);
}

void StageEnvironment::ReplaceTexture(TextureCube*& texture, const String& name)
{
    ReleaseCube(texture);
    texture = TextureManager::GetInstance()->LoadCubeTexture(name, kEnvironmentMipMode);
}

void StageEnvironment::ReloadTexture(TextureCube* texture)
{
    TextureManager& textures = *TextureManager::GetInstance();
    // The placeholder is shared by everything that misses a cube map; it has no file to read again.
    TextureCube* placeholder = textures.GetMissingCubeTexture();
    const bool isPlaceholder = texture == placeholder;
    ReleaseCube(placeholder);
    // A map the texture manager could not make is null: there is nothing to read again.
    if (texture == nullptr || isPlaceholder)
        return;
    textures.UnloadCubeTexture(texture);
    textures.ReloadCubeTexture(texture);
}
