#pragma once

#include "minigames/framework/bases/QuizMiniGame.h"

#include <cstdint>
#include <vector>

class HudCheckAnswers;
class HudQuestion;
class Player;
class Timer;
class WerWeissMehrMiniGameInfo;

// The answer-picking quiz: a question with a board of 15 answers (10 right, 5 wrong, shuffled), and the
// sides take turns picking right ones. A right pick is marked and passes the turn; the first wrong pick
// ends the question and gives the other side a point (the picker's panel shows the count of its own
// wrong picks); ten right picks end the question without a point. More than 3 points win; a tryout ends
// after its first question. The computer thinks for a drawn time, then picks right with a chance that
// falls as the right answers run out. Picks arrive from the board's movie ("triggerAnswer:<index>");
// a pick of an answer already found is ignored. Rows that do not hold 10 right and 5 wrong answers
// are skipped; a table without a usable row ends the game without points.
//
//   READY UP -> BRANCH HAS QUESTION -> NEXT QUESTION -> READ QUESTION -> SHOW ANSWERS -> WAS CORRECT
//     -> ANSWER CORRECT -> ARE CORRECT LEFT -> HOST CONGRATULATES -> SHOW ANSWERS ...
//                                           -> IS TRYOUT OVER -> TIE -> BRANCH HAS QUESTION ...
//     -> ANSWER WRONG -> IS GAME OVER -> FINAL WIDESHOT | BRANCH HAS QUESTION ...
class WerWeissMehrMiniGame final : public QuizMiniGame
{
public:
    static constexpr const char* NAME = "WerWeissMehrMiniGame";
    static constexpr const char* VOICE_TABLE = "WerWeissMehr.csv";
    static constexpr std::int32_t ANSWER_COUNT = 15;
    static constexpr std::int32_t RIGHT_ANSWERS = 10;
    static constexpr float TURN_CLOCK_SECONDS = 300.0f;
    static constexpr std::int32_t ANSWERS_DRAW_ORDER = 1200;
    // Answer states on the board.
    static constexpr std::int32_t ANSWER_OPEN = 0;
    static constexpr std::int32_t ANSWER_FOUND = 1;
    static constexpr std::int32_t ANSWER_WRONG = 2;

    WerWeissMehrMiniGame();
    ~WerWeissMehrMiniGame() override;

    const char* GetName() const override { return NAME; }
    void LoadContent() override;
    void OnTutorialClosed() override;
    bool IsClearLead() const override;
    void OnFinalWideshot() override;
    void HandleInput(float /*dt*/) override {}

    // The board's pick (0 to 14); taken only while a human has the turn, once per turn, and only for an
    // answer not yet found.
    void OnAnswerClicked(std::int32_t index);

    Player* GetCurrentPlayer() const { return m_currentPlayer; }
    const std::vector<std::int32_t>& GetOpenRightAnswers() const { return m_openRight; }
    const std::vector<std::int32_t>& GetWrongAnswers() const { return m_wrong; }
    std::int32_t GetChosenAnswer() const { return m_chosenAnswer; }
    std::int32_t GetQuestionsRead() const { return m_questionsRead; }
    HudQuestion* GetQuestionHud() const { return m_questionHud; }
    HudCheckAnswers* GetAnswersHud() const { return m_answersHud; }
    // The settings' tunables, or the defaults without settings.
    const WerWeissMehrMiniGameInfo& GetSettings() const;

private:
    void BuildStateMachine();

    // Branch conditions.
    bool FindQuestion();
    bool WasCorrect();
    bool AreCorrectLeft() { return !m_openRight.empty(); }
    bool IsTryoutOver() { return IsTryout() && m_questionsRead > 0; }
    bool IsGameOver();

    // The states.
    void NextQuestionEnter();
    void ReadQuestionEnter();
    void ShowAnswersEnter();
    void ShowAnswersUpdate(float dt);
    void AnswerCorrectEnter();
    void HostCongratulatesEnter();
    void TieEnter();
    void AnswerWrongEnter();
    void AnswerWrongExit();

    WerWeissMehrMiniGameInfo* m_settings = nullptr;
    Player* m_currentPlayer = nullptr;
    HudQuestion* m_questionHud = nullptr;
    HudCheckAnswers* m_answersHud = nullptr;
    std::vector<std::int32_t> m_openRight;
    std::vector<std::int32_t> m_wrong;
    std::int32_t m_chosenAnswer = 0;
    std::int32_t m_questionsRead = 0;
    bool m_questionsReady = false;
    // A pick of this turn is taken; its event is handled in the next update.
    bool m_pickTaken = false;
    Timer* m_turnClock;
};
