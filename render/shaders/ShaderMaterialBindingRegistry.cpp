#include "render/shaders/ShaderMaterialBindingRegistry.h"

#include "render/device/DeviceLock.h"
#include "render/device/LockScope.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/shaders/ShaderParameters.h"

#include <new>

namespace
{
std::uint32_t IdOf(std::map<String, std::uint32_t>& ids, std::uint32_t& counter, const String& text)
{
    const auto found = ids.find(text);
    if (found != ids.end())
        return found->second;
    ids.emplace(text, ++counter);
    return counter;
}
} // namespace

ShaderMaterialBindingRegistry::~ShaderMaterialBindingRegistry()
{
    Clear();
}

std::uint32_t ShaderMaterialBindingRegistry::GetParameterNameId(const String& name)
{
    LockScope scope(m_nameLock);
    return IdOf(m_parameterNameIds, m_parameterNameCounter, name);
}

String ShaderMaterialBindingRegistry::GetParameterName(std::uint32_t id)
{
    LockScope scope(m_nameLock);
    for (const auto& [name, nameId] : m_parameterNameIds)
    {
        if (nameId == id)
            return name;
    }
    return String("Undefined");
}

std::uint32_t ShaderMaterialBindingRegistry::GetLayoutId(const String& signature)
{
    LockScope scope(m_nameLock);
    return IdOf(m_layoutIds, m_layoutCounter, signature);
}

ShaderMaterialBinding* ShaderMaterialBindingRegistry::GetBinding(ShaderMaterial& material, const ShaderParameters& parameters)
{
    DeviceLock deviceLock;
    if (material.IsDirty())
    {
        RemoveMaterial(&material);
        material.GetLayoutId();
    }
    BindingsByParameters& bindings = m_byMaterial[&material];
    const auto found = bindings.find(&parameters);
    if (found != bindings.end())
    {
        // A binding holds the GPU constants of the permutations it was built for.
        const ShaderMaterialBinding::Key& key = found->second->GetKey();
        if (key.vertexPermutation == parameters.GetPermutationIndex(0) &&
            key.pixelPermutation == parameters.GetPermutationIndex(1))
            return found->second;
        ReleaseBinding(found->second);
        bindings.erase(found);
    }
    ShaderMaterialBinding* binding = CreateBinding(material, parameters);
    if (binding != nullptr)
        bindings.emplace(&parameters, binding);
    else if (bindings.empty())
        m_byMaterial.erase(&material);
    return binding;
}

ShaderMaterialBinding* ShaderMaterialBindingRegistry::CreateBinding(ShaderMaterial& material, const ShaderParameters& parameters)
{
    const ShaderMaterialBinding::Key key{material.GetLayoutId(), &parameters, parameters.GetPermutationIndex(0),
                                         parameters.GetPermutationIndex(1)};
    const auto shared = m_bindings.find(key);
    if (shared != m_bindings.end())
    {
        shared->second->AddReference();
        return shared->second;
    }

    ShaderMaterialBinding* binding = new (std::nothrow) ShaderMaterialBinding(key);
    if (binding == nullptr)
        return nullptr;
    m_bindings.emplace(key, binding);

    LockScope scope(ShaderMaterial::GetLock());
    if (const auto* linkage = parameters.GetCurrentVertexLinkage())
    {
        for (const auto& [name, record] : *linkage)
        {
            if (record.updateClass != ShaderParameters::UPDATE_FROM_MATERIAL)
                continue;
            if (const ShaderMaterial::Parameter* value = material.FindParameter(name, record.componentCount))
                binding->AddVertexRecord(value->nameId, record.parameter, value->floatCount);
        }
    }
    if (const auto* linkage = parameters.GetCurrentPixelLinkage())
    {
        for (const auto& [name, record] : *linkage)
        {
            if (record.updateClass != ShaderParameters::UPDATE_FROM_MATERIAL)
                continue;
            if (const ShaderMaterial::Parameter* value = material.FindParameter(name, record.componentCount))
                binding->AddPixelRecord(value->nameId, record.parameter, value->floatCount);
        }
    }
    return binding;
}

void ShaderMaterialBindingRegistry::ReleaseBinding(ShaderMaterialBinding* binding)
{
    if (binding->GetReferenceCount() == 1)
        m_bindings.erase(binding->GetKey());
    binding->Release();
}

void ShaderMaterialBindingRegistry::RemoveMaterial(const ShaderMaterial* material)
{
    DeviceLock deviceLock;
    const auto found = m_byMaterial.find(material);
    if (found == m_byMaterial.end())
        return;
    for (const auto& [parameters, binding] : found->second)
        ReleaseBinding(binding);
    m_byMaterial.erase(found);
}

void ShaderMaterialBindingRegistry::RemoveParameters(const ShaderParameters* parameters)
{
    DeviceLock deviceLock;
    for (auto entry = m_byMaterial.begin(); entry != m_byMaterial.end();)
    {
        const auto found = entry->second.find(parameters);
        if (found != entry->second.end())
        {
            ReleaseBinding(found->second);
            entry->second.erase(found);
        }
        entry = entry->second.empty() ? m_byMaterial.erase(entry) : std::next(entry);
    }
}

void ShaderMaterialBindingRegistry::Clear()
{
    DeviceLock deviceLock;
    for (const auto& [material, bindings] : m_byMaterial)
    {
        for (const auto& [parameters, binding] : bindings)
            ReleaseBinding(binding);
    }
    m_byMaterial.clear();
}

void PurgeAllShaderMaterialBindings()
{
    if (ShaderMaterialBindingRegistry* registry = ShaderMaterialBindingRegistry::GetInstance())
        registry->Clear();
}
