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

    // The team names and teams of the name screen (not owned).
    void SetTeams(Text* firstName, Text* secondName, const Team* first, const Team* second)
    {
        m_firstName = firstName;
        m_secondName = secondName;
        m_first = first;
        m_second = second;
    }
    const Team* GetTeam(std::int32_t team) const { return team == 0 ? m_first : m_second; }
    Text* GetTeamName(std::int32_t team) const { return team == 0 ? m_firstName : m_secondName; }
    // The member whose character is chosen: a position over team 0, then team 1.
    void SetCurrentMember(std::int32_t member) { m_currentMember = member; }
    std::int32_t GetCurrentMember() const { return m_currentMember; }
    // Forgets the choices made.
    void Reset()
    {
        m_firstName = nullptr;
        m_secondName = nullptr;
        m_first = nullptr;
        m_second = nullptr;
        m_currentMember = 0;
    }
    void HoverCharacterAt(float x, float y);
    void ClickCharacter(float x, float y);

protected:
    bool HandleScreenCallback(const String&) override { return false; }

private:
    Text* m_firstName = nullptr;
    Text* m_secondName = nullptr;
    const Team* m_first = nullptr;
    const Team* m_second = nullptr;
    std::int32_t m_currentMember = 0;
};
