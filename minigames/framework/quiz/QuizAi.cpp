/*
 * Plays a computer opponent in a quiz: when it buzzes, how long it thinks and which number it
 * answers. StartBuzzTimer draws a delay, Update counts it down, and CheckBuzz reports its end and
 * starts the answer timer. When that runs out, Update calls the answer callback with the event
 * name; the number itself comes from ChooseAnswer. Chances and buzz times are read through
 * m_current, one of three settings held in the object.
 */
#include "minigames/framework/quiz/QuizAi.h"

#include "foundation/core/RandomGenerator.h"
#include "foundation/diagnostics/Log.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr std::size_t RESERVED_ANSWERS = 5;
constexpr std::size_t RESERVED_CANDIDATES = 6;

bool Contains(const std::vector<std::int32_t>& numbers, std::int32_t number)
{
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// The list must not be empty. The size is passed as the upper bound and the result is used as an
// index, so the bound has to be exclusive: three numbers give index 0 to 2.
std::int32_t PickFrom(const std::vector<std::int32_t>& numbers)
{
    return numbers[static_cast<std::size_t>(g_randomGenerator->GetInt(0, static_cast<std::int32_t>(numbers.size())))];
}
} // namespace

// Any value other than easy or medium means hard here, whereas SetDifficulty ignores values
// outside the range.
QuizAi::QuizAi(std::int32_t difficulty)
    : m_current(difficulty == DIFFICULTY_EASY ? &m_easy : difficulty == DIFFICULTY_MEDIUM ? &m_medium : &m_hard)
{
    m_rightAnswers.reserve(RESERVED_ANSWERS);
    m_wrongAnswers.reserve(RESERVED_ANSWERS);
}

void QuizAi::SetDifficulty(std::int32_t difficulty)
{
    if (difficulty >= DIFFICULTY_EASY && difficulty <= DIFFICULTY_HARD)
        m_current = &GetDifficultySettings(difficulty);
}

QuizAiSettings& QuizAi::GetDifficultySettings(std::int32_t difficulty)
{
    switch (difficulty)
    {
    case DIFFICULTY_EASY:
        return m_easy;
    case DIFFICULTY_MEDIUM:
        return m_medium;
    case DIFFICULTY_HARD:
        return m_hard;
    default:
        return *m_current;
    }
}

void QuizAi::SetAnswerRange(std::int32_t lowest, std::int32_t highest)
{
    m_lowestAnswer = lowest;
    m_highestAnswer = highest;
}

void QuizAi::SetAnswerCallback(const AnswerCallback& callback, const String& eventName)
{
    m_answerCallback = callback;
    m_eventName = eventName;
}

std::int32_t QuizAi::Roll() const
{
    return g_randomGenerator->GetInt(0, 100);
}

void QuizAi::StartBuzzTimer()
{
    // With times from 2 to 6 a draw of 0.25 gives 0.25 * 4 + 2 = 3.
    m_buzzTimer = g_randomGenerator->GetFloat() * static_cast<float>(m_current->maxBuzzTime - m_current->minBuzzTime) +
                  static_cast<float>(m_current->minBuzzTime);
    if (Roll() < m_current->noBuzzChance)
        m_buzzTimer = std::numeric_limits<float>::max();
}

// The buzz timer is not reset here: once it has run out, each further call returns true and draws
// a new answer time.
bool QuizAi::CheckBuzz()
{
    if (m_buzzTimer > 0.0f)
        return false;
    StartAnswerTimer();
    return true;
}

void QuizAi::StartAnswerTimer()
{
    m_answering = true;
    // Between 1 and 4; a draw of 0.5 gives 2.5.
    m_answerTimer = 1.0f + 3.0f * g_randomGenerator->GetFloat();
    if (Roll() < m_current->noAnswerChance)
        m_answerTimer = std::numeric_limits<float>::max();
}

bool QuizAi::RollHit()
{
    return Roll() < m_current->hitChance;
}

std::int32_t QuizAi::PickRight() const
{
    if (m_rightAnswers.empty())
    {
        Log("QuizAi::ChooseAnswer: no right answer is set; the opponent answers %d", m_lowestAnswer);
        return m_lowestAnswer;
    }
    return PickFrom(m_rightAnswers);
}

// On a miss it picks a number in the range that is neither right nor listed as wrong already. With
// a range of 1 to 4, right answer 2 and wrong answer 3, it picks 1 or 4.
std::int32_t QuizAi::ChooseAnswer()
{
    if (RollHit())
        return PickRight();
    std::vector<std::int32_t> candidates;
    candidates.reserve(RESERVED_CANDIDATES);
    for (std::int32_t number = m_lowestAnswer; number <= m_highestAnswer; ++number)
        if (!Contains(m_wrongAnswers, number) && !Contains(m_rightAnswers, number))
            candidates.push_back(number);
    if (candidates.empty())
    {
        Log("QuizAi::ChooseAnswer: no wrong answer is left between %d and %d; the opponent answers right",
            m_lowestAnswer, m_highestAnswer);
        return PickRight();
    }
    return PickFrom(candidates);
}

void QuizAi::SetRightAnswer(std::int32_t number)
{
    m_rightAnswers.assign(1, number);
}

// Duplicates are kept, and a number added twice is drawn twice as often.
void QuizAi::AddRightAnswer(std::int32_t number)
{
    m_rightAnswers.push_back(number);
}

void QuizAi::ClearRightAnswers()
{
    m_rightAnswers.clear();
}

void QuizAi::AddWrongAnswer(std::int32_t number)
{
    m_wrongAnswers.push_back(number);
}

void QuizAi::ClearWrongAnswers()
{
    m_wrongAnswers.clear();
}

void QuizAi::Update(float dt)
{
    if (m_buzzTimer > 0.0f)
        m_buzzTimer -= dt;
    if (m_answerTimer > 0.0f)
        m_answerTimer -= dt;
    if (m_answering && m_answerTimer <= 0.0f)
    {
        // Cleared before the callback, so each started answer is reported once and the callback
        // may start the next one.
        m_answering = false;
        // The callback is optional (games set it to post the answer as an event): an unset one would be
        // called through a null target, so the answer is only chosen.
        if (m_answerCallback.IsBound())
            m_answerCallback(m_eventName);
    }
}
