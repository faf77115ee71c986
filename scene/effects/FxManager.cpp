#include "scene/effects/FxManager.h"

#include "scene/effects/FxBase.h"

namespace
{
constexpr const char* kManagerName = "FxManager";
constexpr const char* kNoMemberType = "none";

FxManager* g_instance = nullptr;
} // namespace

FxManager* FxManager::Instance()
{
    if (g_instance == nullptr)
        g_instance = new FxManager();
    return g_instance;
}

FxManager* FxManager::FindInstance()
{
    return g_instance;
}

void FxManager::ReleaseIfEmpty()
{
    if (g_instance != nullptr && g_instance->m_effects.empty())
        delete g_instance;
}

FxManager::FxManager() : Object(kManagerName), m_listing(this, CAST_NAME, kNoMemberType)
{
}

FxManager::~FxManager()
{
    if (g_instance == this)
        g_instance = nullptr;
}

void FxManager::RegisterEffect(FxBase* effect)
{
    m_effects.insert(effect);
}

void FxManager::UnregisterEffect(FxBase* effect)
{
    if (m_effects.erase(effect) != 0 && m_effects.empty())
        delete this;
}

void FxManager::Update(float frameTime)
{
    for (FxBase* effect : m_effects)
        effect->Update(frameTime);
}

void FxManager::Render()
{
    for (FxBase* effect : m_effects)
        effect->Render();
}
