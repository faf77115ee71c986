/*
 * Turns the clicks of the movie into two team sizes and hands them on to the name screen. Activate
 * prepares the movie for the current mode; from then on its messages arrive in
 * HandleScreenCallback, which passes each choice to one method. Those methods fill m_sizes before
 * they call OpenNames. m_step holds which choice is open: Activate uses it to resume at team 2,
 * and OnBack to decide between returning to team 1 and leaving the screen.
 */
#include "ui/menu/TeamSelectionScreen.h"

#include "app/gamestates/GameStateStack.h"
#include "foundation/diagnostics/Log.h"
#include "ui/base/HotspotManager.h"
#include "ui/game/UiGameFlow.h"
#include "ui/game/UiSaveData.h"
#include "ui/menu/MenuHost.h"
#include "ui/menu/MenuStage.h"

#include <algorithm>

namespace
{
constexpr const char* TRAINING_MODE = "trainingMode";
constexpr const char* SELECT_TEAM1_STATE = "setSelectTeam1State";
constexpr const char* SELECT_TEAM2_STATE = "setSelectTeam2State";
constexpr const char* TEAM1_SIZE = "numberOfPlayersTeam1";
constexpr const char* TEAM2_SIZE = "numberOfPlayersTeam2";
constexpr const char* SELECT_HUMAN = "selectHuman";
constexpr const char* SELECT_AI = "selectAI";
// These are messages from the movie, while the size names above are variables read from it. The
// two kinds differ only in the case of their first letter, so they are easily confused.
constexpr const char* TEAM1_CHOSEN = "NumberOfPlayersTeam1";
constexpr const char* TEAM2_CHOSEN = "NumberOfPlayersTeam2";
constexpr const char* TEAM_SWITCH_DONE = "finishedTeamSwitch";
constexpr const char* CHOOSE_NAME_SINGLE = "GEN_CHOOSENAMES_%02d.wav";
constexpr const char* CHOOSE_NAME_PLURAL = "GEN_CHOOSENAMEP_%02d.wav";
constexpr std::int32_t CHOOSE_NAME_FILES = 10;
// The hotspot of team 2's choice.
constexpr std::int32_t TEAM2_HOTSPOT = 1;
} // namespace

void TeamSelectionScreen::Activate()
{
    SetActiveTeam(0);
    const bool practice = GetGameMode() == MODE_PRACTICE;
    SetBool(TRAINING_MODE, practice);
    if (practice)
    {
        // Set before the STEP_TEAM2 test below, so a step left over from a team game cannot send
        // practice into the second team's choice.
        m_step = STEP_PRACTICE;
        GetOwner().GetStage().RestoreTamoSelectable();
        SetShowMode(true);
    }
    CallMethod(INIT_METHOD);
    if (m_step == STEP_TEAM2)
    {
        // Back from the name screen of a team game: team 2 chooses again.
        RequireControllers(2);
        SetActiveTeam(1);
        CallMethod(SELECT_TEAM2_STATE);
        GetOwner().GetStage().RestoreTamoSelectable();
    }
    FinishActivation();
}

bool TeamSelectionScreen::HandleScreenCallback(const String& name)
{
    if (name == SELECT_HUMAN)
        ChoosePractice(true);
    else if (name == SELECT_AI)
        ChoosePractice(false);
    else if (name == TEAM1_CHOSEN)
        ChooseFirstTeam();
    else if (name == TEAM2_CHOSEN)
        ChooseSecondTeam();
    else if (name == TEAM_SWITCH_DONE)
        ResetHotspot();
    // Unknown names also count as handled.
    return true;
}

// Both choices give the first side one player; the second gets 1 for a human and 0 for the
// computer. Show mode must be set before OpenNames, which passes it on to the name screen.
void TeamSelectionScreen::ChoosePractice(bool secondIsHuman)
{
    PlayGuiSound(PRESS_SOUND);
    m_sizes = {1, secondIsHuman ? 1u : 0u};
    SetShowMode(!secondIsHuman);
    if (!secondIsHuman)
    {
        // The computer plays as the host.
        GetOwner().GetStage().SetTamoSelectable(false);
        QueueChooseNames(true);
        OpenNames();
        return;
    }
    OpenNames();
    RequireControllers(2);
    RequestHotspotReset();
    SetActiveTeam(0);
}

// Outside a show this only moves on to team 2, and the name screen waits for ChooseSecondTeam. In
// a show it finishes the choice: with 3 players the sizes become {3, 0} and the names open at
// once.
void TeamSelectionScreen::ChooseFirstTeam()
{
    PlayGuiSound(PRESS_SOUND);
    m_sizes[0] = ReadSize(TEAM1_SIZE);
    UiSaveData& save = UiSaveData::Current();
    if (GetGameMode() != MODE_SHOW)
    {
        HotspotManager::GetInstance()->SetActiveElement(this);
        HotspotManager::GetInstance()->SetSelectedIndex(TEAM2_HOTSPOT);
        m_step = STEP_TEAM2;
        RequireControllers(2);
        RequestHotspotReset();
        SetActiveTeam(1);
        save.SetSizeOfTeam1(m_sizes[0]);
        return;
    }
    // The host plays the other side.
    m_sizes[1] = 0;
    GetOwner().GetStage().SetTamoSelectable(false);
    QueueChooseNames(true);
    OpenNames();
    save.SetSizeOfTeam1(m_sizes[0]);
    save.SetSizeOfTeam2(m_sizes[1]);
}

void TeamSelectionScreen::ChooseSecondTeam()
{
    m_sizes[1] = ReadSize(TEAM2_SIZE);
    // Passing false picks the plural request even when each team has one player, since two people
    // are then to be named.
    QueueChooseNames(false);
    OpenNames();
    UiSaveData::Current().SetSizeOfTeam2(m_sizes[1]);
}

void TeamSelectionScreen::OpenNames()
{
    if (MainMenuScreen* names = GetChild(0))
        names->SwitchTo(GetGameMode(), GetShowMode(), this);
}

// With single set and a first team of 1 the single form is queued; a first team of 2 gets the
// plural form despite the flag. m_sizes[0] must therefore be up to date before the call.
void TeamSelectionScreen::QueueChooseNames(bool single)
{
    const bool onePlayer = single && m_sizes[0] == 1;
    GetOwner().QueueNumberedVoiceOver(onePlayer ? CHOOSE_NAME_SINGLE : CHOOSE_NAME_PLURAL, CHOOSE_NAME_FILES);
}

// The size starts at 0, which is what remains if GetUInt writes nothing. A movie value of 6 is
// logged and cut to 4; 0 to 4 pass unchanged.
std::uint32_t TeamSelectionScreen::ReadSize(const char* name) const
{
    std::uint32_t size = 0;
    GetUInt(name, size);
    if (size > MAXIMUM_TEAM_SIZE)
    {
        Log("TeamSelectionScreen: %s %u is more than a team can have; using %u", name, size, MAXIMUM_TEAM_SIZE);
        size = MAXIMUM_TEAM_SIZE;
    }
    return size;
}

// From team 2's choice this returns to team 1 within the same screen; from the other steps it
// leaves. Either way one controller is enough again.
void TeamSelectionScreen::OnBack()
{
    RequireControllers(1);
    if (m_step != STEP_TEAM2)
    {
        GoBack();
        return;
    }
    m_step = STEP_TEAM1;
    QueueMethod(SELECT_TEAM1_STATE);
    RequestHotspotReset();
    SetActiveTeam(0);
    SetActive(true);
}

void TeamSelectionScreen::RequireControllers(std::int32_t count)
{
    GameStateStack* stack = UiGameFlow::Current().GetGameStateStack();
    stack->GetControllerConfig().SetRequiredControllerCount(count);
    if (count == 2)
        stack->SetSecondControllerRequired(true);
}
