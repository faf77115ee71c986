/*
 * Holds the duel's rules as free functions that work on their arguments alone, apart from the
 * random generator passed in. The time between the two presses decides the outcome, and the
 * outcome in turn decides who scores and who holds or loses which piece. The speed functions fit
 * the grab animations to the desired grab time, and the piece functions lay out the strand and
 * move broken-off pieces.
 */
#include "minigames/action/spaghetti/SpaghettiRules.h"

#include "foundation/core/RandomGenerator.h"
#include "minigames/action/spaghetti/SpaghettiMiniGameInfo.h"

#include <algorithm>

// With a tie time of 0.05 and a desired grab time of 0.2, a gap of 0.04 s is a tie, 0.05 up to
// just under 0.125 lets both grab, and 0.125 or more is too late.
SpaghettiOutcome SpaghettiOutcomeOfSecondPress(float elapsed, bool sameFrame, float tieTime, float desiredGrabTime)
{
    if (sameFrame || tieTime > elapsed)
        return SpaghettiOutcome::Tie;
    if ((desiredGrabTime + tieTime) * 0.5f > elapsed)
        return SpaghettiOutcome::BothGrab;
    return SpaghettiOutcome::SecondTooLate;
}

// A desired grab time of 0 would divide by zero: the grab plays at its own speed and is reached at the press.
float SpaghettiGrabSpeed(float grabTime, float desiredGrabTime)
{
    return desiredGrabTime > 0.0f ? grabTime / desiredGrabTime : 1.0f;
}

bool SpaghettiGrabReached(float grabTime, float speed, float elapsed, float desiredGrabTime)
{
    return !(desiredGrabTime > 0.0f) || grabTime <= speed * elapsed;
}

float SpaghettiSecondGrabSpeed(float secondGrabTime, float firstGrabTime, float firstSpeed, float elapsed)
{
    // Without time left of the first grab (or a first speed to divide by) the second grab plays at its own speed.
    const float remaining = firstSpeed > 0.0f ? firstGrabTime / firstSpeed - elapsed : 0.0f;
    // Aims for both hands to arrive together. If the first needs 0.2 s and the second press comes
    // 0.08 s later, 0.12 s remain and 0.133 / 0.12 gives about 1.11. The cap of 2 applies to later
    // presses, whose hand then arrives after the first.
    if (!(remaining > 0.0f))
        return 1.0f;
    return std::min(secondGrabTime / remaining, 2.0f);
}

SpaghettiComputerPress SpaghettiPlanComputerPress(const SpaghettiMiniGameInfo& settings, std::int32_t difficulty,
                                                  float signalDelay, RandomGenerator& random)
{
    SpaghettiComputerPress press;
    const float chance = random.GetFloat();
    // The strict comparison means a chance of 0 cannot win against a draw of 0 or more.
    if (static_cast<float>(settings.GetAiChanceOfFoul(difficulty)) > chance * 100.0f)
    {
        press.foul = true;
        // Ends 0.1 s short of the signal; the max keeps a shorter delay from giving a negative
        // time.
        press.time = random.GetFloat() * std::max(0.0f, signalDelay - 0.1f);
        return press;
    }
    const float fastest = settings.GetAiMinReactionTime(difficulty);
    const float slowest = settings.GetAiMaxReactionTime(difficulty);
    // Counted from the same start as the signal delay: delay 3, window 0.2 to 0.3 and a draw of
    // 0.5 give 3.25.
    press.time = signalDelay + fastest + (slowest - fastest) * random.GetFloat();
    return press;
}

std::int32_t SpaghettiScorer(bool foul, std::int32_t firstPresser, std::int32_t secondPresser, SpaghettiOutcome outcome)
{
    if (firstPresser < 0)
        return -1;
    // A foul is settled before the outcome is looked at; 1 - firstPresser is the other player, and
    // a second press means both fouled.
    if (foul)
        return secondPresser < 0 ? 1 - firstPresser : -1;
    return outcome == SpaghettiOutcome::Tie ? -1 : firstPresser;
}

SpaghettiHandout SpaghettiHandOut(SpaghettiOutcome outcome, std::int32_t firstGrabber, std::int32_t secondGrabber)
{
    SpaghettiHandout handout;
    // Each grabber takes the long piece on its own side; the short middle one goes to the first grabber.
    const std::size_t firstSide = firstGrabber == 0 ? 0 : 2;
    // Sides are piece indices 0 and 2, so this mirrors one to the other. If player 1 grabs first
    // and player 0 is too late, player 1 holds pieces 2 and 1, and piece 0 flies off.
    const std::size_t otherSide = 2 - firstSide;
    switch (outcome)
    {
    case SpaghettiOutcome::Undecided:
        break;
    case SpaghettiOutcome::FirstAlone:
        handout.holder = {firstGrabber, firstGrabber, firstGrabber};
        break;
    case SpaghettiOutcome::Tie:
        handout.launched = {true, true, true};
        break;
    case SpaghettiOutcome::BothGrab:
        handout.holder[firstSide] = firstGrabber;
        handout.holder[1] = firstGrabber;
        handout.holder[secondGrabber == 0 ? 0 : 2] = secondGrabber;
        break;
    case SpaghettiOutcome::SecondTooLate:
        handout.holder[firstSide] = firstGrabber;
        handout.holder[1] = firstGrabber;
        handout.launched[otherSide] = true;
        break;
    }
    return handout;
}

float SpaghettiPieceLength(std::int32_t index)
{
    return index == 1 ? 0.76f : 1.52f;
}

float SpaghettiPieceOffset(std::int32_t index)
{
    // The step of 1.14 is half a long piece plus half the short one (0.76 + 0.38), so neighbouring
    // ends meet without a gap.
    return static_cast<float>(index - 1) * 1.14f;
}

void SpaghettiLayPiece(SpaghettiPiece& piece, std::int32_t index, const Vector3& center)
{
    // Starts from a fresh piece so that no holder, spin or velocity carries over from the previous
    // round.
    piece = SpaghettiPiece{};
    piece.length = SpaghettiPieceLength(index);
    piece.position = center + Vector3(SpaghettiPieceOffset(index), 0.0f, 0.0f);
}

void SpaghettiFlyPiece(SpaghettiPiece& piece, float dt)
{
    if (piece.mode != SpaghettiPiece::FLYING)
        return;
    piece.rotation = piece.rotation + piece.angularVelocity * dt;
    // Gravity changes the velocity before the position uses it, so the fall already shows in the
    // first step.
    piece.velocity.y -= SPAGHETTI_GRAVITY * dt;
    piece.position = piece.position + piece.velocity * dt;
}
