#pragma once

#include "app/services/FlashServices.h"

// The Flash user interface as the application drives it, installed by the program in the FlashServices
// slot: the player's heap, its start-up and shutdown with the Flash cursor, ticking and drawing the
// movies, the game-state stack's message box, and the loading screen and menu background, which are
// the process-wide LoadingScreen and BackgroundAnim. The hotspots' debug drawing keeps the slot's
// empty answer until it exists.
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
    void LockPlayer() override;
    void UnlockPlayer() override;
    // A PopupBox.
    MessagePopup* CreatePopupBox() override;
    void DeletePopupBox(MessagePopup* popup) override;

    void LoadLoadingScreen(const char* logoPath, const char* ringPath) override;
    void SwitchLoadingScreenOff() override;
    void UpdateLoadingScreen(float dt) override;
    void DrawLoadingScreen() override;
    void ReleaseLoadingScreen() override;

    // Loads the background and sets the aspect of the picture it is shown in.
    void InitializeBackground(float aspectRatio) override;
    void UpdateBackground(float dt) override;
    void DrawBackground() override;
    void ReleaseBackground() override;
};
