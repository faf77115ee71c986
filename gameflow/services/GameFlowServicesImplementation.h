#pragma once

#include "app/services/GameFlowServices.h"

// The application's start-up and exit as game flow answers them: the save file is loaded at start-up
// (waiting for it) and, at the exit, saved when changed and discarded.
class GameFlowServicesImplementation final : public GameFlowServices
{
public:
    // Loads the save file at start-up and waits for it.
    void LoadSaveGame() override;
    // Saves what changed, waits for the writes and discards the data.
    void DiscardSaveGame() override;
};
