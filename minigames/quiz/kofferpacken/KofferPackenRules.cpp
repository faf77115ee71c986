/*
 * Stateless helpers that read an object's row, time a click and pick the computer's click.
 */
#include "minigames/quiz/kofferpacken/KofferPackenRules.h"

#include "foundation/core/RandomGenerator.h"
#include "minigames/framework/quiz/QuizSystem.h"

KofferPackenObject ReadKofferPackenObject(const QuizSystem& questions)
{
    const QuizQuestion& row = questions.GetCurrentQuestion();
    return {String(row.text != nullptr ? row.text : ""), String(row.text1 != nullptr ? row.text1 : "")};
}

float KofferPackenClickSeconds(float timeout, std::int32_t expected, std::int32_t listLength)
{
    // With a timeout of 9, a list of 4 starts at 4 seconds for every click; a list of one takes
    // the line below.
    if (expected == 1 && listLength != 1)
        return KOFFERPACKEN_NEW_OBJECT_SECONDS;
    return timeout - KOFFERPACKEN_COUNTDOWN_SECONDS;
}

bool KofferPackenClocksRunOn(bool countdownExpired, std::int32_t expectedBeforeClick)
{
    return !countdownExpired && expectedBeforeClick >= KOFFERPACKEN_CLOCK_RUNS_ON;
}

std::int32_t ChooseKofferPackenClick(const std::vector<std::int32_t>& expected, std::int32_t hitChance,
                                     RandomGenerator& random)
{
    if (expected.empty())
        return -1;
    const auto count = static_cast<std::int32_t>(expected.size());
    std::int32_t place = 0;
    // With 1 or 2 expected no roll is drawn. At a chance of 70, rolls 70 to 99 miss, and starting
    // at place 1 keeps a miss off the right object.
    if (count > 2 && random.GetIndex(100) >= hitChance)
        place = random.GetInt(1, count - 1);
    return expected[static_cast<std::size_t>(place)];
}
