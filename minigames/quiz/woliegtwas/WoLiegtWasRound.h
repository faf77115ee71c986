#pragma once

#include "foundation/math/Vector2i.h"
#include "foundation/text/String.h"

class QuizSystem;

// One row of the map quiz's question table: the question (column 0) and its recording (column 1), the
// solution's name (column 4), the target in map pixels (columns 5 and 6, decimal integers, kept inside
// the map; anything else reads as 0) and the solution's recording (column 8). Missing cells read empty.
struct WoLiegtWasRound
{
    String question;
    String questionVoiceOver;
    String solution;
    Vector2i target;
    String solutionVoiceOver;
};

WoLiegtWasRound ReadWoLiegtWasRound(const QuizSystem& questions);
