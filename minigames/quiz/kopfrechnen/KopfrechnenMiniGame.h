#pragma once

#include "minigames/framework/bases/QuizMiniGame.h"
#include "minigames/quiz/common/quizopponent/QuizOpponentMiniGameInfos.h"
#include "minigames/quiz/kopfrechnen/KopfrechnenTask.h"

#include <cstdint>

class HudNumPad;
class HudQuestion;
class Player;
class Timer;

// The mental-arithmetic quiz: a task shows, the first side to buzz (player one in the same frame, the
// computer through its quiz opponent) types the result on the numpad within the player timer delay plus
// a 5-second countdown. A right result scores for the buzzing side, a wrong or missing one for its
// opponent; nobody buzzing within the no-buzz time-out ends the task without a point. First to 5 wins;
// a tryout ends after 3 tasks; a table without tasks ends the game without points. The computer answers
// the result at its hit rate, else a number near it; one that never answers runs into the countdown
// like a human who lets it run out.
//
//   READY UP -> BRANCH IS TRYOUT OVER -> NEXT QUESTION -> SHOW QUESTION -> SHOW_INPUT (-> SHOW AI INPUT
//     | COUNTDOWN) -> CLOSE NUMPAD -> SHOW SOLUTION (-> SHOW RIGHT ANSWER) -> BRANCH HAS ONE PLAYER WON ...
class KopfrechnenMiniGame final : public QuizMiniGame
{
public:
    static constexpr const char* NAME = "KopfrechnenMiniGame";
    static constexpr const char* VOICE_TABLE = "Kopfrechnen.csv";
    static constexpr std::int32_t WINNING_POINTS = 5;
    static constexpr std::int32_t TRYOUT_TASKS = 3;
    static constexpr float COUNTDOWN_SECONDS = 5.0f;
    static constexpr float VOICE_EVENT_OFFSET = 1.0f;

    KopfrechnenMiniGame();
    ~KopfrechnenMiniGame() override;

    const char* GetName() const override { return NAME; }
    void OnTutorialClosed() override;
    bool IsClearLead() const override;
    void LoadContent() override;
    void Update(float dt) override;
    void UpdateScene() override;
    void OnFinalWideshot() override;
    void HandleInput(float /*dt*/) override {}

    // The numpad's callbacks: the text typed so far, and the pad closed (the answer given).
    void OnNumPadValue(const String& text);
    void CloseNumPad();

    void ShowSolution();
    bool HasOnePlayerWon() const;
    bool IsTryoutOver() const;

    // The answer typed or chosen; meaningful once HasAnswer.
    std::int32_t GetAnswer() const { return m_answer; }
    bool HasAnswer() const { return m_answerGiven; }
    const KopfrechnenTask& GetTask() const { return m_task; }
    Player* GetBuzzingPlayer() const { return m_buzzingPlayer; }
    std::int32_t GetTaskCount() const { return m_taskCount; }
    HudQuestion* GetQuestionHud() const { return m_questionHud; }
    HudNumPad* GetNumPad() const { return m_numPad; }
    Timer* GetBuzzTimer() const { return m_buzzTimer; }
    Timer* GetAnswerDelayTimer() const { return m_answerDelayTimer; }

private:
    void BuildStateMachine();
    void CreateHud();
    const QuizOpponentTunables& GetTunables() const;
    void QueueVoiceEvent(const char* event);
    bool HasOnePlayerWonCondition() { return HasOnePlayerWon(); }
    bool IsTryoutOverCondition() { return IsTryoutOver(); }
    void SetPanelsActive(const Player* player);

    void NextQuestionEnter();
    void ShowQuestionEnter();
    void CheckBuzz(float dt);
    void ShowQuestionExit();
    void ShowInputEnter();
    void AiInputUpdate(float dt);
    void CountdownEnter();
    void CountdownExit();
    void ShowRightAnswerEnter();
    void BuzzTimeoutEnter();
    // The answer is in (typed, chosen by the computer, or none when the countdown ran out).
    void EndAnswer();
    // The countdown on the buzzing side's panel.
    void StartCountdown();

    // The description's settings, or the defaults below when it has none of this game's kind.
    KopfrechnenMiniGameInfo* m_settings = &m_defaultSettings;
    HudQuestion* m_questionHud = nullptr;
    HudNumPad* m_numPad = nullptr;
    std::int32_t m_answer = -1;
    bool m_answerGiven = false;
    Player* m_buzzingPlayer = nullptr;
    std::int32_t m_taskCount = 0;
    Timer* m_buzzTimer;
    Timer* m_answerDelayTimer;
    // A human's numpad is open for input; its callbacks count only then.
    bool m_padOpen = false;
    bool m_questionsReady = false;
    KopfrechnenTask m_task;
    KopfrechnenMiniGameInfo m_defaultSettings;
};
