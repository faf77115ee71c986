#pragma once

#include "foundation/text/String.h"

#include <cstdint>
#include <vector>

class QuizSystem;
class RandomGenerator;
class WerLuegtMiniGameInfo;

// One answer of the statement quiz's current question as the board shows it: its number (the 1-based
// position in its row, which stays with it through the shuffle), its text, the file name of its
// voice-over and whether it is correct.
struct WerLuegtAnswer
{
    std::int32_t number = -1;
    String text;
    String voiceOver;
    bool correct = false;
};

// The question system's current answers in board order; cells missing from a short row read as empty.
std::vector<WerLuegtAnswer> ReadWerLuegtAnswers(const QuizSystem& questions);

// The host's decision for one round: on which answer he will buzz (its number, -1 for none) and why.
struct WerLuegtPlan
{
    enum class Aim
    {
        None,         // the roll said: no buzz in this round
        Correct,      // a correct answer drawn from the board's correct ones
        FirstCorrect, // Hard: the first correct answer in board order
        Wrong,        // a wrong answer drawn from the board's wrong ones
        NoCandidate,  // the board holds no answer of the kind the roll asked for
    };
    Aim aim = Aim::None;
    std::int32_t plannedNumber = -1;
};

// Plans a round: r = GetInt(0, 100); r below the no-buzz percentage of the difficulty plans nothing;
// below no-buzz + correct a correct answer (at difficulty 2 the first on the board, else board positions
// drawn with GetInt(0, board size) until one is correct); otherwise a wrong one drawn the same way. The
// wrong percentage is not read: the wrong branch takes the rest of 100. A board without an answer of
// the asked kind plans nothing (the drawing would never end). Logs its decision.
WerLuegtPlan PlanWerLuegtRound(const std::vector<WerLuegtAnswer>& board, const WerLuegtMiniGameInfo& tunables,
                               std::int32_t difficulty, RandomGenerator& random);

// The host's reaction range in seconds, the smaller value first: a maximum below the minimum is swapped
// (swapped tells the caller so), since the unsigned difference of the two would otherwise give a delay
// far beyond any round, and the host would never buzz.
struct WerLuegtReactionRange
{
    float minimum = 0.0f;
    float maximum = 0.0f;
    bool swapped = false;
};
WerLuegtReactionRange GetWerLuegtReactionRange(const WerLuegtMiniGameInfo& tunables);
