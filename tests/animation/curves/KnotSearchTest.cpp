#include "animation/curves/KnotSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace anim;

TEST(KnotSearch, FloatKnotsAnswerTheFirstKnotAfterTheTime)
{
    const float knots[] = {0.0f, 0.5f, 1.0f, 1.5f};
    const struct
    {
        float time;
        std::int32_t index;
    } cases[] = {
        {0.0f, 1}, {0.25f, 1}, {0.5f, 2},   {1.49f, 3},
        {1.5f, 3}, {7.0f, 3},  {-0.75f, 2}, // the sign is cleared: -0.75 searches as 0.75
    };
    for (const auto& row : cases)
    {
        EXPECT_EQ(FindKnotFloat32(4, knots, row.time), row.index) << row.time;
        EXPECT_EQ(FindKnotFloat32(4, knots, row.time, 3), row.index) << row.time;
    }
    EXPECT_EQ(FindKnotFloat32(0, knots, 0.25f), -1);
    EXPECT_EQ(FindKnotFloat32(1, knots, 0.25f), 0);
}

// The key is compared whole, as an unsigned number: a key past the knots' width answers the last knot
// instead of wrapping round to an early one.
TEST(KnotSearch, QuantisedKnotsCompareTheWholeKey)
{
    const std::uint8_t bytes[] = {0, 10, 20};
    const struct
    {
        std::int32_t key;
        std::int32_t index;
    } byteCases[] = {{25, 2}, {10, 2}, {5, 1}, {256, 2}, {0x105, 2}, {-1, 2}};
    for (const auto& row : byteCases)
    {
        EXPECT_EQ(FindKnotU8(3, bytes, row.key), row.index) << row.key;
        EXPECT_EQ(FindKnotU8(3, bytes, row.key, 0), row.index) << row.key;
    }

    const std::uint16_t words[] = {100, 200, 300, 400, 500};
    const struct
    {
        std::int32_t key;
        std::int32_t index;
    } wordCases[] = {{0, 0}, {199, 1}, {200, 2}, {499, 4}, {0x10000 + 250, 4}, {65535, 4}};
    for (const auto& row : wordCases)
    {
        EXPECT_EQ(FindKnotU16(5, words, row.key), row.index) << row.key;
        EXPECT_EQ(FindKnotU16(5, words, row.key, 4), row.index) << row.key;
    }
    EXPECT_EQ(FindKnotU16(0, words, 1), -1);
    EXPECT_EQ(FindKnotU8(0, bytes, 1), -1);
}

// Sorted lists of every length answer as the definition does.
TEST(KnotSearch, LongAndShortListsAnswerAlike)
{
    for (const std::int32_t count : {1, 2, 15, 16, 17, 40, 300})
    {
        std::vector<float> floats;
        std::vector<std::uint16_t> words;
        std::vector<std::uint8_t> bytes;
        for (std::int32_t i = 0; i < count; ++i)
        {
            floats.push_back(0.5f * static_cast<float>(i / 2));
            words.push_back(static_cast<std::uint16_t>(3 * (i / 2)));
            bytes.push_back(static_cast<std::uint8_t>(std::min(255, i / 2)));
        }
        const auto expected = [count](auto knots, auto key)
        {
            for (std::int32_t i = 0; i < count; ++i)
                if (knots[i] > key)
                    return i;
            return count - 1;
        };
        for (std::int32_t key = -2; key < 3 * count / 2 + 4; ++key)
        {
            const float time = 0.25f * static_cast<float>(key);
            EXPECT_EQ(FindKnotFloat32(count, floats.data(), time), expected(floats.data(), std::fabs(time)))
                << count << " " << time;
            EXPECT_EQ(FindKnotU16(count, words.data(), key), expected(words.data(), static_cast<std::uint32_t>(key)))
                << count << " " << key;
            EXPECT_EQ(FindKnotU8(count, bytes.data(), key), expected(bytes.data(), static_cast<std::uint32_t>(key)))
                << count << " " << key;
        }
    }
}

// Damaged knots out of order are still searched by halving the count: the answer is the halving search's,
// not the number of knots at or below the key.
TEST(KnotSearch, DisorderedKnotsAreSearchedByHalving)
{
    const std::uint8_t bytes[] = {5, 5, 0};
    EXPECT_EQ(FindKnotU8(3, bytes, 1), 0);
    const std::uint16_t words[] = {0, 0, 9, 0, 0};
    EXPECT_EQ(FindKnotU16(5, words, 1), 2);
    const float floats[] = {0.0f, 2.0f, 0.5f, 1.0f};
    EXPECT_EQ(FindKnotFloat32(4, floats, 0.75f), 3);
}
