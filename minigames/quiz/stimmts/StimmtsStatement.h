#pragma once

#include "foundation/text/String.h"

#include <cstdint>
#include <utility>

class QuizSystem;

// The current row of the true-or-false quiz's statement table: the statement (column 0), its
// recording (1), its truth (column 3's integer: 0 false, any other value true), the solution text (4)
// and the solution's recording (5). The question system reads the row with two "answers", which are
// columns 4 and 5; cells missing from a short row read as empty.
struct StimmtsStatement
{
    String statement;
    String voiceOver;
    std::int32_t truthValue = 0;
    String solution;
    String solutionVoiceOver;

    bool IsTrue() const { return truthValue != 0; }
};

StimmtsStatement ReadStimmtsStatement(const QuizSystem& questions);

// What each panel shows after a point: each player's panel counts its own wrong answers (the other
// player's points), at most 4 marks, so while either count is above 4 both lose 4. First: the first
// player's panel, second: the second player's.
std::pair<std::int32_t, std::int32_t> StimmtsPanelPoints(std::int32_t firstPoints, std::int32_t secondPoints);
