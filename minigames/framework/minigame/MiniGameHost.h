#pragma once

#include <cstdint>

class Character;
struct MiniGameDescription;
class Player;
class Stage;
class String;

// What a minigame may ask of the show that runs it: the two players and whose turn it is, the show's
// moderator, mode, platform, difficulty and view, the current game's name, the minigame descriptions and
// the stage, the in-game tutorial texts, the menu cursor's hotspot flags and the recording of the game's
// decision. The minigame manager is the host of every game it starts, of its title card and of the quiz
// games' question systems. The manager has many jobs (the show, its screens, the render passes):
// as with every class of many jobs, its users get a narrow interface of what they may ask, so that a
// game cannot reach into the show's flow.
//
//   MiniGameHost& host = GetMiniGameHost();
//   host.SetActivePlayer(host.GetOpponent(player));
//   host.ShowTutorialText(1, false);
class MiniGameHost
{
public:
    // The show's mode: a player against the host, a team show or practice.
    enum Mode : std::int32_t
    {
        MODE_SHOW = 0,
        MODE_TEAM = 1,
        MODE_PRACTICE = 2,
    };
    // The platform index handed to the minigames; PLATFORM_MOTION_CONTROLLER for the motion pictures.
    static constexpr std::int32_t PLATFORM_PC = 1;
    static constexpr std::int32_t PLATFORM_MOTION_CONTROLLER = 4;

    // Players: 0 player 1, 1 player 2; null for another index or a place not taken.
    virtual Player* GetPlayer(std::int32_t index) const = 0;
    // Player 2 for player 1, else player 1.
    virtual Player* GetOpponent(const Player* player) const = 0;
    // The player whose turn it is; null for none.
    virtual Player* GetActivePlayer() const = 0;
    // Marks the player's HUD panel active and the other's not, and hands the cursor over; null is
    // ClearActivePlayer.
    virtual void SetActivePlayer(Player* player) = 0;
    // Both panels active, nobody's turn.
    virtual void SetBothPlayersActive() = 0;
    // No panel active, nobody's turn.
    virtual void ClearActivePlayer() = 0;

    // The show's presenter, the minigames' moderator; a game may stand another in for its run.
    virtual Character* GetModerator() const = 0;
    virtual void SetModerator(Character* moderator) = 0;
    virtual std::int32_t GetMode() const = 0;
    virtual std::int32_t GetPlatform() const = 0;
    // The difficulty and the first-person option a new minigame takes.
    virtual std::int32_t GetDifficulty() const = 0;
    virtual bool IsFirstPersonView() const = 0;

    // The minigame the show plays now, and the description of a name (null for a name without one).
    virtual const String& GetCurrentName() const = 0;
    virtual const MiniGameDescription* FindDescription(const String& name) const = 0;
    // The Id of the name's description; -1, with a message, for a name without one.
    virtual std::int32_t GetMiniGameId(const String& name) const = 0;
    // The number of minigame descriptions the show knows, and the description with an Id (null for an
    // Id without one).
    virtual std::int32_t GetDescriptionCount() const = 0;
    virtual const MiniGameDescription* FindDescriptionById(std::int32_t id) const = 0;
    // Makes the stage set of the name's description the current stage (on the calling thread) and
    // returns it.
    virtual Stage* SwitchStageFor(const String& name) = 0;
    // The winner (0 side 1, 1 side 2) of the current minigame.
    virtual void RecordDecision(std::int32_t decision) = 0;

    // The in-game tutorial's page of the current minigame at the offset (or two pages taking turns),
    // shown in front of or below everything; HideTutorial hides it.
    virtual void ShowTutorialText(std::int32_t offset, bool inFront) = 0;
    virtual void ShowTutorialTexts(std::int32_t firstOffset, std::int32_t secondOffset, bool inFront) = 0;
    virtual void HideTutorial() = 0;

    // A game that chose the highlighted hotspot itself: the next menu-cursor step leaves the selection as
    // it is once.
    virtual void SetHotspotSetThisFrame(bool set) = 0;
    // While set, the menu cursor keeps the hotspot selection cleared and the directions select nothing.
    virtual void SetHotspotSuspended(bool suspended) = 0;

protected:
    ~MiniGameHost() = default;
};
