#pragma once

#include <array>
#include <string_view>

// The texts of the game's character ids, which also name each character's model folder and files, and
// the two fixed lists of them. This is their one definition: the game world's lookups
// (world/characters/CharacterIds.h), the menus (ui/game/UiGameWorld.h) and the voice-overs
// (audio/voice/VoiceOverWorld.h) all answer from it.
namespace CharacterIdTable
{
inline constexpr const char* HIPPY_GIRL = "HippyGirl";
inline constexpr const char* SCHOOL_TEACHER = "SchoolTeacher";
inline constexpr const char* STRONG_GUY = "StrongGuy";
inline constexpr const char* BEAU = "Beau";
inline constexpr const char* HIP_GUY = "HipGuy";
// The presenter, the second presenter of the quiz games with two, and the host with his first name (the
// text of the host player's name and the speaker of the host's own voice lines).
inline constexpr const char* MARVIK = "Marvik";
inline constexpr const char* DOREL = "Dorel";
inline constexpr const char* TAMO = "Tamo";
inline constexpr const char* ORVAND = "Orvand";

inline constexpr std::array<const char*, 5> CONTESTANTS = {HIPPY_GIRL, SCHOOL_TEACHER, STRONG_GUY, BEAU, HIP_GUY};
// The order in which menus and save data index the characters.
inline constexpr std::array<const char*, 7> CHARACTERS = {TAMO, SCHOOL_TEACHER, STRONG_GUY, HIPPY_GIRL,
                                                          BEAU, HIP_GUY, MARVIK};

// True for the two female contestants; the comparison is exact.
inline bool IsFemale(std::string_view id)
{
    return id == SCHOOL_TEACHER || id == HIPPY_GIRL;
}
} // namespace CharacterIdTable
