#include "render/shaders/ShaderMaterialBindingRegistry.h"

#include "render/device/DeviceLock.h"
#include "render/device/LockScope.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/shaders/ShaderParameters.h"

#include <algorithm>
#include <new>
#include <set>
#include <vector>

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
    const MaterialBindingTable::Bound* bound = FindBound(material, parameters);
    return bound != nullptr ? bound->binding : nullptr;
}

void ShaderMaterialBindingRegistry::ApplyBinding(ShaderMaterial& material, const ShaderParameters& parameters)
{
    MaterialBindingTable::Bound* bound = FindBound(material, parameters);
    if (bound == nullptr)
        return;
    LockScope scope(ShaderMaterial::GetLock());
    bound->binding->Apply(material);
}

MaterialBindingTable::Bound* ShaderMaterialBindingRegistry::FindBound(ShaderMaterial& material,
                                                                       const ShaderParameters& parameters)
{
    if (material.IsDirty())
    {
        material.Invalidate();
        material.GetLayoutId();
    }
    if (MaterialBindingTable::Bindings* bindings = m_byMaterial.Find(&material))
    {
        for (MaterialBindingTable::Bound& bound : *bindings)
        {
            // A binding holds the GPU constants of the permutations it was built for.
            if (bound.parameters == &parameters && bound.vertexPermutation == parameters.GetPermutationIndex(0) &&
                bound.pixelPermutation == parameters.GetPermutationIndex(1))
                return &bound;
        }
    }
    return AddBinding(material, parameters);
}

MaterialBindingTable::Bound* ShaderMaterialBindingRegistry::AddBinding(ShaderMaterial& material,
                                                                        const ShaderParameters& parameters)
{
    DeviceLock deviceLock;
    MaterialBindingTable::Bindings& bindings = m_byMaterial.FindOrAdd(&material);
    const auto stale = std::find_if(bindings.begin(), bindings.end(),
                                    [&parameters](const auto& bound) { return bound.parameters == &parameters; });
    if (stale != bindings.end())
    {
        ReleaseBinding(stale->binding);
        bindings.erase(stale);
    }
    ShaderMaterialBinding* binding = CreateBinding(material, parameters);
    if (binding == nullptr)
    {
        // Memory ran out (see CreateBinding): the material keeps no empty table, so its next draw builds
        // the binding anew instead of finding an entry that holds nothing.
        if (bindings.empty())
            m_byMaterial.Erase(&material);
        return nullptr;
    }
    const ShaderMaterialBinding::Key& key = binding->GetKey();
    return &bindings.emplace_back(
        MaterialBindingTable::Bound{&parameters, key.vertexPermutation, key.pixelPermutation, binding});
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

    // Allocation returns null when memory runs out (it never throws), and the records below are written
    // into the binding: without this test a draw that needs a new binding then would go through a null
    // pointer. The draw skips the material's constants instead (ApplyBinding) and the next draw tries again.
    ShaderMaterialBinding* binding = new (std::nothrow) ShaderMaterialBinding(key);
    if (binding == nullptr)
        return nullptr;
    m_bindings.emplace(key, binding);

    // The linkage tables are ordered by name (ShaderParameters keeps them in maps, not in fixed tables),
    // so "table order" is name order and a binding's records come in the order of their names.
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
    MaterialBindingTable::Bindings* bindings = m_byMaterial.Find(material);
    if (bindings == nullptr)
        return;
    for (const MaterialBindingTable::Bound& bound : *bindings)
        ReleaseBinding(bound.binding);
    m_byMaterial.Erase(material);
}

void ShaderMaterialBindingRegistry::RemoveParameters(const ShaderParameters* parameters)
{
    DeviceLock deviceLock;
    std::vector<const ShaderMaterial*> emptied;
    m_byMaterial.ForEach([&](const ShaderMaterial* material, MaterialBindingTable::Bindings& bindings) {
        const auto found = std::find_if(bindings.begin(), bindings.end(),
                                        [parameters](const auto& bound) { return bound.parameters == parameters; });
        if (found == bindings.end())
            return;
        ReleaseBinding(found->binding);
        bindings.erase(found);
        if (bindings.empty())
            emptied.push_back(material);
    });
    for (const ShaderMaterial* material : emptied)
        m_byMaterial.Erase(material);
}

void ShaderMaterialBindingRegistry::ReleaseUnreferenced()
{
    DeviceLock deviceLock;
    // A binding goes with the last material that holds it (ReleaseBinding), so while the counts are kept
    // right every binding in the map has a holder and this releases nothing; a binding it finds in the
    // map with no material holding it, it releases.
    std::set<const ShaderMaterialBinding*> held;
    m_byMaterial.ForEach([&held](const ShaderMaterial*, MaterialBindingTable::Bindings& bindings) {
        for (const MaterialBindingTable::Bound& bound : bindings)
            held.insert(bound.binding);
    });
    for (auto binding = m_bindings.begin(); binding != m_bindings.end();)
    {
        if (held.count(binding->second) != 0)
        {
            ++binding;
            continue;
        }
        binding->second->Release();
        binding = m_bindings.erase(binding);
    }
}

void ShaderMaterialBindingRegistry::Clear()
{
    DeviceLock deviceLock;
    m_byMaterial.ForEach([this](const ShaderMaterial*, MaterialBindingTable::Bindings& bindings) {
        for (const MaterialBindingTable::Bound& bound : bindings)
            ReleaseBinding(bound.binding);
    });
    m_byMaterial.Clear();
}

void PurgeAllShaderMaterialBindings()
{
    if (ShaderMaterialBindingRegistry* registry = ShaderMaterialBindingRegistry::GetInstance())
        registry->Clear();
}

void PurgeUnusedShaderMaterialBindings()
{
    if (ShaderMaterialBindingRegistry* registry = ShaderMaterialBindingRegistry::GetInstance())
        registry->ReleaseUnreferenced();
}
