#pragma once

#include "minigames/framework/MiniGameInfo.h"
#include "minigames/framework/bases/QuizMiniGame.h"

#include <cstdint>

// The settings of the sample quiz minigame: how many questions it asks and the seconds of each answer
// countdown; the pc's countdown comes from "MiniGameInfo_pc".
class SampleQuizMiniGameInfo : public MiniGameInfo
{
public:
    void Serialize(Serializer& serializer) override;
    void SerializePlatform(Serializer& serializer, const char* sectionName) override;

    std::int32_t questionCount = 2;
    float answerTime = 5.0f;
};

// A sample quiz minigame, test scaffolding: between READY UP and FINAL WIDESHOT it asks its questions
// from "Questions.csv" in its data folder (four answers, the first right). In "QUESTION" the
// countdown runs and the first player to buzz (a human with the player's button, the computer by its
// quiz opponent) answers in "ANSWER": a human with a direction (up, right, down, left for answers 1 to
// 4), the opponent when its answer time has passed. A right answer scores a point, a wrong one adds to
// the statistic "wrongAnswers"; a countdown that runs out moves on without points. It answers the name
// it was created under, which is also its data folder.
class SampleQuizMiniGame : public QuizMiniGame
{
public:
    static constexpr const char* QUESTION_STATE = "QUESTION";
    static constexpr const char* ANSWER_STATE = "ANSWER";
    static const String NEXT_QUESTION;
    static const String BUZZED;
    static const String AI_ANSWERED;
    static const String TIME_UP;
    static const String QUIZ_FINISHED;
    // The answers' directions, answers 1 to 4.
    static constexpr std::uint32_t ANSWER_ACTIONS[4] = {0x40554004u, 0x40554005u, 0x40554006u, 0x40554003u};

    explicit SampleQuizMiniGame(const char* name);

    const char* GetName() const override { return m_name; }
    // The player answering now (0 or 1), -1 for none.
    std::int32_t GetAnsweringPlayer() const { return m_answering; }
    std::int32_t GetAskedCount() const { return m_asked; }

private:
    void QuestionEnter();
    void QuestionUpdate(float dt);
    void AnswerUpdate(float dt);
    void OnAiAnswered(const String& event);
    void Answer(std::int32_t number);
    void MoveOn();
    std::int32_t QuestionCount() const;
    float AnswerTime() const;

    const char* m_name;
    std::int32_t m_asked = 0;
    std::int32_t m_answering = -1;
    bool m_questionsReady = false;
};
