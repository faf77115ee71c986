/*
 * Picks the spoken line, its player index and the crowd's reaction by testing for a tie, then a
 * nearer first pin, then the kind of opponent.
 */
#include "minigames/quiz/woliegtwas/WoLiegtWasOutcome.h"

namespace
{
constexpr std::int32_t kWoLiegtWasFarOffKm = 1000;
} // namespace

WoLiegtWasOutcome ChooseWoLiegtWasOutcome(std::int32_t firstKm, std::int32_t secondKm, bool againstComputer,
                                          bool firstPinInSea)
{
    using Crowd = WoLiegtWasOutcome::Crowd;
    if (firstKm == secondKm)
        return {VoiceOverId::ID_TIE, 0, Crowd::Sigh};
    if (firstKm < secondKm)
    {
        // Strictly greater: a computer pin at exactly 1000 km still gets the ordinary winner's
        // line.
        if (againstComputer && secondKm > kWoLiegtWasFarOffKm)
            return {VoiceOverId::ID_WRONGT, 1, Crowd::Clap};
        return {VoiceOverId::ID_PLCLOSER, 0, Crowd::Clap};
    }
    if (!againstComputer)
        return {VoiceOverId::ID_PLCLOSER, 1, Crowd::Clap};
    // Reached only when the first pin lost to the computer, so a winning pin in the sea gets no
    // remark.
    if (firstPinInSea)
        return {VoiceOverId::ID_PINSEA, 0, Crowd::Disappointed};
    return {VoiceOverId::ID_TCLOSER, 1, Crowd::Disappointed};
}
