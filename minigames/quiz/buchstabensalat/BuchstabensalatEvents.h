#pragma once

// The letter-scramble quiz's own events, spelt as the game has always spelt them.
namespace BuchstabensalatEvents
{
inline constexpr const char* NEXT_ROUND_VOICE_FINISHED = "BUCHSTABENSALAT_EVENT_NEXT_ROUND_VOICE_FINISHED";
inline constexpr const char* LETTER_PLACED = "BUCHSTABENSALAT_EVENT_LETTER_PLACED";
inline constexpr const char* COUNTDOWN_START = "BUCHSTABENSALAT_EVENT_COUNTDOWN_START";
inline constexpr const char* COUNTDOWN_FINISHED = "BUCHSTABENSALAT_EVENT_COUNTDOWN_FINISHED";
inline constexpr const char* PLAYER_CORRECT_VOICE_FINISHED = "BUCHSTABNSALAT_EVENT_PLAYER_CORRECT_VOICE_FINISHED";
inline constexpr const char* PLAYER_WRONG_VOICE_FINISHED = "BUCHSTABENSALAT_EVENT_PLAYER_WRONG_VOICE_FINISHED";
inline constexpr const char* TIMEOUT_VOICE_FINISHED = "BUCHSTABENSALAT_EVENT_TIMEOUT_VOICE_FINISHED";
// Names the game makes with the others though no state of it waits for them.
inline constexpr const char* SHOW_SOLUTION_VOICE_FINISHED = "BUCHSTABENSALAT_SHOW_SOLUTION_VOICE_FINISHED";
inline constexpr const char* GAME_OVER = "BUCHSTABENSALAT_EVENT_GAME_OVER";
// A question table without a usable word ends the game at its first round.
inline constexpr const char* NO_WORDS = "BUCHSTABENSALAT_EVENT_NO_WORDS";
} // namespace BuchstabensalatEvents
