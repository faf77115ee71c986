#pragma once

#include "app/services/FlashServices.h"

// The Flash user interface as the application drives it, installed by the program in the FlashServices
// slot: the player's heap, its start-up and shutdown, and ticking and drawing the movies. The loading
// screen, menu background, hotspots and popup box keep the slot's empty answers until they exist.
//
//   UiFlashServices flash;
//   ServiceSlot<FlashServices>::Install(&flash);
class UiFlashServices : public FlashServices
{
public:
    void CreateHeap() override;
    void DestroyHeap() override;
    void InitializePlayer() override;
    void ShutdownPlayer() override;
    // The player keeps its own time: dt is not used.
    void TickAll(float dt) override;
    void DrawAll() override;
};
