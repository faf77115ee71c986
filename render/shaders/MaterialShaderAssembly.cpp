#include "render/shaders/MaterialShaderAssembly.h"

#include "foundation/core/CriticalSection.h"
#include "foundation/diagnostics/Log.h"
#include "render/device/LockScope.h"

#include <algorithm>
#include <vector>

namespace
{
struct Registry
{
    CriticalSection lock;
    std::vector<MaterialShaderAssembly::Callback*> callbacks;
    MaterialShaderAssembly::DefaultSource* defaultSource = nullptr;
};

Registry& GetRegistry()
{
    static Registry registry;
    return registry;
}
} // namespace

void MaterialShaderAssembly::RegisterCallback(Callback* callback)
{
    Registry& registry = GetRegistry();
    LockScope scope(registry.lock);
    registry.callbacks.push_back(callback);
}

void MaterialShaderAssembly::UnregisterCallback(Callback* callback)
{
    Registry& registry = GetRegistry();
    LockScope scope(registry.lock);
    const auto found = std::find(registry.callbacks.begin(), registry.callbacks.end(), callback);
    if (found != registry.callbacks.end())
        registry.callbacks.erase(found);
}

bool MaterialShaderAssembly::Assemble(const Description& description, ShaderMaterial*& material, Shader*& shader)
{
    Registry& registry = GetRegistry();
    std::vector<Callback*> callbacks;
    {
        LockScope scope(registry.lock);
        callbacks = registry.callbacks;
    }
    for (auto callback = callbacks.rbegin(); callback != callbacks.rend(); ++callback)
        if ((*callback)->IsBound() && (**callback)(description, material, shader))
            return true;
    return false;
}

void MaterialShaderAssembly::Clear()
{
    Registry& registry = GetRegistry();
    LockScope scope(registry.lock);
    registry.callbacks.clear();
}

bool MaterialShaderAssembly::DefaultCallback(const Description& description, ShaderMaterial*& material, Shader*& shader)
{
    Log("Default assembly callback for material <%s>", description.materialName.GetCString());
    Registry& registry = GetRegistry();
    LockScope scope(registry.lock);
    if (registry.defaultSource == nullptr)
    {
        material = nullptr;
        shader = nullptr;
        return false;
    }
    shader = registry.defaultSource->GetShader("ColorShader");
    material = registry.defaultSource->CreateMaterial("ColorShaderMaterial");
    return true;
}

void MaterialShaderAssembly::SetDefaultSource(DefaultSource* source)
{
    Registry& registry = GetRegistry();
    LockScope scope(registry.lock);
    registry.defaultSource = source;
}
