#pragma once

#include "foundation/core/AsyncCaller.h"
#include "foundation/text/String.h"
#include "ui/base/UiBase.h"
#include "ui/menu/MenuScreenId.h"
#include "ui/menu/TeamMember.h"

#include <atomic>
#include <cstdint>
#include <vector>

class MenuHost;

// The base of the main menu's screens. A screen has a place in the menu's tree (a parent that Back
// returns to, children it switches forward to), loads its movie on its own loader thread when it becomes
// current, activates it once the loader is idle and shows it once the menu takes input. It speaks the
// menu's half of the movie protocol: an "UpdateMenuElement" callback is answered on the next update by
// calling the movie's method "updateMenuElement", and queued methods run at the start of the next update;
// "triggerBack", the button-sound callbacks and "resetHotspot" are handled here, everything else goes to
// the screen's HandleScreenCallback. Hotspot navigation between the buttons goes by screen position.
//
//   class OptionScreen : public MainMenuScreen { bool HandleScreenCallback(const String&) override; };
//   screen->SwitchTo(MainMenuScreen::MODE_SHOW, true, current);   // becomes the menu's current screen
//   screen->Update(dt);                                            // each frame while current
//
// Everything but the movie load runs on the main thread. The loaded movie is published to the main
// thread only when it is fully set up.
class MainMenuScreen : public UiBase
{
public:
    // Game modes.
    static constexpr std::int32_t MODE_SHOW = 0;
    static constexpr std::int32_t MODE_TEAM = 1;
    static constexpr std::int32_t MODE_PRACTICE = 2;
    static constexpr const char* UPDATE_MENU_CALLBACK = "UpdateMenuElement";
    static constexpr const char* UPDATE_MENU_METHOD = "updateMenuElement";
    static constexpr const char* INIT_METHOD = "init";
    static constexpr const char* SHOW_MODE_VARIABLE = "showMode";
    // The popup a screen's movie may show, its member that says it shows, and the method that closes it.
    static constexpr const char* POPUP_OBJECT = "popup";
    static constexpr const char* POPUP_VISIBLE_MEMBER = "visible";
    static constexpr const char* CLOSE_POPUP_METHOD = "closePopup";
    // The GUI sound of a button press.
    static constexpr const char* PRESS_SOUND = "sfx_buttonpress";

    MainMenuScreen(const String& moviePath, MenuHost& owner, MenuScreenId id);
    // Waits for a movie load that still runs.
    ~MainMenuScreen() override;

    MenuScreenId GetId() const { return m_id; }
    MenuHost& GetOwner() const { return m_owner; }
    void SetParent(MainMenuScreen* parent) { m_parent = parent; }
    MainMenuScreen* GetParent() const { return m_parent; }
    void AddChild(MainMenuScreen* child) { m_children.push_back(child); }
    // The child at the index, or null.
    MainMenuScreen* GetChild(std::int32_t index) const;

    std::int32_t GetGameMode() const { return m_gameMode; }
    bool GetShowMode() const { return m_showMode; }
    std::int32_t GetActiveTeam() const { return m_activeTeam; }
    void SetActiveTeam(std::int32_t team) { m_activeTeam = team; }
    bool IsReady() const { return m_ready; }
    bool IsHotspotResetRequested() const { return m_hotspotResetRequested; }
    void ClearHotspotReset() { m_hotspotResetRequested = false; }
    // The movie is loaded and published (UiBase::HasMovie is not read while the loader runs).
    bool IsMovieLoaded() const { return m_movieLoaded.load(std::memory_order_acquire); }

    // Makes this screen the owner's current one in the mode, closing from first when given; the movie
    // loads during the next updates.
    void SwitchTo(std::int32_t mode, bool showMode, MainMenuScreen* from);
    // The movie's popup shows; false while it hides or the movie has none.
    bool IsPopupVisible() const;
    // Back to the parent, which takes this screen's mode; without a parent only the ready flag clears.
    void GoBack();
    // Drops queued methods and hotspots and unloads the movie.
    void Close();
    // Calls the movie method at the start of the next update.
    void QueueMethod(const String& name);
    const std::vector<String>& GetQueuedMethods() const { return m_queuedMethods; }
    // Selects the first enabled hotspot and asks the game state to place the pointer on it.
    void ResetHotspot();
    // Callbacks on or off; on also makes this screen the navigated one and resets its hotspot.
    void SetActive(bool enabled);
    bool IsActive() const { return m_callbacksEnabled; }
    // The first enabled hotspot from index 1 on; 0 when there is none or fewer than two hotspots.
    std::int32_t FirstEnabledHotspot() const;
    // Hands the teams' players to the minigames (both lists emptied first, results cleared) and hides
    // the screen.
    void RegisterPlayers(const Team& first, const Team& second);

    using UiBase::Update;
    // Each frame while this screen is current.
    virtual void Update(float dt);
    // The screen's Back.
    virtual void OnBack() {}
    std::int32_t NextHotspot(std::int32_t index, std::int32_t direction) const override;

protected:
    bool HandleCallback(const String& name) override;
    // The screen's own callbacks: true when handled.
    virtual bool HandleScreenCallback(const String& name) = 0;
    // Once the movie has loaded: calls its "init" and finishes the activation. Screens that set up more
    // call "init" themselves and finish likewise.
    virtual void Activate();
    // Takes the hotspot navigation, resets the hotspot and shows the screen.
    void TakeNavigationAndShow();
    // TakeNavigationAndShow, then marks the screen ready.
    void FinishActivation();
    void SetReady(bool ready) { m_ready = ready; }
    void SetGameMode(std::int32_t mode) { m_gameMode = mode; }
    void SetShowMode(bool showMode) { m_showMode = showMode; }
    // Asks the game state to place the pointer on the selected hotspot again.
    void RequestHotspotReset() { m_hotspotResetRequested = true; }
    // A GUI sound at once, played once.
    static void PlayGuiSound(const char* name);
    // The text sheet's text of the id.
    static const Text& MenuText(std::int32_t id);
    void ClearQueuedMethods() { m_queuedMethods.clear(); }
    // Adds the seconds to the active profile's time statistic.
    static void AddSecondsToStatistic(const char* statistic, float seconds);

private:
    // On the loader thread.
    void LoadMovie(void*);
    // Steps 2 and 3 of Update: false while the movie still loads.
    bool AdvanceLoading();
    void FollowPopup();
    void WaitForLoader();

    MenuHost& m_owner;
    MainMenuScreen* m_parent = nullptr;
    std::vector<MainMenuScreen*> m_children;
    std::int32_t m_gameMode = MODE_SHOW;
    bool m_showMode = true;
    AsyncCaller m_loader;
    std::int32_t m_activeTeam = 0;
    bool m_hotspotResetRequested = false;
    bool m_callbacksEnabled = true;
    bool m_ready = true;
    String m_moviePath;
    std::vector<String> m_queuedMethods;
    // A switch onto the screen asks for its movie; cleared when a load starts or ends.
    bool m_loadPending = false;
    bool m_loading = false;
    std::atomic<bool> m_movieLoaded{false};
    MenuScreenId m_id;
};
