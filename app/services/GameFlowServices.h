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
    // The program's one FastForwardState, made before the initialisation ends and deleted at the exit.
    virtual void CreateFastForwardState() {}
    virtual void DeleteFastForwardState() {}
};
