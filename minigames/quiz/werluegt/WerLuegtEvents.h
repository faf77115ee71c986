#pragma once

// The statement quiz's own events.
namespace WerLuegtEvents
{
inline constexpr const char* QUESTION_VOICE_OVER = "WERLUEGT_EVENT_QUESTION_VOICE_OVER";
inline constexpr const char* BUZZ_TIMEOUT = "WERLUEGT_EVENT_BUZZ_TIMEOUT";
inline constexpr const char* PLAYER_BUZZ = "WERLUEGT_EVENT_PLAYER_BUZZ";
inline constexpr const char* TIMEOUT_VOICE_FINISHED = "WERLUEGT_EVENT_TIMEOUT_VOICE_FINISHED";
inline constexpr const char* RESULT_VOICE_FINISHED = "WERLUEGT_EVENT_RESULT_VOICE_FINISHED";
inline constexpr const char* NEXT_ROUND_VOICE_FINISHED = "WERLUEGT_EVENT_NEXT_ROUND_VOICE_FINISHED";
// A question table without a usable row ends the game at its first round.
inline constexpr const char* NO_QUESTIONS = "WERLUEGT_EVENT_NO_QUESTIONS";
} // namespace WerLuegtEvents
