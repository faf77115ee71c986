#include "minigames/framework/MiniGameFrameworkServices.h"

#include "minigames/framework/MiniGameManager.h"
#include "minigames/framework/assets/AssetLoader.h"

void MiniGameFrameworkServices::CreateAssetLoader()
{
    // A loader already published stays: replacing it would leak it with its thread and the requests
    // its users still wait on.
    if (AssetLoader::GetInstance() == nullptr)
        AssetLoader::SetInstance(new AssetLoader());
}

void MiniGameFrameworkServices::DeleteAssetLoader()
{
    AssetLoader* loader = AssetLoader::GetInstance();
    AssetLoader::SetInstance(nullptr);
    delete loader;
}

void MiniGameFrameworkServices::LoadMiniGames(const char* folder)
{
    MiniGameManager& manager = *MiniGameManager::GetInstance();
    manager.LoadMiniGames(String(folder));
    m_loadedDescriptions.store(manager.GetDescriptionCount(), std::memory_order_release);
}

void MiniGameFrameworkServices::UnloadMiniGames()
{
    MiniGameManager& manager = *MiniGameManager::GetInstance();
    // The show (a minigame still loading or running, the players, the screens) goes before the
    // descriptions it was made from.
    manager.Shutdown();
    manager.ClearDescriptions();
}
