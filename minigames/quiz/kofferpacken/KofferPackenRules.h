#pragma once

#include "foundation/text/String.h"

#include <cstdint>
#include <vector>

class QuizSystem;
class RandomGenerator;

// The packing list's rules that do not need the stage: the row of an object, the clock of each click and
// the computer's click.
//
// Clock: a click's timeout clock starts with the list's time less the 5-s countdown (timeout - 5 s), or
// 4 s for the new object of a list longer than one; once it runs out the 5-s countdown follows. Both run
// on into the next click while 3 or more objects were expected before the click, so with the defaults a
// list of n objects gives n s plus the countdown for all clicks but the last and 4 s plus the countdown
// for the new object.

// One object of the board: its name (column 0) and its voice-over file (column 1).
struct KofferPackenObject
{
    String name;
    String voiceOver;
};

KofferPackenObject ReadKofferPackenObject(const QuizSystem& questions);

inline constexpr float KOFFERPACKEN_COUNTDOWN_SECONDS = 5.0f;
inline constexpr float KOFFERPACKEN_NEW_OBJECT_SECONDS = 4.0f;
// From this many expected objects on, the clocks run on into the next click.
inline constexpr std::int32_t KOFFERPACKEN_CLOCK_RUNS_ON = 3;

// The seconds the timeout clock starts with for a click with `expected` objects still to click.
float KofferPackenClickSeconds(float timeout, std::int32_t expected, std::int32_t listLength);
// Whether the clocks run on into the next click after a click made with `expectedBeforeClick` objects
// expected, the countdown not having run out.
bool KofferPackenClocksRunOn(bool countdownExpired, std::int32_t expectedBeforeClick);

// The computer's click: the front of the expected objects; with more than 2 expected and a roll of 0 to
// 99 at or above the hit chance, an object 1 to expected - 1 places further down the list. -1 for an
// empty list.
std::int32_t ChooseKofferPackenClick(const std::vector<std::int32_t>& expected, std::int32_t hitChance,
                                     RandomGenerator& random);

