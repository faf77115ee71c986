#pragma once

#include <cstdint>
#include <vector>

class SoundSampleData;

// The files one sound name stands for (its numbered variants, or the one unnumbered file), each with
// one reference held by the entry's owner, and the two ways the managers choose among them.
struct SoundEntry
{
    std::vector<SoundSampleData*> variants;
    // The variant TakeInTurn gives next.
    std::uint32_t next = 0;

    // The variants one after the other. At the end of each cycle three or more variants are shuffled
    // with the engine's generator, and a new cycle never starts with the variant that ended the last one;
    // two variants alternate, one always plays.
    SoundSampleData* TakeInTurn();
    // Any variant, drawn anew each time (the same one may come twice in a row).
    SoundSampleData* TakeAtRandom() const;
};
