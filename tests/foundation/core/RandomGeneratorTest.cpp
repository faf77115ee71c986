/*
 * Pins down the number sequence, the ranges and the ownership rules of the generator behind
 * g_randomGenerator. That global is shared by the tests, so a test that depends on particular
 * numbers seeds it first, and the test that installs other generators ends with the built-in one
 * in place.
 */
#include "foundation/core/RandomGenerator.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A range of 0 to 32768 covers every 15-bit number, so GetInt returns the raw numbers of the
// sequence unchanged.
std::vector<std::int32_t> Draw(std::size_t count)
{
    std::vector<std::int32_t> numbers;
    for (std::size_t i = 0; i < count; ++i)
        numbers.push_back(g_randomGenerator->GetInt(0, 32768));
    return numbers;
}

// Counts its destruction, to show who owns an installed generator.
class CountingGenerator final : public RandomGenerator
{
public:
    explicit CountingGenerator(int& destroyed) : m_destroyed(destroyed) {}
    ~CountingGenerator() override { ++m_destroyed; }

    void SetSeed(std::uint32_t) override {}
    float GetFloat() override { return 0.5f; }
    float GetFloatSigned() override { return 0.0f; }
    std::int32_t GetInt(std::int32_t min, std::int32_t) override { return min; }
    std::int32_t GetIndex(std::int32_t) override { return 0; }

private:
    int& m_destroyed;
};
} // namespace

TEST(RandomGenerator, SeededSequenceIsThe15BitLinearCongruentialSequence)
{
    g_randomGenerator->SetSeed(1);
    // These are the numbers that rand of the Microsoft C runtime gives for seed 1.
    EXPECT_EQ(Draw(8), (std::vector<std::int32_t>{41, 18467, 6334, 26500, 19169, 15724, 11478, 29358}));

    g_randomGenerator->SetSeed(2026);
    const std::vector<std::int32_t> first = Draw(20);
    g_randomGenerator->SetSeed(2026);
    EXPECT_EQ(Draw(20), first);
}

TEST(RandomGenerator, RangesOfTheDraws)
{
    g_randomGenerator->SetSeed(1); // numbers 41, 18467, 6334, ...
    EXPECT_FLOAT_EQ(g_randomGenerator->GetFloat(), 41.0f / 32768.0f);
    // Each draw consumes one number, so the order of these four lines matters. The signed form
    // maps 0 to -16383 / 16384.5 and 32767 to 16384 / 16384.5, which keeps both ends strictly
    // inside -1 and 1.
    EXPECT_FLOAT_EQ(g_randomGenerator->GetFloatSigned(), (18467.0f - 16383.0f) / 16384.5f);
    // The upper bound is exclusive: 6334 % 10 is 4, so the result is 14.
    EXPECT_EQ(g_randomGenerator->GetInt(10, 20), 10 + 6334 % 10);
    // 26500 / 32768 * 100 is about 80.87, truncated to 80.
    EXPECT_EQ(g_randomGenerator->GetIndex(100), static_cast<std::int32_t>(26500.0f / 32768.0f * 100.0f));

    g_randomGenerator->SetSeed(7);
    for (int i = 0; i < 1000; ++i)
    {
        // With an exclusive upper bound, 0 is the only value in this range.
        EXPECT_EQ(g_randomGenerator->GetInt(0, 1), 0);
        const float unit = g_randomGenerator->GetFloat();
        EXPECT_TRUE(unit >= 0.0f && unit < 1.0f);
        const float signedUnit = g_randomGenerator->GetFloatSigned();
        EXPECT_TRUE(signedUnit > -1.0f && signedUnit < 1.0f);
        const std::int32_t index = g_randomGenerator->GetIndex(3);
        EXPECT_TRUE(index >= 0 && index < 3);
    }
}

TEST(RandomGenerator, DegenerateRequestsGiveTheLowerBound)
{
    g_randomGenerator->SetSeed(3);
    EXPECT_EQ(g_randomGenerator->GetIndex(0), 0);
    EXPECT_EQ(g_randomGenerator->GetIndex(-4), 0);
    EXPECT_EQ(g_randomGenerator->GetInt(5, 5), 5);
    // A maximum at or below the minimum leaves nothing to choose from, so the minimum comes back.
    EXPECT_EQ(g_randomGenerator->GetInt(5, -2), 5);
    // The width of this range does not fit a signed 32-bit integer. A draw has 15 bits, so the
    // result lies at most 32767 above the minimum.
    const std::int32_t wide = g_randomGenerator->GetInt(INT32_MIN, INT32_MAX);
    EXPECT_TRUE(wide >= INT32_MIN && wide < INT32_MIN + 32768);
}

TEST(RandomGenerator, InstalledGeneratorsAreOwnedAndReplaced)
{
    RandomGenerator* builtIn = g_randomGenerator;
    int destroyed = 0;
    auto* first = new CountingGenerator(destroyed);
    SetRandomGenerator(first);
    EXPECT_EQ(g_randomGenerator, first);
    SetRandomGenerator(first); // installing the current one again keeps it
    EXPECT_EQ(destroyed, 0);

    // Installing a different generator deletes the one installed before it.
    SetRandomGenerator(new CountingGenerator(destroyed));
    EXPECT_EQ(destroyed, 1);
    // Null deletes the installed generator and brings the built-in one back.
    SetRandomGenerator(nullptr);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(g_randomGenerator, builtIn);
    SetRandomGenerator(nullptr); // the built-in generator is never deleted
    EXPECT_EQ(g_randomGenerator, builtIn);
}
