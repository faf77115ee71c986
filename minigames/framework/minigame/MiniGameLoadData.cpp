/*
 * Sets up the casts a game's data is read into, then loads them. LoadData names a root cast, hangs
 * the object, scene and settings casts below it with their XML files, and fills the settings cast
 * with one section per platform. Only then does it ask the cast manager to load, so that the data
 * meets the members already registered. LoadDataAsync is the same path for a request handed over
 * as an untyped pointer. The scene casts and m_info set here are what scene lookup and scene
 * changes read later.
 */
#include "minigames/framework/minigame/MiniGame.h"

#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "foundation/diagnostics/Log.h"
#include "minigames/framework/MiniGameInfo.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/scenes/Scene.h"

#include <memory>

namespace
{
constexpr const char* kRootCastName = "MiniGame";
constexpr const char* kGlobalScenesFile = "[PP]/Common/MiniGames/Common/GlobalScenes.xml";
constexpr const char* kSceneClass = "Scene";
// Members the cast never deletes.
constexpr std::int32_t kOutsideMember = 1;
constexpr std::int32_t kFirstPlatform = 1;
constexpr std::int32_t kLastPlatform = 4;
// The settings file's section per platform index, after the active object's "MiniGameInfo".
constexpr const char* kPlatformSections[] = {"MiniGameInfo_pc", "MiniGameInfo_ps3", "MiniGameInfo_wii",
                                             "MiniGameInfo_move"};
} // namespace

// Takes ownership of the request, which must be a LoadDataRequest made with new: it is deleted on
// return, also when LoadData refuses the platform. The result of LoadData is dropped, so the log
// line is the only sign of a refusal.
void MiniGame::LoadDataAsync(void* request)
{
    const std::unique_ptr<LoadDataRequest> owned(static_cast<LoadDataRequest*>(request));
    LoadData(owned->className, owned->folder, owned->platform);
}

bool MiniGame::LoadData(const String& className, const String& folder, std::int32_t platform)
{
    // Without a settings object of its platform a game fails at its first setting (every game reads
    // its settings through GetInfo, and the settings set names it): a platform outside 1 to 4, which the
    // show never passes, loads nothing and says so.
    if (platform < kFirstPlatform || platform > kLastPlatform)
    {
        LogError("MiniGame::LoadData: platform %d of '%s' is not one of 1 to 4; nothing is loaded", platform,
                 className.GetCString());
        return false;
    }
    m_dataFolder = folder;
    CastManager& casts = *CastManager::GetInstance();
    m_rootCast = casts.GetOrCreateCast(kRootCastName, kOutsideMember);
    const char* root = m_rootCast->GetName().GetCString();

    m_gameObjects = casts.GetOrCreateCast(String::Format("%s/GameObjects", root), kOutsideMember);
    m_gameObjects->SetFileName(String::Format("%s/GameObjects.xml", folder.GetCString()));

    m_globalScenes = casts.GetOrCreateCast(String::Format("%s/GlobalScenes", root), kOutsideMember);
    m_globalScenes->SetFileName(kGlobalScenesFile);
    m_globalScenes->SetMemberType(kSceneClass);
    m_globalScenes->CreateMember(m_defaultScene.get(), kOutsideMember);

    m_scenes = casts.GetOrCreateCast(String::Format("%s/Scenes", root), kOutsideMember);
    m_scenes->SetFileName(String::Format("%s/Scenes.xml", folder.GetCString()));
    m_scenes->SetMemberType(kSceneClass);

    m_settingsCast = casts.GetOrCreateCast(String::Format("%s/Settings", root), kOutsideMember);
    m_settingsCast->SetFileName(String::Format("%s/%s.xml", folder.GetCString(), className.GetCString()));
    m_platform = platform;

    // An object is made for every platform, not just the active one. Platform p lands at m_infos[p
    // - 1], so platform 3 makes m_info point at m_infos[2]. This counts on m_infos being empty
    // before the loop, as its index also picks the section name below.
    for (std::int32_t index = kFirstPlatform; index <= kLastPlatform; ++index)
    {
        m_infos.emplace_back(CreateMiniGameInfo(className));
        m_infos.back()->SetSceneCasts(m_globalScenes, m_scenes);
        if (index == platform)
            m_info = m_infos.back().get();
    }

    m_info->SetName("MiniGameInfo");
    m_settingsCast->CreateMember(m_info, kOutsideMember);
    for (std::size_t index = 0; index < m_infos.size(); ++index)
    {
        MiniGameInfo::PlatformProxy* proxy = m_infos[index]->GetPlatformProxy();
        proxy->SetName(kPlatformSections[index]);
        m_settingsCast->CreateMember(proxy, kOutsideMember);
    }

    // m_gameObjects is not in this list: it has been given its file above but is not loaded here.
    for (Cast* cast : {m_globalScenes, m_scenes, m_settingsCast})
        casts.LoadCast(cast->GetPath());
    return true;
}
