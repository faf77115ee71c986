#pragma once

// Game flow and save games as the application's start-up and exit drive them.
class GameFlowServices
{
public:
    virtual ~GameFlowServices() = default;

    // Starts loading the current save file.
    virtual void LoadSaveGame() {}
    virtual void DiscardSaveGame() {}
    virtual void PreloadPauseMenu() {}
    virtual void ReleasePauseMenu() {}
    virtual void CreateUnlockables() {}
    virtual void DeleteUnlockables() {}
};
