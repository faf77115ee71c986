#pragma once

#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"
#include "minigames/framework/MiniGameDescription.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

class MiniGame;
class Player;
class Stage;

// The show manager: runs one minigame after the other. So far it holds the live game settings, which
// the save data copies in from the active profile and every new minigame reads, and the table of minigame
// descriptions, read once at start-up from the minigame folders (each a folder named after the minigame
// with its "Info.xml"), by which the menus draw shows and the game finds a minigame's Id, kind, data
// folder and stage set.
//
//   MiniGameManager& manager = *MiniGameManager::GetInstance();
//   manager.LoadMiniGames("[PP]/Common/MiniGames");
//   const MiniGameDescription* description = manager.FindDescription("ShuffleboardMiniGame");
class MiniGameManager : public Singleton<MiniGameManager, 4, 0>
{
public:
    static constexpr std::int32_t DEFAULT_DIFFICULTY = 1;

    // Where the reading of the descriptions stands (other threads may ask).
    enum State : std::int32_t
    {
        STATE_UNINITIALISED = 0,
        STATE_LOADING_DESCRIPTIONS = 1,
        STATE_DESCRIPTIONS_LOADED = 2,
    };

    std::int32_t GetDifficulty() const { return m_difficulty; }
    void SetDifficulty(std::int32_t difficulty) { m_difficulty = difficulty; }
    bool IsFirstPersonView() const { return m_firstPersonView; }
    void SetFirstPersonView(bool firstPerson) { m_firstPersonView = firstPerson; }
    std::int32_t GetState() const { return m_state.load(std::memory_order_acquire); }

    // Reads the description of every sub-folder of the folder (a resource path); returns the number of
    // descriptions stored. A missing folder gives 0. The state is STATE_LOADING_DESCRIPTIONS meanwhile and
    // STATE_DESCRIPTIONS_LOADED after.
    std::int32_t LoadMiniGames(const String& folder);
    // Reads "<folder>/Info.xml"; true when a description was stored. The folder "Common", a file that
    // cannot be read or parsed, a "MiniGame" attribute other than the folder's name and a missing child
    // are skipped; an Id that is not a number from 0 to 24, or that another minigame has, is refused with a
    // message; a second description of a known name is dropped (and answers true).
    bool LoadDescription(const String& folder);
    // Stores the description unless its Id is outside 0 to 24 or taken by another name (both reported);
    // a description of a known name is dropped. True unless refused.
    bool AddDescription(const MiniGameDescription& description);
    // Forgets every description; the state goes back to STATE_UNINITIALISED.
    void ClearDescriptions();

    // Null when the name has no description.
    const MiniGameDescription* FindDescription(const String& name) const;
    bool HasDescription(const String& name) const { return FindDescription(name) != nullptr; }
    // The description of the current minigame's name.
    const MiniGameDescription* FindCurrentDescription() const { return FindDescription(m_currentName); }
    // The first description in name order with the Id; null for none.
    const MiniGameDescription* FindDescriptionById(std::int32_t id) const;
    // The Id of the name's description; -1, with a message, for a name without description.
    std::int32_t GetMiniGameId(const String& name) const;
    // The descriptions of one kind, in name order.
    std::vector<const MiniGameDescription*> GetQuizMiniGames() const;
    std::vector<const MiniGameDescription*> GetActionMiniGames() const;
    std::int32_t GetDescriptionCount() const { return static_cast<std::int32_t>(m_descriptions.size()); }

    // The two players of the match, player 1 first; null until the show sets them. Not owned.
    Player* GetPlayer(std::int32_t index) const
    {
        return index == 0 || index == 1 ? m_players[static_cast<std::size_t>(index)] : nullptr;
    }
    void SetPlayers(Player* first, Player* second) { m_players = {first, second}; }
    // The player whose turn it is; null for none.
    Player* GetActivePlayer() const { return m_activePlayer; }
    void SetActivePlayer(Player* player) { m_activePlayer = player; }
    void ClearActivePlayer() { m_activePlayer = nullptr; }
    // The minigame that runs now; null between minigames. Not owned.
    MiniGame* GetRunningMiniGame() const { return m_runningMiniGame; }
    void SetRunningMiniGame(MiniGame* miniGame) { m_runningMiniGame = miniGame; }
    // The winner of each minigame played so far (0 player 1, 1 player 2), in the order played.
    void RecordDecision(std::int32_t winner) { m_decisions.push_back(winner); }
    const std::vector<std::int32_t>& GetDecisions() const { return m_decisions; }
    void ClearDecisions() { m_decisions.clear(); }
    // Hides the in-game tutorial; the show has none yet.
    void HideTutorial() {}

    // Makes the description's stage set (stage, side stage, sky dome, effects) the current stage, loading
    // on the calling thread what differs from the current one; a name without description gets "MainStage"
    // with the side stage "StageMinigame". Returns the current stage.
    Stage* SwitchStageFor(const String& name);

    // The minigame the show plays now.
    const String& GetCurrentName() const { return m_currentName; }
    void SetCurrentName(const String& name) { m_currentName = name; }

private:
    std::vector<const MiniGameDescription*> CollectOfKind(bool isAction) const;

    std::int32_t m_difficulty = DEFAULT_DIFFICULTY;
    bool m_firstPersonView = false;
    std::atomic<std::int32_t> m_state{STATE_UNINITIALISED};
    std::map<String, MiniGameDescription> m_descriptions;
    String m_currentName;
    std::array<Player*, 2> m_players{};
    Player* m_activePlayer = nullptr;
    MiniGame* m_runningMiniGame = nullptr;
    std::vector<std::int32_t> m_decisions;
};
