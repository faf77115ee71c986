#pragma once

#include "app/services/FlashServices.h"

// The Flash user interface as the application drives it, installed by the program in the FlashServices
// slot: the player's heap, its start-up and shutdown with the Flash cursor, ticking and drawing the
// movies, and the game-state stack's message box. The loading screen, menu background and the hotspots'
// debug drawing keep the slot's empty answers until they exist.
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
    // A PopupBox.
    MessagePopup* CreatePopupBox() override;
    void DeletePopupBox(MessagePopup* popup) override;
};
