#pragma once

// The map quiz's own events.
namespace WoLiegtWasEvents
{
inline constexpr const char* NEW_ROUND_VO_FINISHED = "WOLIEGTWAS_EVENT_NEW_ROUND_VO_FINISHED";
inline constexpr const char* QUESTION_VO_FINISHED = "WOLIEGTWAS_EVENT_QUESTION_VO_FINISHED";
inline constexpr const char* POSITION_CHOSEN = "WOLIEGTWAS_EVENT_POSITION_CHOSEN";
inline constexpr const char* SHOW_SOLUTION_VO_FINISHED = "WOLIEGTWAS_EVENT_SHOW_SOLUTION_VO_FINISHED";
inline constexpr const char* CONGRATS_FINISHED = "WOLIEGTWAS_EVENT_CONGRATS_FINISHED";
// A question table without a row ends the game at its first round.
inline constexpr const char* NO_QUESTIONS = "WOLIEGTWAS_EVENT_NO_QUESTIONS";
} // namespace WoLiegtWasEvents
