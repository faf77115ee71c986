/*
 * Fills the movie with the unlock state of every minigame, then waits for its callbacks to open or
 * close the popup or to start a game. Activate borrows the teams and their names from the parent
 * screen, and StartMinigame later registers those teams as players, so a start depends on an
 * earlier activation. The chosen game is handed to the menu as a start request, not started here.
 */
#include "ui/menu/MinigameSelectionScreen.h"

#include "app/gamestates/GameStateStack.h"
#include "ui/base/HotspotManager.h"
#include "ui/game/UiSaveData.h"
#include "ui/menu/CharacterSelectionScreen.h"
#include "ui/menu/MenuHost.h"
#include "ui/menu/MenuStage.h"

namespace
{
constexpr const char* STATES = "mgStates";
constexpr const char* UPDATE_STATES = "updateMinigameStates";
constexpr const char* SELECTED = "selectedMinigame";
constexpr const char* CLOSE_POPUP_WINDOW = "closePopupWindow";
constexpr const char* MINIGAME_SELECTION_SCREEN_CAMERA = "[CP]/Cameras/Intro_Cam_char_sel_03.gr2";

constexpr const char* START = "StartMinigame";
constexpr const char* MINIGAME_SELECTION_SCREEN_OPEN_POPUP = "openPopup";
constexpr const char* MINIGAME_SELECTION_SCREEN_POPUP_OPENED = "openPopupFinished";

constexpr const char* MINIGAME_SELECTION_SCREEN_START_SOUND = "sfx_startgame";
constexpr const char* MINIGAME_SELECTION_SCREEN_POPUP_OPEN_SOUND = "sfx_popupopen";
constexpr const char* MINIGAME_SELECTION_SCREEN_POPUP_CLOSE_SOUND = "sfx_popupclose";
} // namespace

void MinigameSelectionScreen::Activate()
{
    CallMethod(INIT_METHOD);
    const UiSaveData& save = UiSaveData::Current();
    // The array is filled before the movie is told to update its states, so that the update works
    // on the current profile.
    for (std::int32_t minigame = 0; minigame < UiSaveData::MINIGAME_COUNT; ++minigame)
        SetBoolElement(STATES, static_cast<std::uint32_t>(minigame), save.IsMiniGameUnlocked(minigame));
    CallMethod(UPDATE_STATES);
    HotspotManager::GetInstance()->SetActiveElement(this);
    ResetHotspot();
    // The flag holds for one activation: it is tested here and cleared below, so the next ordinary
    // opening plays the camera again.
    if (!m_returningFromGame)
        GetOwner().PlayCamera(MINIGAME_SELECTION_SCREEN_CAMERA, false, false);
    // The cast is unchecked, so the menu must link this screen below a CharacterSelectionScreen.
    // The pointers refer to data this screen does not own and are taken afresh on each activation.
    const auto& characters = *static_cast<const CharacterSelectionScreen*>(GetParent());
    m_firstName = characters.GetTeamName(0);
    m_secondName = characters.GetTeamName(1);
    m_first = characters.GetTeam(0);
    m_second = characters.GetTeam(1);
    m_returningFromGame = false;
    SetReady(true);
}

bool MinigameSelectionScreen::HandleScreenCallback(const String& name)
{
    if (name == START)
        StartMinigame();
    else if (name == MINIGAME_SELECTION_SCREEN_OPEN_POPUP)
    {
        PlayGuiSound(MINIGAME_SELECTION_SCREEN_POPUP_OPEN_SOUND);
        ResetHotspot();
    }
    else if (name == CLOSE_POPUP_METHOD)
    {
        PlayGuiSound(MINIGAME_SELECTION_SCREEN_POPUP_CLOSE_SOUND);
        ResetHotspot();
    }
    else if (name == MINIGAME_SELECTION_SCREEN_POPUP_OPENED)
        ResetHotspot();
    // Names not handled above are reported as handled too.
    return true;
}

void MinigameSelectionScreen::StartMinigame()
{
    GameStateStack::SetControllerPopupCancelAllowed(false);
    PlayGuiSound(MINIGAME_SELECTION_SCREEN_START_SOUND);
    // A movie that cannot answer the index leaves NO_START as the request: a default of 0 would start a
    // game that nobody picked, and the profile refuses a play of index -1 with its log line.
    std::int32_t minigame = MenuHost::NO_START;
    GetInt(SELECTED, minigame);
    MenuHost& menu = GetOwner();
    menu.SetStartRequest(minigame);
    RegisterPlayers(*m_first, *m_second);
    UiSaveData& save = UiSaveData::Current();
    save.SetPlayedCount(minigame, save.GetPlayedCount(minigame) + 1);
}

// With the popup open, back only asks the movie to close it and the screen stays. A second back,
// once the popup is gone, plays the camera and leaves.
void MinigameSelectionScreen::OnBack()
{
    if (IsPopupVisible())
    {
        QueueMethod(CLOSE_POPUP_WINDOW);
        return;
    }
    GetOwner().PlayCamera(MINIGAME_SELECTION_SCREEN_CAMERA, true, false);
    SetVisible(false);
    GoBack();
}
