#pragma once

// The spot-the-difference game's events.
namespace FehlerbilderEvents
{
inline constexpr const char* NEXT_ROUND_VOICE_FINISHED = "FEHLERBILDER_EVENT_NEXT_ROUND_VOICE_FINISHED";
inline constexpr const char* ASSETS_LOADED = "FEHLERBILDER_EVENT_ASSETS_LOADED";
inline constexpr const char* PLAYER_BUZZED = "FEHLERBILDER_EVENT_PLAYER_BUZZED";
inline constexpr const char* START_BUZZ_COUNTDOWN = "FEHLERBILDER_EVENT_START_BUZZ_COUNTDOWN";
inline constexpr const char* BUZZ_TIMEOUT = "FEHLERBILDER_EVENT_BUZZ_TIMEOUT";
inline constexpr const char* BUZZ_TIMEOUT_VOICE_FINISHED = "FEHLERBILDER_EVENT_BUZZ_TIMEOUT_VOICE_FINISHED";
inline constexpr const char* LOCATION_CONFIRMED = "FEHLERBILDER_EVENT_LOCATION_CONFIRMED";
inline constexpr const char* COUNTDOWN_START = "FEHLERBILDER_EVENT_COUNTDOWN_START";
inline constexpr const char* COUNTDOWN_FINISHED = "FEHLERBILDER_EVENT_COUNTDOWN_FINISHED";
inline constexpr const char* TIMEOUT_VOICE_FINISHED = "FEHLERBILDER_EVENT_TIMEOUT_VOICE_FINISHED";
inline constexpr const char* CONGRATS_FINISHED = "FEHLERBILDER_EVENT_CONGRATS_FINISHED";
// The lower-case w is the event's name as the show has it.
inline constexpr const char* WRONG_VOICE_FINISHED = "FEHLERBILDER_EVENT_wRONG_VOICE_FINISHED";
inline constexpr const char* SHOW_SOLUTION_VOICE_FINISHED = "FEHLERBILDER_EVENT_SHOW_SOLUTION_VOICE_FINISHED";
// Posted when the location is highlighted; the timed state moves on by itself.
inline constexpr const char* CORRECT_ANSWER_VOICE_FINISHED = "FEHLERBILDER_EVENT_CORRECT_ANSWER_VOICE_FINISHED";
} // namespace FehlerbilderEvents
