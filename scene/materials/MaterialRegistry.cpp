#include "scene/materials/MaterialRegistry.h"

#include "foundation/core/CriticalSection.h"
#include "render/device/DeviceLock.h"
#include "render/device/LockScope.h"
#include "render/shaders/ShaderMaterial.h"

#include <algorithm>

namespace
{
// Exists from static initialisation to exit, so that owners may still unregister while the program
// ends. It comes after the render device's and a render queue's locks and before the materials' lock
// (the order of all of them: render/device/DeviceLock.h).
CriticalSection g_registryLock;
} // namespace

void MaterialRegistry::Register(ShaderMaterial* material)
{
    LockScope scope(g_registryLock);
    // A null material is not entered: every lookup reads the name of each entry, through null for it. A
    // material published twice stays one entry, so that one Unregister withdraws it.
    if (material != nullptr && std::find(m_published.begin(), m_published.end(), material) == m_published.end())
        m_published.push_back(material);
}

void MaterialRegistry::Unregister(ShaderMaterial* material)
{
    LockScope scope(g_registryLock);
    const auto found = std::find(m_published.begin(), m_published.end(), material);
    if (found != m_published.end())
        m_published.erase(found);
}

ShaderMaterial* MaterialRegistry::Find(const String& name) const
{
    LockScope scope(g_registryLock);
    // Names are compared under the materials' lock, which a rename takes.
    LockScope names(ShaderMaterial::GetLock());
    for (ShaderMaterial* material : m_published)
    {
        if (material->GetName() == name)
            return material;
    }
    return nullptr;
}

void MaterialRegistry::AddListener(const Listener& listener)
{
    LockScope scope(g_registryLock);
    m_listeners.insert(listener);
}

void MaterialRegistry::RemoveListener(const Listener& listener)
{
    LockScope scope(g_registryLock);
    m_listeners.erase(listener);
}

void MaterialRegistry::NotifyAll()
{
    // Listeners link materials, which takes the device's lock: it comes before the registry's, so it is
    // taken first.
    DeviceLock device;
    LockScope scope(g_registryLock);
    for (const Listener& listener : m_listeners)
    {
        // Calling an empty delegate would jump through a null function pointer: a listener added empty
        // is skipped.
        if (listener.IsBound())
            listener();
    }
}
