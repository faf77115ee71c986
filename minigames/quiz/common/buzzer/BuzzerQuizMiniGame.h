#pragma once

#include "audio/voice/VoiceOverId.h"
#include "minigames/framework/bases/QuizMiniGame.h"

#include <cstdint>
#include <optional>

class HudAnswers;
class HudQuestion;
class Player;
class Timer;
struct BuzzerQuizEvents;
struct QuizOpponentTunables;

// The buzzer flow of the multiple-choice quizzes: a question shows, either side may buzz (player one
// wins a buzz in the same frame, the computer buzzes through its quiz opponent), and the side that
// buzzed picks one of four answers within the player timer delay plus a 5-second countdown. A wrong
// answer or a countdown that runs out hands the question to the other side, whose countdown starts at
// once. A right first answer scores 1, a right second-chance answer 2, a second chance that runs out
// 1 for the side that had it; two wrong answers or no buzz score nothing. The game ends when a side
// has the winning points or, in a tryout, after 3 questions, and also when the question table has no
// usable row, which then sends READY UP straight on to FINAL WIDESHOT.
//
//   READY UP -> BRANCH IS GAME OVER -> NEXT QUESTION -> SHOW QUESTION (-> BUZZ COUNTDOWN -> BUZZ TIMEOUT
//   -> SHOW SOLUTION) -> SHOW ANSWERS -> (COUNT DOWN) -> ANSWER CHOSEN -> ANSWER CORRECT | ANSWER WRONG ...
//
// A game supplies its event names (BuzzerQuizEvents), its tunables, its winning points and what it
// shows and says; the states, timers, scoring and statistics are the flow's. Games call
// LoadBuzzerContent from LoadContent.
//
// The guest, licence-plate and photo quizzes run this one flow rather than a copy each, so that a mend
// to buzzing, answering or scoring reaches all three at once: we keep one way of doing each thing. What
// a single game would hold itself therefore lives here: BuildStateMachine, the HUD set-up (inside
// LoadBuzzerContent), the question update (QuestionUpdate, with the game's UpdateQuestionView for what
// it shows), OnAnswerSelected, IsGameOver, IsAnswerCorrect, IsSecondChance, and the members they share
// (active player, HUDs, chosen and right answer, second chance, question count, timers); a game keeps
// its settings and what only it shows, after these.
class BuzzerQuizMiniGame : public QuizMiniGame
{
public:
    static constexpr std::int32_t ANSWER_COUNT = 4;
    static constexpr std::int32_t TRYOUT_QUESTIONS = 3;
    // The visible countdowns: before the no-buzz time-out and after the player timer delay.
    static constexpr float COUNTDOWN_SECONDS = 5.0f;
    // Queued events arrive this long after the voice-over before them has ended.
    static constexpr float VOICE_EVENT_OFFSET = 1.0f;
    // Answer states on the answers widget.
    static constexpr std::int32_t ANSWER_NEUTRAL = 0;
    static constexpr std::int32_t ANSWER_WRONG = 1;
    static constexpr std::int32_t ANSWER_RIGHT = 2;
    static constexpr std::int32_t ANSWERS_DRAW_ORDER = 1000;
    // A chosen or right answer that is none of the four.
    static constexpr std::int32_t NO_ANSWER = -1;
    // The in-game tutorial's texts (offsets from the game's first page): how to buzz, how to answer,
    // and the second player's buzzer, shown in turns with the first when two people play.
    static constexpr std::int32_t TUTORIAL_BUZZ = 0;
    static constexpr std::int32_t TUTORIAL_ANSWER = 1;
    static constexpr std::int32_t TUTORIAL_SECOND_BUZZ = 2;

    // The first state of each question is named nextQuestionState; firstChosenAnswer is the chosen answer
    // until the first question shows.
    explicit BuzzerQuizMiniGame(const BuzzerQuizEvents& events, const char* nextQuestionState = "NEXT QUESTION",
                                std::int32_t firstChosenAnswer = 0);
    ~BuzzerQuizMiniGame() override;

    void OnTutorialClosed() override;
    bool IsClearLead() const override;
    void Update(float dt) override;
    void UpdateScene() override;
    void OnFinalWideshot() override;
    void HandleInput(float /*dt*/) override {}

    // The answers widget's choice (0 to 3); posts the answered event, which only an asking state takes.
    void OnAnswerSelected(std::int32_t index);

    bool IsGameOver() const;
    bool IsAnswerCorrect() const;
    bool IsSecondChance() const { return m_secondChance; }

    const BuzzerQuizEvents& GetEvents() const { return m_events; }
    // The side that buzzed or has the second chance; null between questions.
    Player* GetAnsweringPlayer() const { return m_activePlayer; }
    std::int32_t GetChosenAnswer() const { return m_chosenAnswer; }
    // The right answer's place on the widget, taken when the question shows; -1 when none is right.
    std::int32_t GetRightAnswer() const { return m_rightAnswer; }
    std::int32_t GetQuestionCount() const { return m_questionCount; }
    // False when the question table had no usable row.
    bool HasQuestions() const { return m_questionsReady; }
    HudQuestion* GetQuestionHud() const { return m_questionHud; }
    HudAnswers* GetAnswersHud() const { return m_answersHud; }
    Timer* GetBuzzTimer() const { return m_buzzTimer; }
    Timer* GetAnswerDelayTimer() const { return m_answerDelayTimer; }

protected:
    // The games that share the guest quiz's opponent tunables hand them over every frame as well, so that
    // a tunable edited while the game runs takes effect at once; a game with tunables of its own clears this.
    bool m_tunablesEveryFrame = true;

    // What the game makes of the flow.
    virtual const QuizOpponentTunables& GetTunables() const = 0;
    virtual std::int32_t GetWinningPoints() const = 0;
    virtual const char* GetMusicName() const = 0;
    // The voice-over of the first question (later ones say ID_NEXT).
    virtual VoiceOverId GetFirstQuestionVoiceOver() const = 0;
    // NEXT QUESTION: whether the players fall idle as soon as the scene shows, before the panels and
    // widgets are cleared (no by default: after the game's own preparation).
    virtual bool IdlesAsTheSceneShows() const { return false; }
    // NEXT QUESTION, before the voice-over: the game's own preparation (none by default).
    virtual void PrepareNextQuestion() {}
    // SHOW QUESTION, first of all (none by default).
    virtual void BeginQuestion() {}
    // SHOW QUESTION, once the timers run: puts the current question on the question widget and says it.
    virtual void ShowQuestion() = 0;
    // Every frame while the question shows, before the buzzers are read.
    virtual void UpdateQuestionView(float dt) = 0;
    // The praise for the active side's right answer.
    virtual VoiceOverId GetCorrectVoiceOver() const = 0;
    // Said about the active side on a wrong answer, and before its opponent's chance; none by default.
    virtual std::optional<VoiceOverId> GetWrongVoiceOver() const { return std::nullopt; }
    virtual std::optional<VoiceOverId> GetWaitVoiceOver() const { return std::nullopt; }
    // The announcement of the solution, and the file that names it for a game whose rows have one (a
    // name without a recording plays the stand-in pause, as any missing voice-over does).
    virtual VoiceOverId GetSolutionVoiceOver() const = 0;
    virtual std::optional<String> GetSolutionVoiceOverFile() const = 0;
    // Whether the announcement first drops the voice-overs still queued (no by default).
    virtual bool ClearsVoicesBeforeSolution() const { return false; }
    // SHOW QUESTION, last of all, once the question is recorded (nothing by default).
    virtual void EndQuestionSetup() {}
    // A side has buzzed (nothing by default).
    virtual void OnBuzz(Player* /*player*/) {}
    // BUZZ COUNTDOWN begins (nothing by default).
    virtual void OnBuzzCountdown() {}
    // SHOW QUESTION or BUZZ COUNTDOWN ends (nothing by default).
    virtual void OnQuestionHidden() {}
    // BUZZ TIMEOUT begins: nobody buzzed (nothing by default).
    virtual void OnBuzzTimeout() {}
    // SHOW ANSWERS begins (nothing by default).
    virtual void OnAnswersShown() {}
    // Whether SHOW ANSWERS leaves the answering side's panel lit, so the players see whose answer is awaited
    // (the guest and licence-plate quizzes); by default both panels go dark, as the photo quiz has them.
    virtual bool LightsAnsweringPanel() const { return false; }
    // COUNT DOWN begins, once the countdown runs (nothing by default).
    virtual void OnCountDown() {}
    // A human player one answered, the seconds after the answers showed (0 once the countdown had begun);
    // added to "totalSecondsFromBuzzingToAnswer" by default.
    virtual void RecordAnswerTime(float seconds);
    // HIGHLIGHT ANSWER: how the event that ends it comes; queued after the voice-over by default.
    virtual void EndHighlight(const String& event);

    // Load, just before the game's voice-over table is read: the game's own voice set-up (none by default).
    virtual void PrepareVoiceOvers() {}

    // LoadContent's shared part: the question table "Questions.csv" of the game's folder (4 answers,
    // 1 right; a table without a usable row is logged and ends the game), the opponent's answer range
    // and event, the game's voice-over table "VoiceOvers/<voiceTable>" over the general one, and the two
    // widgets (the answers drawn at 1000) with both panels counting to the winning points.
    void LoadBuzzerContent(const char* voiceTable, std::int32_t questionLayout, std::int32_t answersLayout);
    // The speaker index of a line about the active side: 1 for player two, else 0.
    std::int32_t ActiveSpeaker() const;
    // States a game may lead elsewhere.
    State* GetAnswerCorrectState() const { return m_answerCorrectState; }
    State* GetHighlightAnswerState() const { return m_highlightAnswerState; }
    State* GetGameOverBranch() const { return m_gameOverBranch; }
    void QueueVoiceEvent(const String& event);
    // The camera on the side that answers.
    void ShowAnsweringSide();

private:
    void BuildStateMachine(const char* nextQuestionState);
    // The branch conditions as the state machine calls them.
    bool GameOverCondition() { return IsGameOver(); }
    bool AnswerCorrectCondition() { return IsAnswerCorrect(); }
    bool SecondChanceCondition() { return IsSecondChance(); }

    // The states (BuzzerQuizStates.cpp).
    void NextQuestionEnter();
    void ShowQuestionEnter();
    void QuestionUpdate(float dt);
    void QuestionExit();
    void BuzzCountdownEnter();
    void BuzzCountdownExit();
    void BuzzTimeoutEnter();
    void ShowAnswersEnter();
    void AskingExit();
    void CountDownEnter();
    void CountDownExit();
    void AnswerChosenEnter();
    void AnswerCorrectEnter();
    void AnswerWrongEnter();
    void PlayerWrongEnter();
    void BothWrongEnter();
    void PlayerTimeoutEnter();
    void OtherPlayerTimeoutEnter();
    void OtherPlayersChanceEnter();
    void ShowSolutionEnter();
    void HighlightAnswerEnter();
    void CheckBuzzers();
    void AddPoints(Player* player, std::int32_t points);
    // The active side asks for an answer: the computer's answer timer runs (no tutorial), or the Flash
    // input opens with the answer's tutorial text.
    void AskActivePlayer();
    // The buzz's tutorial text, with the second player's in turns when both sides are people.
    void ShowBuzzTutorial();

    // Who is active: the manager's active player and the panels' "active" flags.
    void MakeActive(Player* player);
    void ClearActive();
    void SetBothActive();

    const BuzzerQuizEvents& m_events;
    Player* m_activePlayer = nullptr;
    HudQuestion* m_questionHud = nullptr;
    HudAnswers* m_answersHud = nullptr;
    std::int32_t m_chosenAnswer;
    std::int32_t m_rightAnswer = NO_ANSWER;
    bool m_secondChance = false;
    std::int32_t m_questionCount = 0;
    bool m_questionsReady = false;
    Timer* m_buzzTimer;
    Timer* m_answerDelayTimer;
    State* m_answerCorrectState = nullptr;
    State* m_highlightAnswerState = nullptr;
    State* m_gameOverBranch = nullptr;
};
