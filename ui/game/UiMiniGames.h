#pragma once

#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"
#include "foundation/text/Text.h"

#include <cstdint>
#include <vector>

// One player of a side as the minigames see it: the number of the recording that speaks the name (-1
// when the name has none), the shown name, the character id, the outfit (0 to 2) and whether the
// player is female.
struct PlayerListEntry
{
    std::int32_t voiceNumber = -1;
    Text name;
    String characterId;
    std::int32_t outfit = 0;
    bool female = false;
};

// What the menus and screens need of the minigame manager, which is built on top of the interface: the
// two sides' player lists, the results of the last games, the current minigame and the live game
// settings. The game installs its implementation (SetInstance); until then, and in programs without
// minigames, this base answers: no players, no results, no current minigame, the PC's input platform,
// the normal difficulty and the third-person view, and it keeps no settings.
//
//   UiMiniGames& games = UiMiniGames::Current();
//   games.ResetPlayers();
//   games.AddToPlayerList(entry, 0);
class UiMiniGames : public Singleton<UiMiniGames, 4, 1>
{
public:
    static constexpr std::int32_t SIDE_COUNT = 2;
    static constexpr std::int32_t NO_MINIGAME = -1;
    static constexpr std::int32_t PC_PLATFORM = 1;
    static constexpr std::int32_t NORMAL_DIFFICULTY = 1;

    virtual ~UiMiniGames() = default;

    // The installed implementation, or the base.
    static UiMiniGames& Current();

    // The entries of side 0 or 1, in the order they were added.
    virtual std::vector<PlayerListEntry> GetPlayerList(std::int32_t /*side*/) const { return {}; }
    virtual void AddToPlayerList(const PlayerListEntry& /*entry*/, std::int32_t /*team*/) {}
    // Lets go of both players of the last match and empties both player lists.
    virtual void ResetPlayers() {}
    // Forgets the results of the games played.
    virtual void ClearResults() {}

    // The running or chosen minigame: its name (the key of its description), its number among the
    // minigames (NO_MINIGAME without one) and its class name; empty without one.
    virtual String GetCurrentMiniGame() const { return String(); }
    virtual std::int32_t GetCurrentMiniGameNumber() const { return NO_MINIGAME; }
    virtual String GetCurrentClassName() const { return String(); }
    // The input platform's number: PC_PLATFORM for mouse, keyboard and gamepads, 4 for the motion
    // controller.
    virtual std::int32_t GetInputPlatform() const { return PC_PLATFORM; }

    // The live game settings, which the options screen changes at once and the save data sets from the
    // profile: the difficulty and whether the minigames start in the first-person view.
    virtual std::int32_t GetDifficulty() const { return NORMAL_DIFFICULTY; }
    virtual void SetDifficulty(std::int32_t /*difficulty*/) {}
    virtual bool IsFirstPersonView() const { return false; }
    virtual void SetFirstPersonView(bool /*firstPerson*/) {}
};
