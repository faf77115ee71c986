/*
 * Gives a buzzer quiz the names of the events that drive its state machine, each put together from
 * the game's prefix and a fixed ending, so that games with different prefixes do not react to each
 * other's events.
 */
#include "minigames/quiz/common/buzzer/BuzzerQuizEvents.h"

namespace
{
String BuzzerQuizEventName(const char* prefix, const char* what)
{
    // Both arguments fill a %s, so neither may be null.
    return String::Format("%s_EVENT_%s", prefix, what);
}
} // namespace

// The quiz keeps a reference to this set, not a copy, so the object must outlive every game built
// with it. The initialisers follow the order in which the members are declared.
BuzzerQuizEvents::BuzzerQuizEvents(const char* prefix)
    : nextQuestionVoiceFinished(BuzzerQuizEventName(prefix, "NEXT_QUESTION_VOICE_FINISHED")),
      playerBuzzed(BuzzerQuizEventName(prefix, "PLAYER_BUZZED")),
      startBuzzCountdown(BuzzerQuizEventName(prefix, "START_BUZZ_COUNTDOWN")),
      buzzTimeout(BuzzerQuizEventName(prefix, "BUZZ_TIMEOUT")),
      buzzTimeoutVoiceFinished(BuzzerQuizEventName(prefix, "BUZZ_TIMEOUT_VOICE_FINISHED")),
      showSolutionVoiceFinished(BuzzerQuizEventName(prefix, "SHOW_SOLUTION_VOICE_FINISHED")),
      correctAnswerVoiceFinished(BuzzerQuizEventName(prefix, "CORRECT_ANSWER_VOICE_FINISHED")),
      playerAnswered(BuzzerQuizEventName(prefix, "PLAYER_ANSWERED")),
      countdownStart(BuzzerQuizEventName(prefix, "COUNTDOWN_START")),
      congratsFinished(BuzzerQuizEventName(prefix, "CONGRATS_FINISHED")),
      playerWrongVoiceFinished(BuzzerQuizEventName(prefix, "PLAYER_WRONG_VOICE_FINISHED")),
      bothWrongVoiceFinished(BuzzerQuizEventName(prefix, "BOTH_WRONG_VOICE_FINISHED")),
      countdownFinished(BuzzerQuizEventName(prefix, "COUNTDOWN_FINISHED")),
      timeoutVoiceFinished(BuzzerQuizEventName(prefix, "TIMEOUT_VOICE_FINISHED")),
      wrongPointVoiceFinished(BuzzerQuizEventName(prefix, "WRONG_POINT_VOICE_FINISHED"))
{
}
