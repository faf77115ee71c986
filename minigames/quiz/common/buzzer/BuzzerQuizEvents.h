#pragma once

#include "foundation/text/String.h"

// The event names of one buzzer quiz: the game's name in capitals, "_EVENT_" and what happened, for
// example "TOVESK_EVENT_PLAYER_BUZZED". Each game makes its set once at start-up.
//
//   const BuzzerQuizEvents TOVESK_EVENTS("TOVESK");
struct BuzzerQuizEvents
{
    explicit BuzzerQuizEvents(const char* prefix);

    String nextQuestionVoiceFinished;
    String playerBuzzed;
    String startBuzzCountdown;
    String buzzTimeout;
    String buzzTimeoutVoiceFinished;
    String showSolutionVoiceFinished;
    String correctAnswerVoiceFinished;
    String playerAnswered;
    String countdownStart;
    String congratsFinished;
    String playerWrongVoiceFinished;
    String bothWrongVoiceFinished;
    String countdownFinished;
    String timeoutVoiceFinished;
    String wrongPointVoiceFinished;
};
