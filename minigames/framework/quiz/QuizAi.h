#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/text/String.h"
#include "world/players/QuizBuzzer.h"

#include <cstdint>
#include <vector>

// One difficulty's numbers of the quiz opponent: when it buzzes (seconds), and the chances in percent
// that its answer is right, that it gives no answer and that it does not buzz at all.
struct QuizAiSettings
{
    std::int32_t difficulty = 0;
    std::int32_t minBuzzTime = 0;
    std::int32_t maxBuzzTime = 0;
    std::int32_t hitChance = 0;
    std::int32_t noAnswerChance = 0;
    std::int32_t noBuzzChance = 0;
};

// The host's hands when the host plays a quiz as player 2: after a rolled time it buzzes (the player
// asks CheckBuzz instead of the buzzer input), a rolled time later it answers through the answer
// callback, and its answer is right or wrong by a roll. One parameter set per difficulty (easy 7-11 s,
// hit 70 %; medium 3-5 s, hit 90 %; hard 1-5 s, hit 70 %), which a minigame may overwrite. Every roll
// draws from the engine-wide generator.
//
//   QuizAi ai(1);
//   ai.SetAnswerRange(1, 4);
//   ai.SetRightAnswer(question.correct);
//   ai.SetAnswerCallback(Delegate<void, const String&>(this, &Game::PostEvent), "AI_ANSWER");
//   ai.StartBuzzTimer();
//   ... every frame: ai.Update(dt); on the event: Answer(ai.ChooseAnswer());
//
// A player (the game world, a layer below the minigame framework, which it may not include) asks the
// computer's buzzer through QuizBuzzer; the opponent answers that one question for it.
class QuizAi : public QuizBuzzer
{
public:
    using AnswerCallback = Delegate<void, const String&>;

    enum Difficulty : std::int32_t
    {
        DIFFICULTY_EASY = 0,
        DIFFICULTY_MEDIUM = 1,
        DIFFICULTY_HARD = 2,
    };

    // Easy for 0, medium for 1, hard for any other value.
    explicit QuizAi(std::int32_t difficulty);

    // 0 to 2 select that set; other values change nothing.
    void SetDifficulty(std::int32_t difficulty);
    // The set of 0 to 2, for a minigame to overwrite; the current set for other values.
    QuizAiSettings& GetDifficultySettings(std::int32_t difficulty);
    const QuizAiSettings& GetCurrentSettings() const { return *m_current; }

    void SetAnswerRange(std::int32_t lowest, std::int32_t highest);
    void SetAnswerCallback(const AnswerCallback& callback, const String& eventName);

    // Rolls the time to the buzz; with the no-buzz roll the opponent never buzzes.
    void StartBuzzTimer();
    // True (starting the answer timer anew) on every call once the buzz time has passed.
    bool CheckBuzz() override;
    // Rolls 1 to 4 seconds to the answer; with the no-answer roll it never answers.
    void StartAnswerTimer();
    bool IsAnswerPending() const { return m_answerTimer > 0.0f; }
    float GetBuzzTimer() const { return m_buzzTimer; }
    float GetAnswerTimer() const { return m_answerTimer; }

    // A new roll: would the answer be right.
    bool RollHit();
    // On a hit a random right answer; otherwise a random number of the range that is neither right nor
    // excluded. Without such a number it gives a right one, without right ones the lowest of the range:
    // a question row that leaves no wrong (or no right) answer would otherwise draw from an empty list,
    // and the computer must still answer something the game can score.
    std::int32_t ChooseAnswer();

    void SetRightAnswer(std::int32_t number);
    void AddRightAnswer(std::int32_t number);
    void ClearRightAnswers();
    // An answer the opponent must not give as its wrong answer.
    void AddWrongAnswer(std::int32_t number);
    void ClearWrongAnswers();

    // Runs the timers down; when the answer time has passed, calls the answer callback with the event.
    void Update(float dt);

private:
    std::int32_t Roll() const;
    std::int32_t PickRight() const;

    QuizAiSettings* m_current;
    QuizAiSettings m_easy{DIFFICULTY_EASY, 7, 11, 70, 0, 0};
    QuizAiSettings m_medium{DIFFICULTY_MEDIUM, 3, 5, 90, 0, 0};
    QuizAiSettings m_hard{DIFFICULTY_HARD, 1, 5, 70, 0, 0};
    float m_answerTimer = 0.0f;
    float m_buzzTimer = 0.0f;
    std::int32_t m_lowestAnswer = 0;
    std::int32_t m_highestAnswer = 0;
    std::vector<std::int32_t> m_rightAnswers;
    std::vector<std::int32_t> m_wrongAnswers;
    AnswerCallback m_answerCallback;
    String m_eventName;
    bool m_answering = false;
};
