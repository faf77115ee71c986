/*
 * Lets the members of both teams choose a character and an outfit one after another. Members are
 * addressed by a position that runs through the first team and then the second, and
 * m_currentMember is the one choosing. Clicks on the stage and messages from the movie change that
 * member; Confirm moves on by one and starts a delay, after which OnConfirmDelayEnd shows the next
 * member or leaves the screen. A changed outfit is built on a loader thread while Update steps
 * through the outfit states, and until that is done confirming does nothing.
 */
#include "ui/menu/CharacterSelectionScreen.h"

#include "app/gamestates/GameStateStack.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/diagnostics/Log.h"
#include "render/shaders/ShaderMaterialBindingRegistry.h"
#include "ui/base/HotspotManager.h"
#include "ui/flash/FlashFile.h"
#include "ui/game/UiCharacter.h"
#include "ui/game/UiGameWorld.h"
#include "ui/game/UiSaveData.h"
#include "ui/game/UiScene.h"
#include "ui/menu/MenuHost.h"
#include "ui/menu/MenuStage.h"
#include "ui/menu/MenuVoiceOvers.h"
#include "ui/menu/NameSelectionScreen.h"

#include <array>
#include <cstdlib>

namespace
{
constexpr const char* TEAM_MODE = "isTeamMode";
constexpr const char* TEAM_NAME_FORMAT = "teamName%d";
constexpr const char* TEAM_NAME = "teamName";
constexpr const char* PLAYER_NAME = "playerName";
constexpr const char* ACTIVE_TEAM = "activeTeam";
constexpr const char* CONFIRM_STATE = "confirmState";
constexpr const char* OUTFITS = "outfits";
constexpr const char* ACTIVE_OUTFIT = "activeOutfit";
constexpr const char* TEAM_PICTURES = "team%d";

constexpr const char* CONFIRM = "triggerCharacterConfirm";
constexpr const char* ACTIVE_OUTFIT_CHANGED = "triggerActiveOutfit";
constexpr const char* CONFIRM_HOST = "confirmTamo";
// Used in both directions: queued as a method on the movie, and received from it as the message
// that the popup opens.
constexpr const char* OPEN_POPUP = "openPopup";
constexpr const char* POPUP_OPENED = "openPopupFinished";
constexpr const char* ENABLE_HOST = "enableTamo";
constexpr const char* DISABLE_HOST = "disableTamo";

constexpr const char* CAMERA = "[CP]/Cameras/Intro_Cam_char_sel_01.gr2";
constexpr const char* SELECTED_TRANSITION = "selectIdle_to_selected";
constexpr const char* WHO_CHOOSES = "GEN_PLAYERWHO_%02d.wav";
constexpr std::int32_t WHO_CHOOSES_COUNT = 22;
constexpr const char* CHOSEN = "GEN_CHARCHOS_%02d.wav";
constexpr std::int32_t CHOSEN_COUNT = 15;
constexpr const char* CHARACTER_VOICE = "%s/PLAYER_SELECTED_%02d.wav";
constexpr std::int32_t CHARACTER_VOICE_COUNT = 15;

constexpr const char* CHARACTER_SOUND = "sfx_presscharacter";
constexpr const char* POPUP_OPEN_SOUND = "sfx_popupopen";
constexpr const char* POPUP_CLOSE_SOUND = "sfx_popupclose";
constexpr const char* CONFIRM_SOUND = "sfx_confirm";
constexpr const char* START_SOUND = "sfx_startgame";

constexpr std::int32_t HOST_HOTSPOT = 1;
// The slot members take instead of the host's.
constexpr std::int32_t FIRST_PLAYER_SLOT = 1;
constexpr std::int32_t NO_PICTURE = -1;
// The movie's picture order of the character slots 0 to 5.
constexpr std::array<std::int32_t, 6> PICTURE_ORDER = {0, 1, 5, 2, 4, 3};

const String& ProceedEvent()
{
    // The string lives until the program ends, so Confirm can keep a pointer to it while it picks
    // the event.
    static const String event("CHARACTER_SELECTION_PROCEED_SCREEN");
    return event;
}
const String& StartGameEvent()
{
    static const String event("CHARACTER_SELECTION_START_GAME");
    return event;
}
const String& MinigameSelectionEvent()
{
    static const String event("EVENT_START_MG_SELECTION");
    return event;
}

std::int32_t PictureOf(const TeamMember& member)
{
    // Checked before the table is read, as a slot outside 0 to 5 has no entry.
    if (member.slot < 0 || member.slot >= static_cast<std::int32_t>(PICTURE_ORDER.size()))
        return NO_PICTURE;
    // The pictures lie in groups of one character's outfits: with three outfits, slot 2 with
    // outfit 1 is 5 * 3 + 1 = 16.
    return PICTURE_ORDER[static_cast<std::size_t>(member.slot)] * CharacterSelectionScreen::OUTFIT_COUNT + member.outfit;
}
} // namespace

CharacterSelectionScreen::CharacterSelectionScreen(MenuHost& owner, MenuScreenId id)
    : MainMenuScreen(MOVIE, owner, id)
{
    // Both timers hand their callback the string given at the start: the event to carry out here,
    // the slot number for the voice.
    m_confirmTimer.SetCallback(Timer::Callback(this, &CharacterSelectionScreen::OnConfirmDelayEnd));
    m_characterVoiceTimer.SetCallback(Timer::Callback(this, &CharacterSelectionScreen::OnCharacterVoice));
}

CharacterSelectionScreen::~CharacterSelectionScreen()
{
    // A running build works on this object's members, so the loader is stopped before they are
    // destroyed.
    m_outfitLoader.Stop();
}

std::int32_t CharacterSelectionScreen::TotalMembers() const
{
    // A team that has not been handed over, or was dropped by Reset, counts as empty.
    const auto size = [](const Team* team) { return team != nullptr ? static_cast<std::int32_t>(team->size()) : 0; };
    return size(m_first) + size(m_second);
}

std::int32_t CharacterSelectionScreen::TeamOf(std::int32_t position) const
{
    // With two members in each team, positions 0 and 1 belong to team 0, and 2 and 3 to team 1. A
    // position past the end also gives 1; MemberAt rejects it.
    const std::int32_t firstSize = m_first != nullptr ? static_cast<std::int32_t>(m_first->size()) : 0;
    return position < firstSize ? 0 : 1;
}

std::int32_t CharacterSelectionScreen::IndexInTeam(std::int32_t position) const
{
    // Takes the first team's size off for the second team: with two in the first, position 3 is
    // index 1.
    return TeamOf(position) == 0 ? position : position - static_cast<std::int32_t>(m_first != nullptr ? m_first->size() : 0);
}

TeamMember* CharacterSelectionScreen::MemberAt(std::int32_t position) const
{
    const Team* team = GetTeam(TeamOf(position));
    const std::int32_t index = IndexInTeam(position);
    // The index is checked against the team's own size, and a negative position, which TeamOf puts
    // into team 0, is rejected before the cast to an unsigned index.
    if (team == nullptr || position < 0 || index >= static_cast<std::int32_t>(team->size()))
        return nullptr;
    return (*team)[static_cast<std::size_t>(index)];
}

bool CharacterSelectionScreen::IsTeamGame() const
{
    return GetGameMode() == MODE_TEAM;
}

bool CharacterSelectionScreen::ShowsTeams() const
{
    // Follows the show mode, while IsTeamGame follows the game mode; the two are asked separately
    // and need not agree.
    return !GetShowMode();
}

bool CharacterSelectionScreen::IsPractice() const
{
    return GetGameMode() == MODE_PRACTICE;
}

// Entered in two ways. With confirmed members the last choice is taken back and the screen goes on
// from there; without any, the teams are fetched from the parent screen, the stored choices are
// read and the first member begins.
void CharacterSelectionScreen::Activate()
{
    MenuHost& menu = GetOwner();
    SetBool(SHOW_MODE_VARIABLE, !IsTeamGame());
    CallMethod(INIT_METHOD);
    m_popupOpen = false;
    SetBool(TEAM_MODE, ShowsTeams());
    if (m_currentMember > 0)
    {
        // Back from the minigame screen, or again after a practice game: the last member chooses again.
        --m_currentMember;
        if (ShowsTeams())
        {
            WriteTeamNames();
            SetAllTeamPictures();
            ClearTeamPicture(m_currentMember);
        }
        // Before ShowCurrentMember, which reads the member's name and slot and whether the host
        // can be chosen.
        UndoHostChoice(m_currentMember);
        ShowCurrentMember();
        CallMethod(UPDATE_MENU_METHOD);
        SetVisible(false);
    }
    else
    {
        menu.PlayCamera(CAMERA, false, false);
        // The teams must be there before the loop below, since TotalMembers is 0 without them and
        // no stored choice would be read.
        if (auto* names = static_cast<NameSelectionScreen*>(GetParent()))
            names->HandTeamsTo(*this);
        m_currentMember = 0;
        UiSaveData& save = UiSaveData::Current();
        // Practice neither reads nor writes stored choices. Outside a team game only the first
        // team has them, the same rule StoreChoices follows.
        if (!IsPractice())
            for (std::int32_t position = 0; position < TotalMembers(); ++position)
                if (TeamMember* member = MemberAt(position); TeamOf(position) == 0 || IsTeamGame())
                {
                    member->slot = save.GetCharacterIndex(GetGameMode(), TeamOf(position), IndexInTeam(position));
                    member->outfit = save.GetOutfitIndex(GetGameMode(), TeamOf(position), IndexInTeam(position));
                }
        if (ShowsTeams())
            WriteTeamNames();
        if (menu.GetStage().IsTamoSelectable())
            QueueMethod(ENABLE_HOST);
        ShowCurrentMember();
        CallMethod(UPDATE_MENU_METHOD);
    }
    ResetHotspot();
    m_countingTime = true;
    SetReady(true);
}

void CharacterSelectionScreen::WriteTeamNames()
{
    // A team goes by the name of its first member, which is why ChooseHost and UndoHostChoice
    // rename the team only for index 0. Team 0 is written to "teamName1".
    for (std::int32_t team = 0; team < NameSelectionScreen::TEAM_COUNT; ++team)
        if (const Team* members = GetTeam(team); members != nullptr && !members->empty())
            SetWideString(String::Format(TEAM_NAME_FORMAT, team + 1), members->front()->name);
}

void CharacterSelectionScreen::ShowCurrentMember()
{
    const TeamMember* member = MemberAt(m_currentMember);
    if (member == nullptr)
        return;
    const std::int32_t team = TeamOf(m_currentMember);
    HotspotManager::GetInstance()->SetActiveElement(this);
    // Works once: DisplayMember below clears it, so a member's turn begins without the character
    // speaking, while a later click makes it speak.
    m_suppressCharacterVoice = true;
    RequestHotspotReset();
    SetActiveTeam(team);
    if (IsTeamGame())
        if (const Text* teamName = GetTeamName(team))
            SetWideString(TEAM_NAME, *teamName);
    SetWideString(PLAYER_NAME, member->name);
    DisplayMember(m_currentMember, true);
    if (ShowsTeams())
        SetInt(ACTIVE_TEAM, team);
    MenuHost& menu = GetOwner();
    // Once a member has taken the host, the host's hotspot is switched off for the members who
    // follow.
    if (!menu.GetStage().IsTamoSelectable())
        SetHotspotEnabled(HOST_HOTSPOT, false);
    QueueMethod(UPDATE_MENU_METHOD);
    ResetHotspot();
    // The question is asked for the first member shown only; Reset leaves the flag as it is.
    if (!m_whoChoosesPlayed)
    {
        menu.QueueNumberedVoiceOver(WHO_CHOOSES, WHO_CHOOSES_COUNT);
        m_whoChoosesPlayed = true;
    }
}

void CharacterSelectionScreen::DisplayMember(std::int32_t position, bool outfitTrigger)
{
    TeamMember* member = MemberAt(position);
    // While an outfit is being built the display stays on the slot the build is for.
    if (m_outfitState != OUTFIT_IDLE || member == nullptr)
        return;
    MenuHost& menu = GetOwner();
    // Without the host the member plays the character shown in its place. The member itself takes that slot,
    // not only the display: confirming a member whose slot is still the host's opens the host's popup, so a
    // player could play the locked host, and the profile and the team picture would keep the host as well.
    if (member->slot == MenuStage::TAMO_SLOT && !UiSaveData::Current().IsTamoUnlocked())
        member->slot = FIRST_PLAYER_SLOT;
    const std::int32_t slot = member->slot;
    menu.GetStage().SelectCharacter(slot);
    SetBool(CONFIRM_STATE, true);
    WriteAvailableOutfits(slot);
    if (m_suppressCharacterVoice)
        m_suppressCharacterVoice = false;
    else
    {
        // Starting again drops the voice still waiting, so quick clicks through several characters
        // let only the last one speak.
        m_characterVoiceTimer.Stop();
        m_characterVoiceTimer.Start(CHARACTER_VOICE_DELAY, String::Format("%d", slot));
    }
    // The first available outfit from the member's on. Unlock data that offers none of the three would
    // keep the search going for ever and hang the menu: the first outfit is taken then.
    const UiSaveData& save = UiSaveData::Current();
    const String id = menu.GetStage().GetCharacterId(slot);
    std::int32_t outfit = member->outfit;
    std::int32_t step = 0;
    // The search wraps round: from outfit 2 with only outfit 1 unlocked it tries 2, 0 and 1 and
    // stops after two steps. Three steps mean that nothing was found.
    while (step < OUTFIT_COUNT && !save.IsTextureVariationUnlocked(id, outfit))
    {
        outfit = (outfit + 1) % OUTFIT_COUNT;
        ++step;
    }
    if (step == OUTFIT_COUNT)
        outfit = 0;
    SetInt(ACTIVE_OUTFIT, outfit);
    // OnActiveOutfit reads the outfit back from the movie and compares it for m_shownSlot, so both
    // must have been written by now.
    if (outfitTrigger)
        OnActiveOutfit();
    QueueMethod(UPDATE_MENU_METHOD);
}

void CharacterSelectionScreen::WriteAvailableOutfits(std::int32_t slot)
{
    for (std::int32_t outfit = 0; outfit < OUTFIT_COUNT; ++outfit)
        SetBoolElement(OUTFITS, static_cast<std::uint32_t>(outfit), false);
    // This makes the slot the shown one, which hovering, confirming and the outfit build go by.
    m_shownSlot = slot;
    const UiSaveData& save = UiSaveData::Current();
    const String id = GetOwner().GetStage().GetCharacterId(slot);
    for (std::int32_t outfit = 0; outfit < OUTFIT_COUNT; ++outfit)
        SetBoolElement(OUTFITS, static_cast<std::uint32_t>(outfit), save.IsTextureVariationUnlocked(id, outfit));
}

void CharacterSelectionScreen::OnActiveOutfit()
{
    if (m_suppressButtonSound)
        m_suppressButtonSound = false;
    else
        PlayGuiSound(PRESS_SOUND);
    std::int32_t outfit = 0;
    GetInt(ACTIVE_OUTFIT, outfit);
    // The stage's character already wears this outfit, so there is nothing to build and the screen
    // stays ready.
    if (outfit == GetOwner().GetStage().GetVariation(m_shownSlot))
        return;
    SetReady(false);
    // Only marks the build as wanted; the next UpdateOutfit starts it. The outfit buttons are
    // switched off until WriteAvailableOutfits sets them again at the end of the build.
    m_outfitState = OUTFIT_START;
    for (std::int32_t index = 0; index < OUTFIT_COUNT; ++index)
        SetBoolElement(OUTFITS, static_cast<std::uint32_t>(index), false);
    QueueMethod(UPDATE_MENU_METHOD);
}

void CharacterSelectionScreen::OnCharacterVoice(const String& slotName)
{
    MenuHost& menu = GetOwner();
    // Reverses the "%d" with which DisplayMember put the slot into the timer's string.
    const std::int32_t slot = std::atoi(slotName.GetCString());
    const std::int32_t number = 1 + menu.GetRandomGenerator().GetIndex(CHARACTER_VOICE_COUNT);
    // The character's id is the folder and the number has two digits: 7 gives
    // "PLAYER_SELECTED_07.wav" in it.
    const String file = String::Format(CHARACTER_VOICE, menu.GetStage().GetCharacterId(slot).GetCString(), number);
    menu.QueueVoiceOver(String(MenuVoiceOvers::FOLDER) + file, true, menu.GetStage().GetCharacter(slot));
}

void CharacterSelectionScreen::HoverCharacterAt(float x, float y)
{
    if (m_popupOpen)
        return;
    MenuHost& menu = GetOwner();
    const std::int32_t slot = menu.GetStage().PickCharacter(x, y);
    // The character already shown gets no hover light, just like a point where there is no
    // character.
    if (slot != MenuStage::NO_SLOT && slot != m_shownSlot)
        menu.GetStage().HoverCharacter(slot);
    else
        menu.GetStage().SetHoverLightVisible(false);
}

void CharacterSelectionScreen::ClickCharacter(float x, float y)
{
    if (m_popupOpen)
        return;
    MenuHost& menu = GetOwner();
    const std::int32_t slot = menu.GetStage().PickCharacter(x, y);
    TeamMember* member = MemberAt(m_currentMember);
    if (slot == MenuStage::NO_SLOT || member == nullptr)
        return;
    if (!m_suppressButtonSound)
        PlayGuiSound(CHARACTER_SOUND);
    member->slot = slot;
    // The member takes the outfit the character wears on the stage, so if that one is unlocked the
    // click needs no rebuild.
    member->outfit = menu.GetStage().GetVariation(slot);
    if (!IsPractice())
        StoreChoice(m_currentMember);
    DisplayMember(m_currentMember, true);
}

// Acts on the movie's messages. The host takes a longer way than the others: confirming only asks
// the movie for the popup, and the choice is made when the popup's own confirmation arrives. Only
// the confirm and outfit messages return true; the popup's messages are acted on and still return
// false.
bool CharacterSelectionScreen::HandleScreenCallback(const String& name)
{
    if (name == CONFIRM)
    {
        const TeamMember* member = MemberAt(m_currentMember);
        // A confirm during an outfit build is swallowed, as the member's outfit is only recorded
        // when the build ends.
        if (m_outfitState != OUTFIT_IDLE || member == nullptr)
            return true;
        if (member->slot == MenuStage::TAMO_SLOT)
            QueueMethod(OPEN_POPUP);
        else
            Confirm();
        BookTimeSpent();
        return true;
    }
    if (name == ACTIVE_OUTFIT_CHANGED)
    {
        OnActiveOutfit();
        return true;
    }
    if (name == CONFIRM_HOST)
    {
        // Before Confirm, which moves m_currentMember on to the next member.
        ChooseHost();
        Confirm();
    }
    else if (name == OPEN_POPUP)
    {
        PlayGuiSound(POPUP_OPEN_SOUND);
        ResetHotspot();
        m_popupOpen = true;
    }
    else if (name == CLOSE_POPUP_METHOD)
    {
        PlayGuiSound(POPUP_CLOSE_SOUND);
        ResetHotspot();
        m_popupOpen = false;
    }
    else if (name == POPUP_OPENED)
        ResetHotspot();
    return false;
}

void CharacterSelectionScreen::Confirm()
{
    MenuHost& menu = GetOwner();
    // Input stays off through the delay; OnConfirmDelayEnd turns it on again.
    menu.SetInteractive(false);
    SetVisible(false);
    CallFunction(UPDATE_MENU_CALLBACK);
    if (UiCharacter* character = menu.GetStage().GetCharacter(m_shownSlot))
        character->ForceStateChange(SELECTED_TRANSITION);
    menu.QueueNumberedVoiceOver(CHOSEN, CHOSEN_COUNT);
    if (ShowsTeams())
    {
        // Needs the position of the member who just confirmed, so it comes before the increment.
        SetTeamPicture(m_currentMember);
        CallMethod(UPDATE_MENU_METHOD);
    }
    ++m_currentMember;
    if (!IsPractice())
        StoreChoices();
    const String* event = &ProceedEvent();
    // With two members, the first confirm makes m_currentMember 1 and goes on to the next; the
    // second makes it 2, which ends the selection.
    if (m_currentMember < TotalMembers())
        PlayGuiSound(CONFIRM_SOUND);
    else
    {
        menu.SetWaitingForVoiceOver(true);
        if (IsPractice())
        {
            PlayGuiSound(CONFIRM_SOUND);
            event = &MinigameSelectionEvent();
        }
        else
        {
            UiSaveData& save = UiSaveData::Current();
            save.SetInUseWithoutShowTeamMode(false);
            save.RequestSave();
            GameStateStack::SetControllerPopupCancelAllowed(false);
            PlayGuiSound(START_SOUND);
            event = &StartGameEvent();
        }
        SetReady(false);
        // The screen is about to be left, so methods still waiting for the movie are dropped.
        ClearQueuedMethods();
    }
    m_confirmTimer.Stop();
    m_confirmTimer.Start(CONFIRM_DELAY, *event);
}

void CharacterSelectionScreen::OnConfirmDelayEnd(const String& event)
{
    MenuHost& menu = GetOwner();
    menu.SetInteractive(true);
    SetVisible(true);
    // Confirm has already moved on, so the member who chose is one position back. If that member
    // took the host, nobody after them can.
    if (const TeamMember* previous = MemberAt(m_currentMember - 1); previous != nullptr && previous->slot == MenuStage::TAMO_SLOT)
        menu.GetStage().SetTamoSelectable(false);
    if (event == StartGameEvent())
    {
        menu.SetStartRequest(0);
        // The players are registered only now, when all names, slots and outfits are final.
        if (m_first != nullptr && m_second != nullptr)
            RegisterPlayers(*m_first, *m_second);
    }
    else if (event == MinigameSelectionEvent())
    {
        if (MainMenuScreen* minigames = GetChild(0))
            minigames->SwitchTo(GetGameMode(), GetShowMode(), this);
    }
    else if (event == ProceedEvent())
        ShowCurrentMember();
}

// Gives the member the host's name and moves later members off the host's slot. One saved name is
// enough, because the host becomes unselectable once the confirm delay has ended.
void CharacterSelectionScreen::ChooseHost()
{
    TeamMember* member = MemberAt(m_currentMember);
    if (member == nullptr || member->slot != MenuStage::TAMO_SLOT)
        return;
    QueueMethod(DISABLE_HOST);
    m_savedPlayerName = member->name;
    member->name = Text(HOST_FIRST_NAME);
    if (IndexInTeam(m_currentMember) == 0)
        RenameTeam(TeamOf(m_currentMember), member->name);
    // The member keeps the host's slot; only those behind are moved.
    MoveFollowers(m_currentMember, FIRST_PLAYER_SLOT, false);
}

// Does nothing for a member who did not take the host, so going back can call it for each member.
void CharacterSelectionScreen::UndoHostChoice(std::int32_t position)
{
    TeamMember* member = MemberAt(position);
    if (member == nullptr || member->slot != MenuStage::TAMO_SLOT)
        return;
    GetOwner().GetStage().SetTamoSelectable(true);
    // Reset undoes choices also when this movie is not loaded: the menu returns to its main screen from
    // the minigame screen, after this screen's movie was closed, or while it still loads. Queued then, the
    // method would wait for the next visit's movie and run on it before its "init"; that visit's Activate
    // queues "enableTamo" itself, the host being selectable again.
    if (IsMovieLoaded())
        QueueMethod(ENABLE_HOST);
    if (!m_savedPlayerName.IsEmpty())
    {
        member->name = m_savedPlayerName;
        if (IndexInTeam(position) == 0)
            RenameTeam(TeamOf(position), member->name);
        // Cleared once used, so a later undo cannot give this name to another member.
        m_savedPlayerName = Text();
    }
    MoveFollowers(position, MenuStage::TAMO_SLOT, true);
}

void CharacterSelectionScreen::RenameTeam(std::int32_t team, const Text& name)
{
    if (Text* teamName = GetTeamName(team))
        *teamName = name;
    // Without a loaded movie (a Reset after the screen was left, see UndoHostChoice) there is nothing to
    // write into, and a movie still loading belongs to the loader thread; the next Activate writes the
    // teams' names into the movie.
    if (IsMovieLoaded())
        SetWideString(String::Format(TEAM_NAME_FORMAT, team + 1), name);
}

void CharacterSelectionScreen::MoveFollowers(std::int32_t position, std::int32_t slot, bool includingMember)
{
    const std::int32_t team = TeamOf(position);
    // A choice in the first team reaches everyone after it, one in the second only the rest of
    // that team. With two in each team, position 0 changes positions 1 to 3, and position 2
    // changes only position 3.
    for (std::int32_t other = position + (includingMember ? 0 : 1); other < TotalMembers(); ++other)
        if (TeamMember* member = MemberAt(other); TeamOf(other) == team || team == 0)
            member->slot = slot;
}

void CharacterSelectionScreen::StoreChoices() const
{
    // Stores all members again, not only the last, since a host choice also changes the slots of
    // those who follow.
    for (std::int32_t position = 0; position < TotalMembers(); ++position)
        if (TeamOf(position) == 0 || IsTeamGame())
            StoreChoice(position);
}

void CharacterSelectionScreen::StoreChoice(std::int32_t position) const
{
    const TeamMember* member = MemberAt(position);
    if (member == nullptr)
        return;
    UiSaveData& save = UiSaveData::Current();
    save.SetCharacterIndex(member->slot, GetGameMode(), TeamOf(position), IndexInTeam(position));
    save.SetOutfitIndex(member->outfit, GetGameMode(), TeamOf(position), IndexInTeam(position));
}

void CharacterSelectionScreen::SetTeamPicture(std::int32_t position)
{
    if (const TeamMember* member = MemberAt(position))
        WritePicture(position, PictureOf(*member));
    CallMethod(UPDATE_MENU_METHOD);
}

void CharacterSelectionScreen::SetAllTeamPictures()
{
    // Each position below TotalMembers has a member, so the result of MemberAt is used without a
    // check.
    for (std::int32_t position = 0; position < TotalMembers(); ++position)
        WritePicture(position, PictureOf(*MemberAt(position)));
    CallMethod(UPDATE_MENU_METHOD);
}

void CharacterSelectionScreen::ClearTeamPicture(std::int32_t position)
{
    WritePicture(position, NO_PICTURE);
    CallMethod(UPDATE_MENU_METHOD);
}

void CharacterSelectionScreen::WritePicture(std::int32_t position, std::int32_t picture)
{
    // Positions become a list per team: with two in each team, position 3 is element 1 of "team2".
    SetIntElement(String::Format(TEAM_PICTURES, TeamOf(position) + 1), static_cast<std::uint32_t>(IndexInTeam(position)),
                  picture);
}

// Goes back by one level for each call: first it closes an open popup, then it returns to the
// previous member, and only from the first member does it leave the screen.
void CharacterSelectionScreen::OnBack()
{
    if (m_popupOpen)
    {
        QueueMethod(CLOSE_POPUP_METHOD);
        m_popupOpen = false;
        return;
    }
    if (m_currentMember > 0)
    {
        --m_currentMember;
        if (ShowsTeams())
            ClearTeamPicture(m_currentMember);
        // The name, the slots and the selectable host are restored first, as ShowCurrentMember
        // displays them.
        UndoHostChoice(m_currentMember);
        ShowCurrentMember();
        return;
    }
    GetOwner().PlayCamera(CAMERA, true, false);
    GoBack();
    BookTimeSpent();
}

void CharacterSelectionScreen::BookTimeSpent()
{
    m_countingTime = false;
    AddSecondsToStatistic(TIME_STATISTIC, m_secondsOnScreen);
    // Set to 0 after booking, so the same seconds are not added to the statistic twice.
    m_secondsOnScreen = 0.0f;
}

void CharacterSelectionScreen::Update(float dt)
{
    MainMenuScreen::Update(dt);
    // The timers run from here, so the delayed events and voices happen inside Update, before the
    // outfit state is looked at.
    m_confirmTimer.Update(dt);
    m_characterVoiceTimer.Update(dt);
    UpdateOutfit();
    if (m_countingTime)
        m_secondsOnScreen += dt;
}

// Takes at most one step per call, so a rebuild spreads over at least four updates: start, wait
// for the loader, put the new character in place, show it.
void CharacterSelectionScreen::UpdateOutfit()
{
    switch (m_outfitState)
    {
    case OUTFIT_START:
        StartOutfitBuild();
        m_outfitState = OUTFIT_LOADING;
        break;
    case OUTFIT_LOADING:
        // Also true when the job could not be started, so a failed start passes on to the next
        // states instead of waiting.
        if (m_outfitLoader.IsIdle())
            m_outfitState = OUTFIT_LOADED;
        break;
    case OUTFIT_LOADED:
        FinishOutfitBuild();
        m_outfitState = OUTFIT_FINISHING;
        break;
    case OUTFIT_FINISHING:
        // Shows the new character, or the old one hidden by StartOutfitBuild if no new one was
        // built.
        if (UiCharacter* character = GetOwner().GetStage().GetCharacter(m_shownSlot))
            character->SetVisible(true);
        GetOwner().GetStage().SetRedressedSlot(MenuStage::NO_SLOT);
        FlashFile::SetInputEnabled(true);
        SetReady(true);
        m_outfitState = OUTFIT_IDLE;
        break;
    default:
        break;
    }
}

void CharacterSelectionScreen::StartOutfitBuild()
{
    MenuHost& menu = GetOwner();
    // Input comes back in the OUTFIT_FINISHING state, so each path through the states has to reach
    // it.
    FlashFile::SetInputEnabled(false);
    SetReady(false);
    if (UiCharacter* character = menu.GetStage().GetCharacter(m_shownSlot))
        character->SetVisible(false);
    menu.GetStage().SetRedressedSlot(m_shownSlot);
    UiScene::Current().UpdateRenderQueues();
    PurgeAllShaderMaterialBindings();
    // The movie's choice is taken here, on the main thread; the loader only builds a new character. The
    // old one is not unloaded meanwhile: the main thread may still hold it (a voice-over it speaks, the
    // picking of the stage), so it is replaced whole once the new one is complete.
    std::int32_t outfit = 0;
    GetInt(ACTIVE_OUTFIT, outfit);
    // Slot, id and outfit are fixed here; the loader thread reads these copies and not the movie
    // or m_shownSlot.
    m_buildSlot = m_shownSlot;
    m_buildId = menu.GetStage().GetCharacterId(m_shownSlot);
    m_buildOutfit = outfit;
    // Emptied before the job starts, so FinishOutfitBuild finds null when nothing was built and
    // not an earlier result.
    m_built.reset();
    // A slot without a character (its model failed to load) has nothing to rebuild: the menu goes on with
    // the outfit recorded rather than building over nothing.
    if (m_buildId.IsEmpty() || m_outfitLoader.Call(AsyncCall(this, &CharacterSelectionScreen::BuildOutfit), nullptr) == nullptr)
        Log("CharacterSelectionScreen: the outfit %d of slot %d is not built", outfit, m_buildSlot);
}

// Runs on the loader thread. The lock is held for the whole build, and the result goes into
// m_built, which the main thread looks at only after the loader is idle.
void CharacterSelectionScreen::BuildOutfit(void*)
{
    const std::unique_lock<std::recursive_mutex> lock = UiGameWorld::Current().LockCharacterBuild();
    std::unique_ptr<UiCharacter> character = GetOwner().GetStage().BuildCharacter(m_buildId, m_buildSlot, m_buildOutfit);
    // One update without elapsed time on the loader thread, before the character is handed over.
    if (character != nullptr)
        character->Update(0.0f);
    m_built = std::move(character);
}

void CharacterSelectionScreen::FinishOutfitBuild()
{
    MenuHost& menu = GetOwner();
    UiScene::Current().UpdateRenderQueues();
    PurgeAllShaderMaterialBindings();
    // Only now does the member own the new outfit; the next StoreChoices saves it.
    if (TeamMember* member = MemberAt(m_currentMember))
        member->outfit = m_buildOutfit;
    if (m_built != nullptr)
    {
        // Goes onto the stage hidden; the next state shows it one update later.
        m_built->SetVisible(false);
        menu.GetStage().ReplaceCharacter(m_buildSlot, std::move(m_built), m_buildOutfit);
    }
    else
        menu.GetStage().SetVariation(m_buildSlot, m_buildOutfit);
    // Turns the outfit buttons on again that OnActiveOutfit switched off.
    WriteAvailableOutfits(m_shownSlot);
    CallFunction(UPDATE_MENU_CALLBACK);
}

void CharacterSelectionScreen::Reset()
{
    m_suppressButtonSound = true;
    // No popup is open, but the flag makes hovering and clicking on the stage do nothing until the
    // next Activate clears it.
    m_popupOpen = true;
    m_suppressCharacterVoice = true;
    m_countingTime = true;
    // The same undo as a step back, so the movie's host button is enabled again together with the
    // stage's host (a loaded movie would otherwise keep showing the host as taken). Nothing of this visit
    // is kept: a name saved for a member that was not undone must not come back on a later visit, and the
    // team names and teams belong to the name screen, which hands them over again on the next visit;
    // pointers kept past the return to the main screen could outlive them.
    while (m_currentMember > 0)
        UndoHostChoice(--m_currentMember);
    m_savedPlayerName = Text();
    m_firstName = nullptr;
    m_secondName = nullptr;
    m_first = nullptr;
    m_second = nullptr;
}
