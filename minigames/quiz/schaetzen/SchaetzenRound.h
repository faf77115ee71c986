#pragma once

#include "foundation/text/String.h"

#include <array>
#include <cstdint>

class QuizSystem;

// One row of the estimation quiz's question table, read from the question system's current question
// (answers in row order): the question (column 0), its recording (1), the right number (4), the lowest
// and highest plausible numbers (5, 6) and the solution's recording (7). Numbers read as the integer
// conversion of their cell reads them (0 for a cell without a number).
struct SchaetzenRound
{
    String question;
    String voiceOver;
    String answerText;
    std::int32_t answer = 0;
    std::int32_t lowest = 0;
    std::int32_t highest = 0;
    String solutionVoiceOver;
};

SchaetzenRound ReadSchaetzenRound(const QuizSystem& questions);

// What a side typed: a number, or nothing yet, or it closed the pad without a number.
inline constexpr std::int32_t SCHAETZEN_NOT_GIVEN = -1;
inline constexpr std::int32_t SCHAETZEN_GAVE_UP = -2;

// What the numpad's text means as an estimate: SCHAETZEN_GAVE_UP for an empty text, else its integer
// conversion.
std::int32_t SchaetzenEstimateOf(const String& typed);

// The computer's estimate when it misses: the share of the larger distance to the plausible range's ends
// (percent of it) added to or taken from the right number; down when up leaves the range, up when down
// does, else the caller's choice. The result is rounded to two significant digits and clamped to the
// range (to its highest end when the range is reversed). All in single precision, as the estimate is
// worked out: 241 between 120 and 482 at 51.244812 % goes up to 364.5, which rounds to 370.
struct SchaetzenMiss
{
    float up = 0.0f;
    float down = 0.0f;
    // Which of the two the range leaves open: -1 only down, 1 only up, 0 either.
    std::int32_t forced = 0;
};
SchaetzenMiss SchaetzenMissCandidates(std::int32_t answer, std::int32_t lowest, std::int32_t highest, float percent);
std::int32_t SchaetzenRoundEstimate(float value, std::int32_t lowest, std::int32_t highest);

// Who scores for two estimates (a number, or SCHAETZEN_GAVE_UP) of the right number. A side that gave up
// counts as the number -2 when estimates and distances are compared. Equal estimates or equal distances
// give no point: a tie in which the first side gave up (both giving up is one) shows nothing and
// disappoints; any other tie shows each side that gave a number. Otherwise a side that gave up loses,
// else the closer side wins. Each side's estimate and distance show when it gave a number, and the
// colours flag the loser (1) or a tie (both 0).
enum class SchaetzenVerdict
{
    TieFirstGaveUp,
    Tie,
    FirstWins,
    SecondWins,
};

struct SchaetzenOutcome
{
    SchaetzenVerdict verdict = SchaetzenVerdict::Tie;
    std::array<bool, 2> shown{};
    std::array<std::int32_t, 2> colour{1, 1};
    std::array<std::int64_t, 2> distance{};
    // The winner named the number exactly.
    bool exact = false;
};

SchaetzenOutcome DecideSchaetzen(std::int32_t first, std::int32_t second, std::int32_t answer);
