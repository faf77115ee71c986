/*
 * Keeps a set of effects it does not own and passes each frame's Update and Render on to them, in
 * pointer order and not in order of registration.
 */
#include "scene/effects/FxManager.h"

#include "scene/effects/FxBase.h"

namespace
{
constexpr const char* kFxManagerName = "FxManager";
constexpr const char* kNoMemberType = "none";

FxManager* g_fxManagerInstance = nullptr;
} // namespace

FxManager* FxManager::Instance()
{
    if (g_fxManagerInstance == nullptr)
        g_fxManagerInstance = new FxManager();
    return g_fxManagerInstance;
}

FxManager* FxManager::FindInstance()
{
    return g_fxManagerInstance;
}

void FxManager::ReleaseIfEmpty()
{
    if (g_fxManagerInstance != nullptr && g_fxManagerInstance->m_effects.empty())
        delete g_fxManagerInstance;
}

FxManager::FxManager() : Object(kFxManagerName), m_listing(this, CAST_NAME, kNoMemberType)
{
}

FxManager::~FxManager()
{
    if (g_fxManagerInstance == this)
        g_fxManagerInstance = nullptr;
}

void FxManager::RegisterEffect(FxBase* effect)
{
    m_effects.insert(effect);
}

void FxManager::UnregisterEffect(FxBase* effect)
{
    // The erase count keeps an unknown effect from deleting an already empty manager. After this
    // call the caller must not use its manager pointer again.
    if (m_effects.erase(effect) != 0 && m_effects.empty())
        delete this;
}

void FxManager::Update(float frameTime)
{
    // An effect must not unregister itself from here: erasing the current element would invalidate
    // the loop's iterator.
    for (FxBase* effect : m_effects)
        effect->Update(frameTime);
}

void FxManager::Render()
{
    for (FxBase* effect : m_effects)
        effect->Render();
}
