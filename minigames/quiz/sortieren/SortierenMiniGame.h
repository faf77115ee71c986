#pragma once

#include "minigames/framework/bases/QuizMiniGame.h"
#include "minigames/quiz/sortieren/SortierenRules.h"

#include <cstdint>
#include <vector>

class HudQuestion;
class HudSortieren;
class Player;
class SortierenMiniGameInfo;
class Timer;

// The word-sorting game: nine words belong in the order the question gives, between the two labelled
// ends of a scale. One word (button 8) stands on the scale from the start; the sides take turns placing
// one of the other eight (buttons 0 to 7, in a random order) on a marker. A right placement passes the
// turn; a wrong one gives the other side a point (each panel shows its own player's wrong placements),
// the board shows the right place and the next question begins; eight right placements end the
// question without points. More than 3 points end the game; a tryout ends after its first question.
// The first turn of each question goes by a parity drawn at construction. The computer takes a random
// word after its think time and places it right at its hit chance, else on a wrong marker. Words and
// markers arrive from the board's movie ("selectAnswer:1" to "selectAnswer:8", "selectMarker:1" to
// "selectMarker:9"): a word from a human whose turn it is and still to place, then one marker.
// Rows lacking one of the nine words are skipped; a table without a usable row ends the game without
// points.
//
//   READY UP -> IS GAME OVER -> HAS QUESTION -> NEXT QUESTION -> READ QUESTION -> SHOW WORDS
//     -> AWAITING POSITION -> WAS CORRECT -> POSITION CORRECT -> ARE WORDS LEFT -> HOST CONGRATULATES
//     -> SHOW WORDS ...;  ARE WORDS LEFT -> IS TRYOUT OVER -> TIE -> HAS QUESTION ...
//     WAS CORRECT -> POSITION WRONG -> SHOW SOLUTION -> SHOW CORRECT ORDER -> IS GAME OVER ...
class SortierenMiniGame final : public QuizMiniGame
{
public:
    static constexpr const char* NAME = "SortierenMiniGame";
    static constexpr const char* VOICE_TABLE = "Sortieren.csv";
    static constexpr std::int32_t WORDS_TO_PLACE = 8;
    static constexpr float TURN_CLOCK_SECONDS = 300.0f;
    static constexpr float POSITION_DELAY = 2.0f;
    static constexpr float AI_SELECTION_DELAY = 1.0f;
    static constexpr float CORRECT_ORDER_SECONDS = 3.0f;

    SortierenMiniGame();
    ~SortierenMiniGame() override;

    const char* GetName() const override { return NAME; }
    void LoadContent() override;
    void OnTutorialClosed() override;
    bool IsClearLead() const override;
    void OnFinalWideshot() override;
    void HandleInput(float /*dt*/) override {}

    // The board's callbacks: a word button (0 to 7) and a marker (0 to 8). A later marker of the same
    // turn replaces the earlier one and gives the player the full delay again.
    void OnWordSelected(std::int32_t button);
    void OnMarkerSelected(std::int32_t marker);

    Player* GetCurrentPlayer() const { return m_currentPlayer; }
    const std::vector<std::int32_t>& GetWordsLeft() const { return m_wordsLeft; }
    const SortierenRanks& GetRankOfButton() const { return m_rankOfButton; }
    // The inverse of the rank of button: the button holding the word of each rank.
    const SortierenRanks& GetButtonOfRank() const { return m_buttonOfRank; }
    std::int32_t GetSelectedWord() const { return m_selectedWord; }
    std::int32_t GetRightMarker() const { return m_rightMarker; }
    std::int32_t GetChosenMarker() const { return m_chosenMarker; }
    std::int32_t GetQuestionsRead() const { return m_questionsRead; }
    std::int32_t GetStartingParity() const { return m_startingParity; }
    HudQuestion* GetQuestionHud() const { return m_questionHud; }
    HudSortieren* GetBoardHud() const { return m_boardHud; }
    // The settings' tunables, or the defaults without settings.
    const SortierenMiniGameInfo& GetSettings() const;
    // The right and wrong markers of the word on the button, from the board's scale as it stands.
    SortierenMarkers FindMarkers(std::int32_t button) const;

private:
    void BuildStateMachine();
    bool IsInState(const char* name) const;
    void PlaceQuestion(const SortierenQuestion& question);

    // Branch conditions.
    bool IsGameOver();
    bool FindQuestion();
    bool WasCorrect();
    bool AreWordsLeft() { return !m_wordsLeft.empty(); }
    bool IsTryoutOver() { return IsTryout() && m_questionsRead > 0; }

    // The states.
    void NextQuestionEnter();
    void ReadQuestionEnter();
    void ShowWordsEnter();
    void ShowWordsUpdate(float dt);
    void AwaitingPositionEnter();
    void AwaitingPositionUpdate(float dt);
    void PositionCorrectEnter();
    void HostCongratulatesEnter();
    void TieEnter();
    void PositionWrongEnter();
    void ShowSolutionEnter();
    void ShowCorrectOrderEnter();

    SortierenMiniGameInfo* m_settings = nullptr;
    Player* m_currentPlayer = nullptr;
    HudQuestion* m_questionHud = nullptr;
    HudSortieren* m_boardHud = nullptr;
    std::int32_t m_questionsRead = 0;
    SortierenRanks m_rankOfButton{};
    SortierenRanks m_buttonOfRank{};
    std::vector<std::int32_t> m_wordsLeft;
    std::int32_t m_chosenMarker = -1;
    std::int32_t m_startingParity;
    std::int32_t m_rightMarker = -1;
    std::int32_t m_selectedWord = -1;
    Timer* m_turnClock;
    bool m_questionsReady = false;
    // The turn's word is taken.
    bool m_wordTaken = false;
};
