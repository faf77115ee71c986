#pragma once

#include "ui/menu/MainMenuScreen.h"

// Screen 1 of the main menu: the choice of the game mode and the ways to the statistics, the options and
// the shop. What the menu tells it: announce the money won on its next activation (back from a show),
// stay hidden until the camera has arrived, show the profile's money afresh; what the game state reads
// while it is current: the shop and downloadable-content requests.
class MainScreen : public MainMenuScreen
{
public:
    static constexpr const char* MOVIE = "[CP]/Gui/menu/MainMenu.swf";

    MainScreen(MainMenu& owner, std::int32_t id) : MainMenuScreen(MOVIE, owner, id) {}

    void SetMoneyPopupPending(bool pending) { m_moneyPopupPending = pending; }
    bool IsMoneyPopupPending() const { return m_moneyPopupPending; }
    void SetHiddenUntilCamera(bool hidden) { m_hiddenUntilCamera = hidden; }
    bool IsHiddenUntilCamera() const { return m_hiddenUntilCamera; }
    void RequestMoneyRefresh() { m_moneyRefreshPending = true; }
    bool IsMoneyRefreshPending() const { return m_moneyRefreshPending; }

    void RequestUnlockables() { m_unlockablesRequested = true; }
    void RequestDlc() { m_dlcRequested = true; }
    bool IsUnlockablesRequested() const { return m_unlockablesRequested; }
    bool IsDlcRequested() const { return m_dlcRequested; }
    void ClearRequests()
    {
        m_unlockablesRequested = false;
        m_dlcRequested = false;
    }

protected:
    bool HandleScreenCallback(const String&) override { return false; }

private:
    bool m_moneyPopupPending = false;
    bool m_hiddenUntilCamera = false;
    bool m_moneyRefreshPending = false;
    bool m_unlockablesRequested = false;
    bool m_dlcRequested = false;
};
