/*
 * Computes strengths, durations, push chances, clock ticks and winners from the arguments alone;
 * it keeps no state and draws no random numbers, so equal input gives equal output.
 */
#include "minigames/action/baeumefaellen/BaeumeFaellenRules.h"

#include <algorithm>
#include <cmath>

float BaeumeFaellenRules::ComputerStrength(float u, float minimum, float maximum)
{
    // A draw of 0.5 between 0.5 and 0.8 gives 0.65.
    return u * maximum + (1.0f - u) * minimum;
}

bool BaeumeFaellenRules::IsPerfect(float strength)
{
    return strength >= PERFECT_STRENGTH;
}

float BaeumeFaellenRules::StrokeSeconds(StrokeKind stroke, std::int32_t missVariant)
{
    switch (stroke)
    {
    case StrokeKind::Miss:
        return missVariant == 1 ? MISS_V1_SECONDS : MISS_V2_SECONDS;
    case StrokeKind::Last:
        return LAST_HIT_SECONDS;
    case StrokeKind::Good:
    case StrokeKind::Perfect:
        break;
    }
    return GOOD_HIT_SECONDS;
}

bool BaeumeFaellenRules::PushSucceeds(std::int32_t strokes, std::int32_t minimumState, float probability, float u)
{
    // Tested first, so a minimum above 7 rules out a push even at the last stroke.
    if (strokes < minimumState)
        return false;
    // Nothing is left to cut: the chance is unbounded, for any factor above 0.
    if (strokes >= LAST_STROKE)
        return probability > 0.0f;
    // The return above keeps the divisor at 1 or more. At 3 strokes with a factor of 0.5 the
    // chance is 0.5 / 4 = 0.125.
    return u < probability / static_cast<float>(LAST_STROKE - strokes);
}

BaeumeFaellenRules::ClockTick BaeumeFaellenRules::TickClock(float remaining, float dt)
{
    ClockTick tick{};
    tick.before = static_cast<std::int32_t>(std::ceil(remaining));
    // Rounding up keeps 1 on show until the time is gone; 3.01 less 0.02 goes from 4 to 3.
    tick.after = static_cast<std::int32_t>(std::ceil(std::max(remaining - dt, 0.0f)));
    tick.changed = tick.after != tick.before;
    if (tick.changed && tick.after < 5)
        tick.sound = tick.after > 0 ? "sfx_countdown" : "sfx_countdown_end";
    return tick;
}

BaeumeFaellenRules::Decision BaeumeFaellenRules::Decide(bool second, std::int32_t trees1, std::int32_t trees2, float time1,
                                                        float time2)
{
    Decision decision{false, -1, false, false};
    if (trees1 == 0 && trees2 == 0)
    {
        // After the first side's turn an empty result is not a tie yet.
        decision.tie = second;
        return decision;
    }
    if (!second)
        return decision;
    if (trees1 != trees2)
    {
        decision.decided = true;
        decision.winner = trees1 > trees2 ? 0 : 1;
        return decision;
    }
    decision.equalTrees = true;
    if (time1 == time2)
    {
        decision.tie = true;
        return decision;
    }
    decision.decided = true;
    decision.winner = time1 < time2 ? 0 : 1;
    return decision;
}
