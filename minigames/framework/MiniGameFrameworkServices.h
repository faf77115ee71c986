#pragma once

#include "app/services/MiniGameServices.h"

#include <atomic>
#include <cstdint>

// The minigame framework as the application's start-up and exit drive it: the start-up thread creates
// the AssetLoader (deleted at exit), the asynchronous initialisation reads the minigame descriptions
// (forgotten at exit).
//
//   MiniGameFrameworkServices miniGames;
//   ServiceSlot<MiniGameServices>::Install(&miniGames);
class MiniGameFrameworkServices : public MiniGameServices
{
public:
    void CreateAssetLoader() override;
    void DeleteAssetLoader() override;
    void LoadMiniGames(const char* folder) override;
    void UnloadMiniGames() override;

    // The descriptions the last LoadMiniGames stored (for the run's summary).
    std::int32_t GetLoadedDescriptionCount() const { return m_loadedDescriptions.load(std::memory_order_acquire); }

private:
    std::atomic<std::int32_t> m_loadedDescriptions{0};
};
