/*
 * Turns the menu movie's button callbacks into screen changes, shop requests or a saved-game
 * question, and keeps the movie's money display in step with the profile. Activate prepares the
 * movie and starts the clock; HandleScreenCallback then dispatches a button by name, and BookTime
 * stops the clock. Show and team choices pass through CheckContinue, which either goes straight to
 * ForwardToTeams or leaves that to a popup callback. The cash baseline is file-wide state, so it
 * outlives a single screen object.
 */
#include "ui/menu/MainScreen.h"

#include "app/gamestates/GameStateStack.h"
#include "ui/base/HotspotManager.h"
#include "ui/game/UiGameFlow.h"
#include "ui/game/UiSaveData.h"
#include "ui/menu/MenuHost.h"
#include "ui/menu/MenuStage.h"

#include <algorithm>

namespace
{
constexpr const char* MONEY_AVAILABLE = "moneyAvailable";
constexpr const char* MONEY_WON = "moneyWon";
constexpr const char* DLC_ENABLED = "dlcEnabled";
constexpr const char* EXIT_ENABLED = "exitEnabled";
constexpr const char* MAIN_SCREEN_OPEN_POPUP = "openPopup";
constexpr const char* TRAINING = "triggerTrainingMode";
constexpr const char* SHOW = "triggerShowMode";
constexpr const char* TEAM = "triggerTeamMode";
constexpr const char* STATISTICS = "triggerStatistics";
constexpr const char* OPTIONS = "triggerOptions";
constexpr const char* UNLOCKABLES = "triggerUnlockables";
constexpr const char* DLC = "triggerDlc";
constexpr const char* EXIT = "triggerExit";
constexpr const char* PLAYER_NUMBER = "GEN_PLAYERNR_%02d.wav";
constexpr std::int32_t PLAYER_NUMBER_FILES = 10;
constexpr std::int32_t TEAM_CHILD = 0;
constexpr std::int32_t STATISTICS_CHILD = 1;
constexpr std::int32_t OPTIONS_CHILD = 2;

// The cash the main screen saw last in this run.
struct LastSeenCash
{
    bool seen = false;
    std::int32_t cash = 0;
};
LastSeenCash g_lastSeenCash;
} // namespace

void MainScreen::ForgetLastSeenCash()
{
    g_lastSeenCash = LastSeenCash{};
}

// The first look only sets the baseline, so it yields no gain. After that a rise from 500 to 800
// gives 300, while a drop from 800 to 300 is clamped to 0 and makes 300 the new baseline. Each
// call moves the baseline, so a second call with unchanged cash resets the gain to 0.
std::int32_t MainScreen::UpdateMoneyWon()
{
    const std::int32_t cash = UiSaveData::Current().GetAvailableCash();
    if (!g_lastSeenCash.seen)
        g_lastSeenCash = LastSeenCash{true, cash};
    m_moneyWon = std::max(cash - g_lastSeenCash.cash, 0);
    g_lastSeenCash.cash = cash;
    return cash;
}

void MainScreen::RefreshMoney()
{
    SetInt(MONEY_AVAILABLE, UiSaveData::Current().GetAvailableCash());
    QueueMethod(UPDATE_MENU_METHOD);
    // Moves the baseline to the current cash, so a later activation announces only what is gained
    // after this point.
    UpdateMoneyWon();
}

void MainScreen::Activate()
{
    CallMethod(INIT_METHOD);
    ClearRequests();
    MenuHost& menu = GetOwner();
    menu.GetStage().RestoreTamoSelectable();
    const std::int32_t cash = UpdateMoneyWon();
    // The pending flag is cleared even when nothing was won, so one request covers a single
    // activation.
    if (m_moneyPopupPending)
    {
        if (m_moneyWon > 0)
        {
            SetInt(MONEY_WON, m_moneyWon);
            CallMethod(MAIN_SCREEN_OPEN_POPUP);
            m_moneyWon = 0;
        }
        m_moneyPopupPending = false;
    }
    SetInt(MONEY_AVAILABLE, cash);
    SetBool(DLC_ENABLED, false);
    SetBool(EXIT_ENABLED, true);
    CallMethod(UPDATE_MENU_METHOD);
    HotspotManager::GetInstance()->SetActiveElement(this);
    // While hidden, the screen still becomes the active element, counts time and reports ready;
    // only showing it and resetting the hotspot are left out.
    if (!m_hiddenUntilCamera)
    {
        SetVisible(true);
        ResetHotspot();
    }
    m_countingTime = true;
    UiSaveData::Current().ApplySoundSettings();
    menu.GetStage().RefreshTamo();
    SetReady(true);
}

void MainScreen::Update(float dt)
{
    MainMenuScreen::Update(dt);
    if (m_countingTime)
        m_secondsOnScreen += dt;
}

void MainScreen::BookTime()
{
    m_countingTime = false;
    AddSecondsToStatistic(TIME_STATISTIC, m_secondsOnScreen);
    // Zeroing the seconds keeps a second booking from adding the same time twice.
    m_secondsOnScreen = 0.0f;
}

void MainScreen::OnBack()
{
    BookTime();
    GoBack();
}

bool MainScreen::HandleScreenCallback(const String& name)
{
    const bool known = name == TRAINING || name == SHOW || name == TEAM || name == STATISTICS || name == OPTIONS ||
                       name == UNLOCKABLES || name == DLC || name == EXIT;
    // An unknown name plays no sound and leaves the clock running.
    if (!known)
        return true;
    PlayGuiSound(PRESS_SOUND);
    MenuHost& menu = GetOwner();
    UiSaveData& save = UiSaveData::Current();
    if (name == EXIT)
    {
        // OnBack books the time itself, so this branch returns before the booking at the end.
        OnBack();
        return true;
    }
    if (name == TRAINING)
    {
        menu.GetStage().RestoreTamoSelectable();
        SetGameMode(MODE_PRACTICE);
        SetShowMode(true);
        // Practice goes to the team screen directly, without storing the mode in the save data or
        // asking about a saved game.
        if (MainMenuScreen* teams = GetChild(TEAM_CHILD))
            teams->SwitchTo(MODE_PRACTICE, true, this);
    }
    else if (name == SHOW || name == TEAM)
    {
        const bool show = name == SHOW;
        // In a show the host is the opponent.
        if (show)
            menu.GetStage().SetTamoSelectable(false);
        else
            menu.GetStage().RestoreTamoSelectable();
        SetGameMode(show ? MODE_SHOW : MODE_TEAM);
        SetShowMode(show);
        save.SetGameMode(GetGameMode());
        // The mode has to be set before this call: CheckContinue picks its headline by it, and
        // ForwardToTeams passes it on.
        CheckContinue(show ? UiSaveData::SHOW_PROGRESS : UiSaveData::TEAM_PROGRESS);
    }
    else if (name == STATISTICS || name == OPTIONS)
    {
        if (MainMenuScreen* child = GetChild(name == STATISTICS ? STATISTICS_CHILD : OPTIONS_CHILD))
            child->SwitchTo(MODE_SHOW, true, this);
    }
    else
        LeaveForShop(name == DLC);
    BookTime();
    return true;
}

void MainScreen::LeaveForShop(bool downloadableContent)
{
    if (downloadableContent)
    {
        if (!UiSaveData::Current().IsSaveIdle())
            GetOwner().WaitForRunningSave();
        m_dlcRequested = true;
    }
    else
        m_unlockablesRequested = true;
    SetVisible(false);
    SetActive(false);
}

void MainScreen::CheckContinue(std::int32_t record)
{
    if (!UiSaveData::Current().IsGameProgressInUse(record))
    {
        ForwardToTeams();
        return;
    }
    // The popup callbacks take no arguments, so the record is kept here for whichever answer
    // comes.
    m_questionRecord = record;
    Text message = MenuText(SAVED_GAME_TEXT);
    message.Append(u" ");
    message.Append(MenuText(CONTINUE_QUESTION_TEXT).GetWideCString());
    const std::int32_t headline = GetGameMode() == MODE_TEAM ? TEAM_HEADLINE_TEXT : SHOW_HEADLINE_TEXT;
    UiGameFlow::Current().GetGameStateStack()->ShowPopup(
        MenuText(headline), message, MenuText(CONTINUE_TEXT), MenuText(NEW_GAME_TEXT),
        PopupButtonCallback(this, &MainScreen::ContinueSavedGame), PopupButtonCallback(this, &MainScreen::StartNewGame),
        GameStateStack::POPUP_MENU_QUESTION);
}

void MainScreen::ContinueSavedGame()
{
    UiGameFlow::Current().GetGameStateStack()->ClosePopup();
    UiSaveData::Current().SetGameProgressInUse(m_questionRecord, true);
    ForwardToTeams();
}

void MainScreen::StartNewGame()
{
    UiGameFlow::Current().GetGameStateStack()->ClosePopup();
    UiSaveData::Current().SetGameProgressInUse(m_questionRecord, false);
    ForwardToTeams();
}

void MainScreen::ForwardToTeams()
{
    // The flag is a member, so the line is queued once per screen object, drawn from
    // GEN_PLAYERNR_01.wav to GEN_PLAYERNR_10.wav.
    if (!m_playerNumberPlayed)
    {
        GetOwner().QueueNumberedVoiceOver(PLAYER_NUMBER, PLAYER_NUMBER_FILES);
        m_playerNumberPlayed = true;
    }
    if (MainMenuScreen* teams = GetChild(TEAM_CHILD))
        teams->SwitchTo(GetGameMode(), GetShowMode(), this);
}
