#include "world/characters/CharacterData.h"

#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/PathUtil.h"
#include "scene/shadows/BlobShadowData.h"
#include "world/characters/ChinWagData.h"

#include <map>

namespace
{
// Members the instance owns, not the cast.
constexpr std::int32_t kCharacterDataExternalMember = 1;
constexpr std::int32_t kCharacterDataStaticCast = 1;

std::map<String, CharacterData*>& Registry()
{
    static std::map<String, CharacterData*> registry;
    return registry;
}

String KeyOf(const String& modelPath, const String& variation)
{
    return modelPath + String("/") + variation;
}
} // namespace

CharacterData* CharacterData::Acquire(const String& modelPath, const String& variation)
{
    if (CharacterData* shared = Find(modelPath, variation))
    {
        shared->AddReference();
        return shared;
    }
    return new CharacterData(modelPath, variation);
}

CharacterData* CharacterData::Find(const String& modelPath, const String& variation)
{
    const auto found = Registry().find(KeyOf(modelPath, variation));
    return found != Registry().end() ? found->second : nullptr;
}

CharacterData::CharacterData(const String& modelPath, const String& variation)
    : m_modelPath(modelPath), m_variation(variation),
      m_castName(String("Characters/") + PathUtil::RemoveExtension(PathUtil::GetFileName(modelPath)) + variation)
{
    Registry()[KeyOf(modelPath, variation)] = this;
}

CharacterData::~CharacterData()
{
    if (m_castUsers != 0)
        Log("Destroying CharacterData for model '%s', variation '%s', while there are still %d references to the cast.",
            m_modelPath.GetCString(), m_variation.GetCString(), m_castUsers);
    // Left alone, the cast would stay in the cast manager with nobody to remove it, and the next instance
    // of this model and variation would find it there and add its own two members beside these: two
    // members of each name in one cast. These members are this instance's besides, and a cast must not
    // list freed objects. So the last release runs here. (Users are counted only once the cast exists.)
    if (m_castUsers > 0)
    {
        m_castUsers = 1;
        ReleaseCast();
    }
    Registry().erase(KeyOf(m_modelPath, m_variation));
}

String CharacterData::GetDataFileName() const
{
    return PathUtil::RemoveExtension(m_modelPath) + m_variation + String(".xml");
}

Cast* CharacterData::LoadCast()
{
    if (m_cast == nullptr)
    {
        CastManager& manager = *CastManager::GetInstance();
        m_cast = manager.GetOrCreateCast(m_castName, kCharacterDataStaticCast);
        m_cast->SetFileName(GetDataFileName());
        m_shadowData = std::make_unique<BlobShadowData>(SHADOW_MEMBER, nullptr);
        m_chinWagData = std::make_unique<ChinWagData>();
        m_cast->CreateMember(m_shadowData.get(), kCharacterDataExternalMember);
        m_cast->CreateMember(m_chinWagData.get(), kCharacterDataExternalMember);
        manager.LoadCast(m_castName);
    }
    ++m_castUsers;
    return m_cast;
}

void CharacterData::ReleaseCast()
{
    if (--m_castUsers != 0)
        return;
    m_cast->RemoveMember(m_shadowData.get());
    m_shadowData.reset();
    m_cast->RemoveMember(m_chinWagData.get());
    m_chinWagData.reset();
    CastManager::GetInstance()->RemoveCast(m_cast);
    m_cast = nullptr;
}
