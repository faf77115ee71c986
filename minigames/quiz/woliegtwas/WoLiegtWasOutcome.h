#pragma once

#include "audio/voice/VoiceOverId.h"

#include <cstdint>

// What the moderator says and the audience does when a round's pins are compared: the nearer human pin
// is applauded; against the computer a human's loss disappoints the audience (or it boos), with a line
// on a pin in the sea; a computer pin further off than 1000 km makes the human's win the host's miss;
// equal distances get a sigh and the tie line.
struct WoLiegtWasOutcome
{
    enum class Crowd
    {
        Clap,
        Sigh,
        Disappointed,
    };

    VoiceOverId voice;
    // The player index the line is spoken to.
    std::int32_t speaker;
    Crowd crowd;
};

WoLiegtWasOutcome ChooseWoLiegtWasOutcome(std::int32_t firstKm, std::int32_t secondKm, bool againstComputer,
                                          bool firstPinInSea);
