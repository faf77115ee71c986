#pragma once

#include "app/services/GameFlowServices.h"

#include <memory>

class GameFastForward;

// The application's start-up and exit as game flow answers them: the save file is loaded at start-up
// (waiting for it) and, at the exit, saved when changed and discarded; the pause menu's movie is loaded
// at start-up and released at the exit; the fast-forward state is made and installed at start-up and
// removed at the exit.
class GameFlowServicesImplementation final : public GameFlowServices
{
public:
    GameFlowServicesImplementation();
    ~GameFlowServicesImplementation() override;

    // Loads the save file at start-up and waits for it.
    void LoadSaveGame() override;
    // Saves what changed, waits for the writes and discards the data.
    void DiscardSaveGame() override;
    void PreloadPauseMenu() override;
    void ReleasePauseMenu() override;
    void CreateFastForwardState() override;
    void DeleteFastForwardState() override;

private:
    std::unique_ptr<GameFastForward> m_fastForward;
};
