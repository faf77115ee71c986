#include "foundation/core/RandomGenerator.h"

#include "platform/crt/RandomSequence.h"

namespace
{
constinit RandomGeneratorStd s_builtInGenerator;

constexpr float kNumberScale = 1.0f / 32768.0f;
constexpr std::int32_t kSignedOffset = 16383;
constexpr float kSignedScale = 16384.5f;
} // namespace

constinit RandomGenerator* g_randomGenerator = &s_builtInGenerator;

void RandomGeneratorStd::SetSeed(std::uint32_t seed)
{
    SeedRandomSequence(seed);
}

float RandomGeneratorStd::GetFloat()
{
    return static_cast<float>(NextRandomNumber()) * kNumberScale;
}

float RandomGeneratorStd::GetFloatSigned()
{
    return static_cast<float>(NextRandomNumber() - kSignedOffset) / kSignedScale;
}

std::int32_t RandomGeneratorStd::GetInt(std::int32_t min, std::int32_t max)
{
    // An empty range has no number to draw from, and its modulo would divide by zero or a negative
    // width: it answers its bound without taking a number from the sequence.
    if (max <= min)
        return min;
    const std::int64_t range = static_cast<std::int64_t>(max) - min;
    return static_cast<std::int32_t>(min + NextRandomNumber() % range);
}

std::int32_t RandomGeneratorStd::GetIndex(std::int32_t n)
{
    if (n < 1)
        return 0;
    return static_cast<std::int32_t>(GetFloat() * static_cast<float>(n));
}

void SetRandomGenerator(RandomGenerator* generator)
{
    // Installing the current generator again keeps it: deleting the current one first would delete the
    // generator about to be installed.
    if (generator == g_randomGenerator)
        return;
    if (g_randomGenerator != &s_builtInGenerator)
        delete g_randomGenerator;
    g_randomGenerator = generator != nullptr ? generator : &s_builtInGenerator;
}
