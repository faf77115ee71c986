#include "scene/effects/FxManager.h"

#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "scene/effects/FxBase.h"

namespace
{
constexpr const char* kManagerName = "FxManager";
// The manager is listed in its data set without belonging to it.
constexpr std::int32_t kStaticMember = 1;
constexpr std::int32_t kStaticCast = 1;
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

FxManager::FxManager() : Object(kManagerName)
{
    CastManager* casts = CastManager::GetInstance();
    if (casts == nullptr)
        return;
    Cast* cast = casts->GetOrCreateCast(CAST_NAME, kStaticCast);
    cast->CreateMember(this, kStaticMember);
    cast->SetMemberType(kNoMemberType);
    m_castGuid = cast->GetGuid();
}

FxManager::~FxManager()
{
    if (g_instance == this)
        g_instance = nullptr;
    if (Cast* cast = GetCast())
    {
        cast->RemoveMember(this);
        CastManager::GetInstance()->RemoveCast(cast);
    }
}

Cast* FxManager::GetCast() const
{
    CastManager* casts = CastManager::GetInstance();
    return casts != nullptr ? casts->FindCastByGuid(m_castGuid) : nullptr;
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
