#pragma once

#include "foundation/text/String.h"

#include <cstdint>
#include <vector>

// The character ids of the game (their texts are CharacterIdTable's) and the lookups that game states,
// menus and minigames make on them. Comparisons are exact unless said otherwise.
//
//   if (IsContestantCharacter(id)) variation = GetCharacterVariation(id);
//   const String& opponent = GetRandomContestantId();

const String& GetTamoCharacterId();
const String& GetOrvandCharacterId();
const String& GetMarvikCharacterId();
const String& GetDorelCharacterId();
const String& GetSchoolTeacherCharacterId();

// True for "SchoolTeacher" and "HippyGirl".
bool IsFemaleCharacter(const String& id);
// False for the presenters and the host (Marvik, Tamo, Dorel, in any letter case), true for every other
// text, the host's first name Orvand included.
bool IsContestantCharacter(const String& id);
// The default outfit: "Dark" for "HippyGirl", "Default" for every other id.
String GetCharacterVariation(const String& id);
// The position in the contestant list, letter case ignored; CONTESTANT_INDEX_NONE for any other text.
inline constexpr std::int32_t CONTESTANT_INDEX_NONE = 6;
std::int32_t GetContestantIndex(const String& id);
// "HippyGirl", "SchoolTeacher", "StrongGuy", "Beau", "HipGuy".
const std::vector<String>& GetContestantIdList();
// Tamo, "SchoolTeacher", "StrongGuy", "HippyGirl", "Beau", "HipGuy", Marvik.
const std::vector<String>& GetCharacterIdList();
// The position in the character list; CHARACTER_INDEX_NONE when the id is not listed.
inline constexpr std::int32_t CHARACTER_INDEX_NONE = 1;
std::int32_t GetCharacterIdIndex(const String& id);
// A contestant id drawn with the engine-wide generator (GetIndex of the list's size).
const String& GetRandomContestantId();
