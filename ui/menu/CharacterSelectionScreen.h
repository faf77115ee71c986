#pragma once

#include "ui/menu/MainMenuScreen.h"

// Screen 4 of the main menu: every member picks a character on the stage, by pointer or by the movie's
// buttons, and an outfit. The pointer moves the hover light onto the character under it; a click
// selects that character.
class CharacterSelectionScreen : public MainMenuScreen
{
public:
    static constexpr const char* MOVIE = "[CP]/Gui/menu/CharacterSelection.swf";

    CharacterSelectionScreen(MainMenu& owner, std::int32_t id) : MainMenuScreen(MOVIE, owner, id) {}

    // The teams of the name screen (not owned).
    void SetTeams(const Team* first, const Team* second)
    {
        m_first = first;
        m_second = second;
    }
    const Team* GetTeam(std::int32_t team) const { return team == 0 ? m_first : m_second; }
    // Forgets the choices made.
    void Reset()
    {
        m_first = nullptr;
        m_second = nullptr;
    }
    void HoverCharacterAt(float x, float y);
    void ClickCharacter(float x, float y);

protected:
    bool HandleScreenCallback(const String&) override { return false; }

private:
    const Team* m_first = nullptr;
    const Team* m_second = nullptr;
};
