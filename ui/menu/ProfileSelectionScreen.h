#pragma once

#include "ui/menu/MainMenuScreen.h"

class NamesTable;

// Screen 0 of the main menu: the four profile slots of the save data, each with its last-played date,
// its first player's name and picture and the mode last played. Picking a slot ("triggerProfile" and
// the slot's digit) makes it the active profile, sets a free one up and saves it, and opens the main
// screen; "deleteProfile" and a digit clears a slot; "triggerExit" asks the game state to end the
// program (its exit request, read while this screen is current). Back closes the exit popup when it
// shows.
class ProfileSelectionScreen : public MainMenuScreen
{
public:
    static constexpr const char* MOVIE = "[CP]/Gui/menu/Profile.swf";
    // The text of a slot in use that has no game set up yet.
    static constexpr std::int32_t NEW_PROFILE_TEXT = 61303;

    ProfileSelectionScreen(MenuHost& owner, MenuScreenId id);

    void RequestExit() { m_exitRequested = true; }
    bool IsExitRequested() const { return m_exitRequested; }

    using MainMenuScreen::Update;
    void Update(float dt) override;
    void OnBack() override;

protected:
    void Activate() override;
    bool HandleScreenCallback(const String& name) override;

private:
    void ShowProfile(std::int32_t profile);
    void PickProfile(std::int32_t profile);
    void DeleteProfile(std::int32_t profile);
    // The slot named by the callback's last character; NO_PROFILE (logged) when it names none.
    static std::int32_t SlotOf(const String& callback);

    // The menu's names table (the menu keeps it for as long as its screens live).
    const NamesTable& m_names;
    bool m_exitRequested = false;
    bool m_hotspotResetNextFrame = false;
};
