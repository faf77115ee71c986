#include "audio/effects/SoundEntry.h"

#include "foundation/core/RandomGenerator.h"

#include <utility>

namespace
{
// Fewer variants than this simply alternate.
constexpr std::size_t kShuffledVariants = 3;

// Walking from the second variant to the last, each changes place with one of itself and those before.
void Shuffle(std::vector<SoundSampleData*>& variants)
{
    for (std::size_t i = 1; i < variants.size(); ++i)
    {
        const auto j = static_cast<std::size_t>(g_randomGenerator->GetInt(0, static_cast<std::int32_t>(i + 1)));
        std::swap(variants[i], variants[j]);
    }
}
} // namespace

SoundSampleData* SoundEntry::TakeInTurn()
{
    SoundSampleData* taken = variants[next];
    ++next;
    if (next < variants.size())
        return taken;
    next = 0;
    if (variants.size() >= kShuffledVariants)
    {
        Shuffle(variants);
        if (variants.front() == taken)
            next = 1;
    }
    return taken;
}

SoundSampleData* SoundEntry::TakeAtRandom() const
{
    return variants[static_cast<std::size_t>(g_randomGenerator->GetIndex(static_cast<std::int32_t>(variants.size())))];
}
