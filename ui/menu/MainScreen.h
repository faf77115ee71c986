#pragma once

#include "ui/menu/MainMenuScreen.h"

// Screen 1 of the main menu, the hub after a profile was chosen: it shows the profile's money and
// announces money won since it last looked, and leads to a show, a team game or practice (through the
// team screen, child 0), the statistics (child 1), the options (child 2), the unlockables shop and the
// downloadable content (requests the game state reads while this screen is current), or back to the
// profiles. A show or team game with a saved game in progress asks first whether to continue it. The
// moderator asks for the number of players on the first mode choice of a menu. The time spent here is
// added to the profile's statistic "totalSecondsSpentMainMenu" whenever the screen is left.
//
// What the menu tells it: announce the money won on its next activation (back from a show), stay hidden
// until the camera has arrived, show the profile's money afresh (after the shop).
class MainScreen : public MainMenuScreen
{
public:
    static constexpr const char* MOVIE = "[CP]/Gui/menu/MainMenu.swf";
    static constexpr const char* TIME_STATISTIC = "totalSecondsSpentMainMenu";
    // The texts of the continue question.
    static constexpr std::int32_t SHOW_HEADLINE_TEXT = 10;
    static constexpr std::int32_t TEAM_HEADLINE_TEXT = 20;
    static constexpr std::int32_t SAVED_GAME_TEXT = 61050;
    static constexpr std::int32_t CONTINUE_QUESTION_TEXT = 61090;
    static constexpr std::int32_t CONTINUE_TEXT = 61060;
    static constexpr std::int32_t NEW_GAME_TEXT = 61070;

    MainScreen(MenuHost& owner, MenuScreenId id) : MainMenuScreen(MOVIE, owner, id) {}

    void SetMoneyPopupPending(bool pending) { m_moneyPopupPending = pending; }
    bool IsMoneyPopupPending() const { return m_moneyPopupPending; }
    void SetHiddenUntilCamera(bool hidden) { m_hiddenUntilCamera = hidden; }
    bool IsHiddenUntilCamera() const { return m_hiddenUntilCamera; }
    // The profile's cash into the movie; the money won is looked at again.
    void RefreshMoney();
    // The cash seen last is remembered across menus of one run; forgetting it makes the next look take
    // the cash as seen.
    static void ForgetLastSeenCash();

    void RequestUnlockables() { m_unlockablesRequested = true; }
    void RequestDlc() { m_dlcRequested = true; }
    bool IsUnlockablesRequested() const { return m_unlockablesRequested; }
    bool IsDlcRequested() const { return m_dlcRequested; }
    void ClearRequests()
    {
        m_unlockablesRequested = false;
        m_dlcRequested = false;
    }
    bool IsCountingTime() const { return m_countingTime; }

    using MainMenuScreen::Update;
    void Update(float dt) override;
    void OnBack() override;

protected:
    void Activate() override;
    bool HandleScreenCallback(const String& name) override;

private:
    // The cash now; money won becomes the gain since the cash seen last.
    std::int32_t UpdateMoneyWon();
    // Show or team game: asks first when the mode's saved game is in progress.
    void CheckContinue(std::int32_t record);
    void ContinueSavedGame();
    void StartNewGame();
    void ForwardToTeams();
    void LeaveForShop(bool downloadableContent);
    void BookTime();

    std::int32_t m_moneyWon = 0;
    bool m_playerNumberPlayed = false;
    bool m_unlockablesRequested = false;
    bool m_dlcRequested = false;
    bool m_countingTime = false;
    float m_secondsOnScreen = 0.0f;
    bool m_moneyPopupPending = false;
    bool m_hiddenUntilCamera = false;
    std::int32_t m_questionRecord = 0;
};
