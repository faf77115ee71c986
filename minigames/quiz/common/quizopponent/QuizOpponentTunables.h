#pragma once

#include <array>
#include <cstdint>

class QuizAi;
class Serializer;

// The computer opponent's numbers that the buzzer quizzes share (the buzzer, licence-plate, true-or-false
// and arithmetic quizzes): per difficulty (easy, medium, hard) the reaction time range in seconds, the
// hit rate and the chances of not buzzing and not answering in percent, and the quiz's timing.
// A minimum reaction time above the maximum is kept as read; the opponent then draws between the two
// in reverse.
struct QuizOpponentTunables
{
    static constexpr std::int32_t DIFFICULTY_COUNT = 3;
    using PerDifficulty = std::array<std::int32_t, DIFFICULTY_COUNT>;

    float noBuzzTimeout = 30.0f;
    float playerTimerDelay = 7.0f;
    PerDifficulty minReactionTime{7, 3, 1};
    PerDifficulty maxReactionTime{11, 5, 5};
    PerDifficulty hitRate{70, 90, 70};
    PerDifficulty noBuzzChance{0, 0, 0};
    PerDifficulty noAnswerChance{0, 0, 0};
    float postBuzzDelay = 0.5f;

    // Easy's five values, Medium's five, Hard's five (each named after its difficulty), then
    // "No Buzzing Timeout", "Player Timer Delay" and "Post Buzzing Delay".
    void Serialize(Serializer& serializer);

    // Which values a game hands to its opponent: the reaction times and hit rate only, or also the two
    // chances.
    enum class Copy
    {
        TimesAndHitRate,
        All,
    };
    // Copies the values of every difficulty into the opponent's three parameter sets. The games call it
    // when they apply their scene and at the start of every frame, before the opponent acts, so a value
    // edited while a game runs counts from the next frame on.
    void ApplyTo(QuizAi& ai, Copy copy) const;
};
