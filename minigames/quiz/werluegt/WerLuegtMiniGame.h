#pragma once

#include "minigames/framework/bases/QuizMiniGame.h"
#include "minigames/quiz/werluegt/WerLuegtMiniGameInfo.h"

#include <cstdint>
#include <memory>

class HudQuestion;
class HudStatement;
class Player;
struct QuizAnswer;
class Timer;
class WerLuegtAi;

// The statement quiz: a question is read, then its ten answers (three correct, shuffled) show one after
// another on the statement widget for the settings' seconds each, with a time bar and a voice-over.
// While an answer shows both sides may buzz (player one wins a buzz in the same frame; the host buzzes
// by WerLuegtAi); the buzzing side stakes the point on that answer: a correct one scores for it, a wrong
// one for the other side. Nobody buzzing through all ten ends the round without points. The game ends
// when a side has more than 4 points, in a tryout once 3 points have been given in all.
//
//   READY UP -> START ROUND -> FIRST ANSWER -> WAITING FOR BUZZ (-> WAS LAST ANSWER -> NEXT ANSWER ...
//   -> TIMEOUT LAST ANSWER) -> PLAYER BUZZED -> WAS ANSWER CORRECT -> CORRECT | WRONG ANSWER
//   -> IS GAME OVER -> NEXT ROUND -> START ROUND ...
class WerLuegtMiniGame final : public QuizMiniGame
{
public:
    static constexpr const char* NAME = "WerLuegtMiniGame";
    static constexpr const char* VOICE_TABLE = "WerLuegt.csv";
    static constexpr std::int32_t ANSWER_COUNT = 10;
    static constexpr std::int32_t CORRECT_COUNT = 3;
    static constexpr std::int32_t MAX_POINTS = 5;
    // More points than this end the game; in a tryout more points than TRYOUT_POINTS in all.
    static constexpr std::int32_t GAME_OVER_ABOVE = 4;
    static constexpr std::int32_t TRYOUT_POINTS = 2;
    static constexpr float BUZZ_SECONDS = 2.0f;
    static constexpr float VOICE_EVENT_OFFSET = 1.0f;

    WerLuegtMiniGame();
    ~WerLuegtMiniGame() override;

    const char* GetName() const override { return NAME; }
    bool IsClearLead() const override;
    void LoadContent() override;
    void OnFinalWideshot() override;
    void HandleInput(float dt) override;
    void GameUpdate(float dt) override;
    void Unload() override;
    // Kept until the host exists, then handed to him; the quiz opponent of the base is not told.
    void OnDifficultyChanged(std::int32_t difficulty) override;

    bool IsGameOver() const;
    bool IsAnswerCorrect() const;
    bool IsLastAnswer() const;

    WerLuegtAi* GetHost() const { return m_host.get(); }
    const WerLuegtMiniGameInfo& GetTunables() const { return *m_tunables; }
    Player* GetBuzzingPlayer() const { return m_buzzingPlayer; }
    std::int32_t GetAnswerIndex() const { return m_answerIndex; }
    std::int32_t GetRound() const { return m_round; }
    bool AreBuzzersOpen() const { return m_buzzersOpen; }
    HudQuestion* GetQuestionHud() const { return m_questionHud; }
    HudStatement* GetStatementHud() const { return m_statementHud; }

private:
    void BuildStateMachine();
    bool GameOverCondition() { return IsGameOver(); }
    bool AnswerCorrectCondition() { return IsAnswerCorrect(); }
    bool LastAnswerCondition() { return IsLastAnswer(); }

    void StartRoundEnter();
    void FirstAnswerEnter();
    void WaitingEnter();
    void WaitingUpdate(float dt);
    void WaitingExit();
    void NextAnswerEnter();
    void TimeoutLastAnswerEnter();
    void PlayerBuzzedEnter();
    void CorrectAnswerEnter();
    void WrongAnswerEnter();
    void NextRoundEnter();

    // Puts the answer at the index on the statement widget and gives it back.
    QuizAnswer ShowAnswerText();
    // Runs the time to buzz for the shown answer.
    void StartAnswerTimer();
    void AddPoint(Player* player);
    void HideQuestionWidgets();
    void QueueVoiceEvent(const char* event);
    std::int32_t BuzzingSpeaker() const;

    WerLuegtMiniGameInfo m_defaultTunables;
    WerLuegtMiniGameInfo* m_tunables = &m_defaultTunables;
    std::unique_ptr<WerLuegtAi> m_host;
    Player* m_buzzingPlayer = nullptr;
    HudQuestion* m_questionHud = nullptr;
    HudStatement* m_statementHud = nullptr;
    std::int32_t m_answerIndex = 0;
    std::int32_t m_round = 0;
    bool m_firstRound = true;
    bool m_buzzersOpen = false;
    Timer* m_reactionClock;
};
