/*
 * Keeps the single table of managed lights and existing lighting setups, and looks after its own
 * lifetime. Lights come and go through SetLightManaged, and each such change can make the material
 * registry notify; Update and CollectLights walk the same map. Taking out a light or a setup ends
 * in DestroyWhenEmpty, so the instance may be gone when such a call returns.
 */
#include "scene/lights/LightManager.h"

#include "scene/lights/LightBase.h"
#include "scene/lights/LightingSetup.h"
#include "scene/materials/MaterialRegistry.h"

#include <iterator>

namespace
{
constexpr const char* kLightManagerName = "Light Manager";
constexpr const char* kLightManagerNoMemberType = "none";

LightManager* g_lightManagerInstance = nullptr;
} // namespace

LightManager* LightManager::GetInstance()
{
    if (g_lightManagerInstance == nullptr)
        g_lightManagerInstance = new LightManager();
    return g_lightManagerInstance;
}

LightManager* LightManager::FindInstance()
{
    return g_lightManagerInstance;
}

void LightManager::ReleaseInstance()
{
    if (g_lightManagerInstance != nullptr)
        g_lightManagerInstance->DestroyWhenEmpty();
}

void LightManager::SetLightManaged(LightBase& light, Object& object, bool managed)
{
    if (managed)
        GetInstance()->AddLight(&light, &object);
    else
        GetInstance()->RemoveLight(&light);
}

LightManager::LightManager() : Object(kLightManagerName), m_listing(this, CAST_NAME, kLightManagerNoMemberType)
{
}

// The listing goes first (it is declared after the sets): the manager leaves its data set, the data set
// leaves the cast tree, and only then are the sets cleared.
LightManager::~LightManager() = default;

Cast* LightManager::GetCast() const
{
    return m_listing.GetCast();
}

void LightManager::AddLight(LightBase* light, Object* object)
{
    // The light is the key, so adding it again replaces its object and leaves the count as it was.
    m_lights[light] = object;
    NotifyLightsChanged();
}

void LightManager::RemoveLight(LightBase* light)
{
    m_lights.erase(light);
    NotifyLightsChanged();
    // Has to stay last, since it may delete this object.
    DestroyWhenEmpty();
}

Object* LightManager::GetLight(std::int32_t index) const
{
    // With three lights the indices 0 to 2 pass. The map has no random access, so the step below
    // walks from the first entry.
    if (index < 0 || index >= GetLightCount())
        return nullptr;
    return std::next(m_lights.begin(), index)->second;
}

void LightManager::RegisterSetup(LightingSetup* setup)
{
    m_setups.insert(setup);
}

void LightManager::UnregisterSetup(LightingSetup* setup)
{
    m_setups.erase(setup);
    // Without this, GetActiveSetup would hand out a pointer to a setup that no longer exists.
    if (m_activeSetup == setup)
        m_activeSetup = nullptr;
    DestroyWhenEmpty();
}

LightingSetup* LightManager::FindSetup(const String& name) const
{
    for (LightingSetup* setup : m_setups)
    {
        if (setup->GetName() == name)
            return setup;
    }
    return nullptr;
}

void LightManager::SetActiveSetup(const String& name)
{
    LightingSetup* setup = FindSetup(name);
    // The active setup is not loaded again here; a direct call of ApplySetup does reload it.
    if (setup != nullptr && setup != m_activeSetup)
        ApplySetup(setup);
}

void LightManager::ApplySetup(LightingSetup* setup)
{
    m_activeSetup = setup;
    setup->Load();
}

void LightManager::Update(float dt)
{
    // An Update must not add or remove lights, because erasing the current entry would invalidate
    // the loop's iterator.
    for (const auto& [light, object] : m_lights)
        light->Update(dt);
}

void LightManager::CollectLights()
{
    for (const auto& [light, object] : m_lights)
        light->Collect();
}

void LightManager::NotifyLightsChanged()
{
    if (m_notifyOnChange)
        MaterialRegistry::GetInstance()->NotifyAll();
}

void LightManager::DestroyWhenEmpty()
{
    if (!m_lights.empty() || !m_setups.empty())
        return;
    // Cleared before the delete, so that the next GetInstance builds a new manager instead of
    // returning this one.
    if (g_lightManagerInstance == this)
        g_lightManagerInstance = nullptr;
    delete this;
}
