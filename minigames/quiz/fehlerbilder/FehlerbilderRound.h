#pragma once

#include "foundation/math/Vector2i.h"
#include "foundation/text/String.h"

#include <cstdint>

class QuizSystem;
class RandomGenerator;

// The spot-the-difference rules without HUD, sound or files. Marks live in the 480 × 240 pixels of one
// picture as the pictures movie shows it; the question table gives the difference on the pictures'
// 1024-wide scale.

namespace FehlerbilderRules
{
inline constexpr std::int32_t MARK_WIDTH = 480;
inline constexpr std::int32_t MARK_HEIGHT = 240;
inline constexpr std::int32_t TABLE_WIDTH = 1024;
// A mark counts when it lies closer than this to the difference (whole pixels, truncated).
inline constexpr std::int32_t HIT_DISTANCE = 35;
} // namespace FehlerbilderRules

// One row of the question table as the game reads it: the picture difficulty (column 0: exactly "EASY"
// 0, exactly "HARD" 2, anything else 1), the two pictures' file names below "Images/" (column 2 trimmed
// with ".png"; the second with its first "FEHLER" made "FEHLERF", the same file when there is none)
// and the difference in mark pixels (columns 4 and 5).
struct FehlerbilderRound
{
    std::int32_t pictureDifficulty = 1;
    String firstPicture;
    String secondPicture;
    Vector2i solution;
};

FehlerbilderRound ReadFehlerbilderRound(const QuizSystem& questions);
std::int32_t FehlerbilderPictureDifficulty(const char* cell);
// The second picture's name for the first's.
String FehlerbilderSecondPicture(const String& firstPicture);
// A decimal cell on the 1024-wide scale × 480 / 1024 (integer division); a cell without a number is 0.
std::int32_t FehlerbilderMarkCoordinate(const char* cell);
// Closer than 35 whole pixels.
bool IsFehlerbilderMarkCorrect(const Vector2i& solution, const Vector2i& mark);
// The computer's mark: the solution itself when the roll GetInt(0, 100) is below the hit chance, else
// points drawn over the picture (x = GetIndex(480), then y = GetIndex(240)) until one lies 35 or more from the
// solution. A solution placed so that no such point exists is answered with the farthest corner.
Vector2i ChooseFehlerbilderAiMark(const Vector2i& solution, std::int32_t hitChance, RandomGenerator& random);
