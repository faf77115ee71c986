/*
 * Writes each save slot into the movie's variables and carries out the picks and deletions the
 * movie calls back with. The save data answers for one active profile at a time, so showing,
 * picking and deleting a slot all begin by making it the active one. SlotOf turns a callback name
 * into a slot number, and NO_PROFILE from it stops the action before the save data is touched.
 * Leaving the program is only recorded as a flag.
 */
#include "ui/menu/ProfileSelectionScreen.h"

#include "foundation/diagnostics/Log.h"
#include "ui/game/UiSaveData.h"
#include "ui/menu/MenuHost.h"
#include "ui/menu/NamesTable.h"
#include "ui/menu/MenuStage.h"

namespace
{
constexpr const char* PROFILE_SELECTION_SCREEN_EXIT_ENABLED = "exitEnabled";
constexpr const char* CLEAR_PROFILES = "clearProfiles";
// In these four patterns %d is the slot counted from 0, so the third slot's name goes into
// "profile2Name".
constexpr const char* DATE = "profile%dDate";
constexpr const char* PICTURE = "profile%dTeam1";
constexpr const char* NAME = "profile%dName";
constexpr const char* MODE = "profile%dMode";
constexpr const char* PICK = "triggerProfile";
constexpr const char* DELETE = "deleteProfile";
constexpr const char* PROFILE_SELECTION_SCREEN_EXIT = "triggerExit";
constexpr const char* PROFILE_SELECTION_SCREEN_OPEN_POPUP = "openPopup";
constexpr const char* CLOSE_POPUP = "closePopup";
constexpr const char* PROFILE_SELECTION_SCREEN_POPUP_OPEN_SOUND = "sfx_popupopen";
constexpr const char* PROFILE_SELECTION_SCREEN_POPUP_CLOSE_SOUND = "sfx_popupclose";
constexpr std::int32_t NO_PROFILE = -1;
constexpr std::int32_t NO_MODE = -1;
constexpr std::int32_t PROFILE_SELECTION_SCREEN_NO_PICTURE = -1;
constexpr std::int32_t OUTFITS_PER_CHARACTER = 3;
// Saving from here shows the logo at once.
constexpr float PROFILE_SELECTION_SCREEN_SAVE_LOGO_FADE = 0.0f;
} // namespace

ProfileSelectionScreen::ProfileSelectionScreen(MenuHost& owner, MenuScreenId id)
    : MainMenuScreen(MOVIE, owner, id), m_names(owner.GetNames())
{
}

void ProfileSelectionScreen::Activate()
{
    MainMenuScreen::Activate();
    SetBool(PROFILE_SELECTION_SCREEN_EXIT_ENABLED, true);
    // The order matters: clear first, then write the slots, and call the update method last, when
    // the variables of every slot are in place.
    CallMethod(CLEAR_PROFILES);
    m_exitRequested = false;
    for (std::int32_t profile = 0; profile < UiSaveData::PROFILE_COUNT; ++profile)
        ShowProfile(profile);
    CallMethod(UPDATE_MENU_METHOD);
}

void ProfileSelectionScreen::ShowProfile(std::int32_t profile)
{
    UiSaveData& save = UiSaveData::Current();
    // A side effect that outlasts this method: after Activate has shown the slots, the last one is
    // the active profile until a slot is picked or deleted.
    save.SetActiveProfile(profile);
    const std::int32_t mode = save.GetGameMode();
    SetString(String::Format(DATE, profile), save.GetLastPlayedDate());
    const String picture = String::Format(PICTURE, profile);
    const String name = String::Format(NAME, profile);
    const bool withoutSetup = save.IsInUseWithoutShowTeamMode();
    if (withoutSetup)
    {
        SetIntElement(picture, 0, PROFILE_SELECTION_SCREEN_NO_PICTURE);
        SetWideString(name, MenuText(NEW_PROFILE_TEXT));
    }
    // Not an alternative to the block above: when the slot has a team, its player's name and
    // picture replace the new-profile text. A slot for which neither test holds gets only its date
    // and mode here.
    if (save.GetSizeOfTeam1() > 0)
    {
        SetWideString(name, m_names.GetNameByIndex(save.GetPlayerNameIndex(mode, 0, 0)));
        const std::int32_t character = save.GetCharacterIndex(mode, 0, 0);
        // Pictures are numbered in groups of three per character: character 4 with outfit 2 shows
        // picture 14.
        SetIntElement(picture, 0, save.GetOutfitIndex(mode, 0, 0) + OUTFITS_PER_CHARACTER * character);
    }
    SetInt(String::Format(MODE, profile), withoutSetup ? NO_MODE : mode);
}

bool ProfileSelectionScreen::HandleScreenCallback(const String& name)
{
    // Compared by prefix, because the slot's digit follows the name. Unlike the option screen,
    // this handler answers true even for a name it does not know.
    if (name.StartsWith(PICK))
        PickProfile(SlotOf(name));
    else if (name.StartsWith(DELETE))
        DeleteProfile(SlotOf(name));
    else if (name == PROFILE_SELECTION_SCREEN_EXIT)
    {
        PlayGuiSound(PRESS_SOUND);
        m_exitRequested = true;
    }
    else if (name == PROFILE_SELECTION_SCREEN_OPEN_POPUP || name == CLOSE_POPUP)
    {
        PlayGuiSound(name == PROFILE_SELECTION_SCREEN_OPEN_POPUP ? PROFILE_SELECTION_SCREEN_POPUP_OPEN_SOUND : PROFILE_SELECTION_SCREEN_POPUP_CLOSE_SOUND);
        m_hotspotResetNextFrame = true;
    }
    return true;
}

void ProfileSelectionScreen::PickProfile(std::int32_t profile)
{
    PlayGuiSound(PRESS_SOUND);
    if (profile == NO_PROFILE)
        return;
    UiSaveData& save = UiSaveData::Current();
    save.SetActiveProfile(profile);
    // Only a free slot is set up and saved. For a slot already in use, opening it writes nothing
    // to the profile.
    if (!save.IsProfileInUse() && !save.IsInUseWithoutShowTeamMode())
    {
        save.SetProfileInUse(true);
        save.SetInUseWithoutShowTeamMode(true);
        GetOwner().SaveProfile(PROFILE_SELECTION_SCREEN_SAVE_LOGO_FADE);
    }
    // Needed because the live settings may still be those of another profile.
    save.ApplyGameSettings();
    save.ApplySoundSettings();
    GetChild(0)->SwitchTo(MODE_SHOW, true, this);
}

void ProfileSelectionScreen::DeleteProfile(std::int32_t profile)
{
    PlayGuiSound(PRESS_SOUND);
    if (profile == NO_PROFILE)
        return;
    UiSaveData& save = UiSaveData::Current();
    save.SetActiveProfile(profile);
    save.SetProfileInUse(false);
    GetOwner().SaveProfile(PROFILE_SELECTION_SCREEN_SAVE_LOGO_FADE);
    m_hotspotResetNextFrame = true;
}

std::int32_t ProfileSelectionScreen::SlotOf(const String& callback)
{
    const char* text = callback.GetCString();
    const std::size_t length = static_cast<std::size_t>(callback.GetLength());
    // Only the last character counts, so slots must stay single digits and PROFILE_COUNT at ten or
    // below. "triggerProfile2" gives slot 2, and an empty name gives '\0', which the range test
    // rejects.
    const char digit = length > 0 ? text[length - 1] : '\0';
    // The callback comes from the movie: a character that is no slot of the save file would make us
    // read and write a profile that is not there.
    if (digit < '0' || digit >= '0' + UiSaveData::PROFILE_COUNT)
    {
        Log("ProfileSelectionScreen: '%s' names no profile slot", text);
        return NO_PROFILE;
    }
    return digit - '0';
}

void ProfileSelectionScreen::OnBack()
{
    // Without a popup, back does nothing here: the screen does not call GoBack.
    if (IsPopupVisible())
        QueueMethod(CLOSE_POPUP_METHOD);
}

void ProfileSelectionScreen::Update(float dt)
{
    MainMenuScreen::Update(dt);
    if (!m_hotspotResetNextFrame)
        return;
    m_hotspotResetNextFrame = false;
    ResetHotspot();
}
