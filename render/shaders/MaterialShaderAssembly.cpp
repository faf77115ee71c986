#include "render/shaders/MaterialShaderAssembly.h"

#include "foundation/core/CriticalSection.h"
#include "foundation/diagnostics/Log.h"
#include "render/device/LockScope.h"
#include "render/shaders/ShaderManager.h"
#include "render/shaders/ShaderMaterial.h"

#include <algorithm>
#include <new>
#include <vector>

namespace
{
// Material loaders register and unregister their callbacks on the threads they load on, while another
// thread may be assembling the materials of a model it loads: without the lock a registration that
// regrows the list would leave that thread reading freed memory.
struct Registry
{
    CriticalSection lock;
    std::vector<MaterialShaderAssembly::Callback*> callbacks;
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
    // The callbacks are asked on a copy, outside the lock: a material loader's callback takes the cast
    // manager's lock, which a thread creating or ending a loader already holds when it comes for this
    // one, so asking them under it could leave the two threads waiting for each other. A callback
    // registered or unregistered meanwhile counts from the next call on.
    std::vector<Callback*> callbacks;
    {
        LockScope scope(registry.lock);
        callbacks = registry.callbacks;
    }
    // An empty delegate has no function to call: calling it would go through null, so it answers nothing.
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
    shader = ShaderManager::GetInstance()->GetShader(String("ColorShader"));
    material = new (std::nothrow) ShaderMaterial(String("ColorShaderMaterial"));
    return true;
}
