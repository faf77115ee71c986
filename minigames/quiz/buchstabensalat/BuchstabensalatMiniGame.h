#pragma once

#include "minigames/framework/bases/QuizMiniGame.h"
#include "minigames/quiz/buchstabensalat/BuchstabensalatMiniGameInfo.h"

#include <cstdint>
#include <memory>
#include <string>

class BuchstabensalatAi;
class HudBuchstabensalat;
class HudQuestion;
class Player;
class Timer;

// The letter-scramble quiz: a clue shows with the letters of its solution word in scrambled order. The
// side whose turn it is picks a letter on the board and drops it on a position of the solution: a right
// drop keeps the turn, a wrong one (or running out of the placement time and the 5-s countdown after
// it) passes it. The side that completes the word scores and the other side starts the next word. More
// than 4 points win; a tryout is one word. The computer is BuchstabensalatAi, which selects through the
// board; the board resolves each drop and reports the solved positions in "resultArray".
//
//   READY UP -> NEW_ROUND -> AWAITING_PLACEMENT (-> START_COUNT_DOWN (-> PLAYER_TIMEOUT -> PLAYER_CHANGE))
//   -> LETTER_PLACED -> BRANCH WAS CORRECT -> PLACEMENT_CORRECT -> IS WORD COMPLETE -> IS GAME OVER
//   -> NEW_ROUND | FINAL WIDESHOT; PLACEMENT_WRONG -> PLAYER_CHANGE -> AWAITING_PLACEMENT
class BuchstabensalatMiniGame final : public QuizMiniGame
{
public:
    static constexpr const char* NAME = "BuchstabensalatMiniGame";
    static constexpr const char* VOICE_TABLE = "Buchstabensalat.csv";
    static constexpr std::int32_t MAX_POINTS = 5;
    static constexpr std::int32_t GAME_OVER_ABOVE = 4;
    // Indices above this are not on the board.
    static constexpr std::int32_t LAST_INDEX = 16;
    static constexpr float LETTER_DELAY = 2.0f;
    static constexpr float DROP_DELAY = 3.5f;
    static constexpr float COUNTDOWN_SECONDS = 5.0f;
    static constexpr float RESULT_SECONDS = 3.0f;
    static constexpr float VOICE_EVENT_OFFSET = 1.0f;
    // Tries at a usable word per round, counted in passes over the table.
    static constexpr std::int32_t WORD_SEARCH_PASSES = 2;
    static constexpr std::uint32_t ACTION_POINTER_X = 0x40564000u;
    static constexpr std::uint32_t ACTION_POINTER_Y = 0x40564001u;

    BuchstabensalatMiniGame();
    ~BuchstabensalatMiniGame() override;

    const char* GetName() const override { return NAME; }
    bool IsClearLead() const override;
    void LoadContent() override;
    void OnFinalWideshot() override;
    void HandleInput(float dt) override;
    void Unload() override;
    // Kept until the host exists, then handed to him.
    void OnDifficultyChanged(std::int32_t difficulty) override;

    bool IsGameOver() const;

    const BuchstabensalatMiniGameInfo& GetTunables() const { return *m_tunables; }
    BuchstabensalatAi* GetHost() const { return m_host.get(); }
    HudBuchstabensalat* GetBoard() const { return m_board; }
    HudQuestion* GetClueHud() const { return m_clueHud; }
    Player* GetCurrentPlayer() const { return m_currentPlayer; }
    const std::string& GetSolution() const { return m_solution; }
    const std::string& GetScrambled() const { return m_scrambled; }
    std::int32_t GetWordsStarted() const { return m_wordsStarted; }
    // A human's time to drop a letter, and the host's delays before he takes and drops one.
    Timer* GetPlacementClock() const { return m_placementClock; }
    Timer* GetLetterDelay() const { return m_letterDelay; }
    Timer* GetDropDelay() const { return m_dropDelay; }
    // Whether the side whose turn it is may drop a letter now.
    bool IsTurnOpen() const { return m_turnOpen; }

private:
    void BuildStateMachine();
    bool DropCorrectCondition() { return m_dropRight; }
    bool WordCompleteCondition();
    bool GameOverCondition() { return IsGameOver(); }

    void NewRoundEnter();
    void AwaitingEnter();
    void AwaitingUpdate(float dt);
    void CountDownEnter();
    void CountDownExit();
    void LetterPlacedEnter();
    void PlacementCorrectEnter();
    void PlacementWrongEnter();
    void PlayerChangeEnter();
    void PlayerTimeoutEnter();

    void OnLetterSelected(std::int32_t letter);
    void OnPositionSelected(std::int32_t position);
    void OnNextHotspot(std::int32_t x, std::int32_t y);

    // The next row with a usable word: its clue on the clue widget, then its word prepared for the host
    // and on the board; false without one.
    bool PrepareWord();
    // The drop check: right or wrong, the board resolves it and the host's copy follows.
    void CheckDrop();
    void ShowBoard();
    void SetFlashInput(bool human);
    void SetPanelsActive();
    void SelectFirstEnabledHotspot();
    std::int32_t Speaker() const;
    std::int32_t Side(const Player* player) const { return IsSecondPlayer(player) ? 1 : 0; }
    bool IsHumanPlayerOne() const;
    void QueueVoiceEvent(const char* event);

    BuchstabensalatMiniGameInfo m_defaultTunables;
    BuchstabensalatMiniGameInfo* m_tunables = &m_defaultTunables;
    HudQuestion* m_clueHud = nullptr;
    HudBuchstabensalat* m_board = nullptr;
    std::unique_ptr<BuchstabensalatAi> m_host;
    Player* m_currentPlayer = nullptr;
    Timer* m_placementClock;
    Timer* m_letterDelay;
    Timer* m_dropDelay;
    std::int32_t m_wordsStarted = 0;
    std::int32_t m_selectedLetter = -1;
    std::int32_t m_selectedPosition = -1;
    std::string m_solution;
    std::string m_scrambled;
    bool m_letterTaken = false;
    bool m_letterDropped = false;
    bool m_dropRight = false;
    bool m_turnOpen = false;
    bool m_hasQuestions = false;
    std::int32_t m_hoveredHotspot = 0;
};
