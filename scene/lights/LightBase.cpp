#include "scene/lights/LightBase.h"

#include "data/serialization/Serializer.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/materials/MaterialRegistry.h"

LightBase::LightBase(const String& materialName, const String& parameterPrefix, bool registered)
    : m_shaderMaterial(new ShaderMaterial(materialName)), m_materialName(materialName), m_parameterPrefix(parameterPrefix)
{
    if (registered)
        LightBase::SetRegistered(true);
}

LightBase::LightBase(const LightBase& other)
    : m_shaderMaterial(new ShaderMaterial(other.m_materialName)), m_materialName(other.m_materialName),
      m_parameterPrefix(other.m_parameterPrefix)
{
}

LightBase& LightBase::operator=(const LightBase& other)
{
    // Assigned to itself, the steps below would take the light out of the registry and the manager and
    // give it a fresh material, leaving a light that no longer draws: it stays as it is instead.
    if (this == &other)
        return *this;
    SetRegistered(false);
    StateHook(false);
    if (m_managed)
        SetManaged(false);
    m_materialName = other.m_materialName;
    m_parameterPrefix = other.m_parameterPrefix;
    m_shaderMaterial->Release();
    m_shaderMaterial = new ShaderMaterial(m_materialName);
    return *this;
}

LightBase::~LightBase()
{
    if (m_registered)
        LightBase::SetRegistered(false);
    m_shaderMaterial->Release();
}

void LightBase::StateHook(bool)
{
}

void LightBase::SetRegistered(bool registered)
{
    // The registry is gone only when the process ends; nothing can link the light then.
    if (MaterialRegistry* registry = MaterialRegistry::GetInstance())
        registered ? registry->Register(m_shaderMaterial) : registry->Unregister(m_shaderMaterial);
    m_registered = registered;
}

void LightBase::SetManaged(bool managed)
{
    SetInManager(managed);
    m_managed = managed;
}

void LightBase::Serialize(Serializer& serializer)
{
    const bool renamed = serializer.Serialize("Material Name", m_materialName);
    if (renamed)
        m_shaderMaterial->SetName(m_materialName);
    const bool prefixChanged = serializer.Serialize("Parameter Prefix", m_parameterPrefix);
    if (renamed || prefixChanged)
        MaterialRegistry::GetInstance()->NotifyAll();
}

void LightBase::SetMaterialName(const String& name)
{
    m_materialName = name;
    m_shaderMaterial->SetName(name);
}
