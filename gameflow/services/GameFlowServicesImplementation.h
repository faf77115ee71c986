#pragma once

#include "app/services/GameFlowServices.h"

// The application's start-up and exit as game flow answers them: the save file is loaded at start-up
// (waiting for it) and, at the exit, saved when changed and discarded; the pause menu's movie is loaded
// at start-up and released at the exit.
class GameFlowServicesImplementation final : public GameFlowServices
{
public:
    // Loads the save file at start-up and waits for it.
    void LoadSaveGame() override;
    // Saves what changed, waits for the writes and discards the data.
    void DiscardSaveGame() override;
    void PreloadPauseMenu() override;
    void ReleasePauseMenu() override;
};
