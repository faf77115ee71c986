#pragma once

#include "foundation/text/String.h"

#include <cstdint>
#include <string>

class QuizSystem;

// One row of the letter-scramble quiz's question table: the clue (column 0) and the solution word
// (column 4), lower-cased from A to Z (other bytes stay). The board takes at most 17 letters, so only a
// word of 1 to 17 letters can be completed: other rows are not usable.
struct BuchstabensalatWord
{
    static constexpr std::size_t MAX_LETTERS = 17;

    String clue;
    std::string solution;

    bool IsUsable() const { return !solution.empty() && solution.size() <= MAX_LETTERS; }
};

BuchstabensalatWord ReadBuchstabensalatWord(const QuizSystem& questions);

// The solution's letters in an order shuffled uniformly from the engine-wide generator; when the first
// or the last letter then equals the solution's, the first and last are swapped once (no further check,
// so a word that begins and ends with one letter may keep a coincidence).
std::string ScrambleBuchstabensalatWord(const std::string& solution);

// The scrambled order's first and last letters swapped when either equals the solution's.
void SwapBuchstabensalatEnds(const std::string& solution, std::string& scrambled);
