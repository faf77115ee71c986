#pragma once

// The minigame framework as the application's start-up and exit drive it.
class MiniGameServices
{
public:
    virtual ~MiniGameServices() = default;

    virtual void CreateAssetLoader() {}
    virtual void DeleteAssetLoader() {}
    virtual void LoadMiniGames(const char* /*folder*/) {}
    virtual void UnloadMiniGames() {}
};
