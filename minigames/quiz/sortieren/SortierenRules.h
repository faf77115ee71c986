#pragma once

#include "foundation/text/String.h"

#include <array>
#include <cstdint>
#include <vector>

class QuizSystem;

// The word-sorting game's rules that do not need the stage: a question row and the markers of a word.
//
// The scale has nine markers; the words on it stand on the first markers in their order, and placing a
// word on marker m puts it before the word standing there (on the marker after the last word, at the
// end). So a word's right marker is the first marker whose word ranks above it, or the one after the
// last word when none does; every other word's marker, and the marker after the last word when that is
// not the right one, is a wrong place.

inline constexpr std::int32_t SORTIEREN_WORD_COUNT = 9;
inline constexpr std::int32_t SORTIEREN_MARKER_COUNT = 9;

// A row: the question (column 0), its voice-over file (1), the nine words in their right order (4 to
// 12) and the two end labels of the scale (13, 14). Usable only when all nine words are there.
struct SortierenQuestion
{
    String question;
    String voiceOver;
    std::array<String, SORTIEREN_WORD_COUNT> words;
    std::array<String, 2> labels;
    bool usable = false;
};

SortierenQuestion ReadSortierenQuestion(const QuizSystem& questions);

// The word standing on each marker (a button 0 to 8, -1 for none) and the rank of each button's word.
using SortierenSlots = std::array<std::int32_t, SORTIEREN_MARKER_COUNT>;
using SortierenRanks = std::array<std::int32_t, SORTIEREN_WORD_COUNT>;

// The right marker of the word on the button and the wrong markers in marker order. Markers holding no
// button or one outside 0 to 8 count as empty, and a button outside 0 to 8 ranks 0: the slots come from
// the board movie, and a button number outside the nine words would read past their ranks. The right
// marker stays at most 8 and no wrong marker 9 is added: the board has no tenth marker to place on.
struct SortierenMarkers
{
    std::int32_t right = 0;
    std::vector<std::int32_t> wrong;
};

SortierenMarkers FindSortierenMarkers(const SortierenSlots& slots, const SortierenRanks& rankOfButton, std::int32_t button);

// The computer's marker: the wrong markers shuffled by the engine's generator, then a roll of 0 to 99;
// at or above the hit chance the first wrong marker, else the right one (also when there is no wrong
// marker: a miss needs a wrong place to go to, and a board whose every other marker is the right one's
// has none).
std::int32_t ChooseSortierenMarker(SortierenMarkers markers, std::int32_t hitChance);
