#pragma once

#include "ui/menu/MainMenuScreen.h"

// Screen 5 of the main menu, the last step of practice: the players, named and dressed on the
// character screen, pick the minigame to practise; the ones still locked in the profile show as locked.
// Starting one counts a play of it in the profile and asks the game state to start it (once the
// voice-overs have finished). Back from a practice game it opens without its camera flight, with the
// same players.
class MinigameSelectionScreen : public MainMenuScreen
{
public:
    static constexpr const char* MOVIE = "[CP]/Gui/menu/MinigameSelection.swf";

    MinigameSelectionScreen(MenuHost& owner, MenuScreenId id) : MainMenuScreen(MOVIE, owner, id) {}

    void SetReturningFromGame(bool returning) { m_returningFromGame = returning; }
    bool IsReturningFromGame() const { return m_returningFromGame; }

    void OnBack() override;

protected:
    void Activate() override;
    bool HandleScreenCallback(const String& name) override;

private:
    void StartMinigame();

    // The character screen's teams and team names, taken on each activation.
    const Text* m_firstName = nullptr;
    const Text* m_secondName = nullptr;
    const Team* m_first = nullptr;
    const Team* m_second = nullptr;
    bool m_returningFromGame = false;
};
