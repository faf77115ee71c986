#pragma once

class MessagePopup;

// The Flash user interface as the application drives it: the player and its heap, the Flash cursor,
// the loading screen, the menu background and the hotspots' debug drawing.
class FlashServices
{
public:
    virtual ~FlashServices() = default;

    virtual void CreateHeap() {}
    virtual void DestroyHeap() {}
    // The player, its mouse cursor and the voice-over hooks of the interface.
    virtual void InitializePlayer() {}
    virtual void ShutdownPlayer() {}
    virtual void TickAll(float /*dt*/) {}
    virtual void DrawAll() {}
    // The Flash lock. The frame loop takes it before the render device's lock and holds both while it
    // renders, so that drawing the movies inside the frame keeps the order every thread follows: the
    // Flash lock first, the device's second.
    virtual void LockPlayer() {}
    virtual void UnlockPlayer() {}

    virtual void LoadLoadingScreen(const char* /*logoPath*/, const char* /*ringPath*/) {}
    virtual void SwitchLoadingScreenOff() {}
    virtual void UpdateLoadingScreen(float /*dt*/) {}
    virtual void DrawLoadingScreen() {}
    virtual void ReleaseLoadingScreen() {}

    virtual void InitializeBackground(float /*aspectRatio*/) {}
    virtual void UpdateBackground(float /*dt*/) {}
    virtual void DrawBackground() {}
    virtual void ReleaseBackground() {}

    virtual void DrawHotspotDebugShapes() {}
    // The message box of the game-state stack: created in the asynchronous start-up (null without the
    // user interface), deleted at exit.
    virtual MessagePopup* CreatePopupBox() { return nullptr; }
    virtual void DeletePopupBox(MessagePopup*) {}
};
