/*
 * Checks a view over memory owned by the caller, set up by Init with a base pointer, a byte
 * offset, an element count, a stride and an element size. Each copy walks both views with their
 * own offsets and strides and stops at the smaller count, so interleaved layouts can be taken
 * apart and rearranged.
 */
#include "render/device/StridedArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

TEST(StridedArrayTest, CopiesOnlyTheElementsBothSidesHold)
{
    // Interleaved source: (short value, short padding) per element.
    std::array<std::uint16_t, 8> source{1, 0xAAAA, 2, 0xAAAA, 3, 0xAAAA, 4, 0xAAAA};
    struct Case
    {
        std::int32_t sourceCount;
        std::int32_t destinationCount;
        std::int32_t copied;
    };
    // The source counts up from 1, so element i must become i + 1 where copied and stay 0 beyond.
    // 3 into 6 gives 1 2 3 0 0 0, and an empty source changes nothing.
    for (const Case c : {Case{3, 6, 3}, Case{4, 2, 2}, Case{0, 4, 0}})
    {
        std::array<std::uint16_t, 6> destination{};
        StridedArray from;
        // A stride of 4 with elements of 2 bytes steps over the 0xAAAA padding; the destination is
        // packed with a stride of 2.
        from.Init(source.data(), 0, c.sourceCount, 4, 2);
        StridedArray to;
        to.Init(destination.data(), 0, c.destinationCount, 2, 2);
        to.CopyShorts(from);
        for (std::int32_t i = 0; i < 6; ++i)
            EXPECT_EQ(destination[static_cast<std::size_t>(i)], i < c.copied ? i + 1 : 0)
                << c.sourceCount << " into " << c.destinationCount << " at " << i;
    }
}

TEST(StridedArrayTest, VectorsMoveBetweenLayoutsWithOffsets)
{
    // Source: (float x3 position, float x2 uv); destination: (float x2 uv, float x3 position).
    std::array<float, 10> source{1, 2, 3, 0.5f, 0.25f, 4, 5, 6, 0.75f, 1};
    std::array<float, 10> destination{};
    StridedArray from;
    StridedArray to;
    // Both layouts take 20 bytes per vertex, which is five floats. The position moves from byte 0
    // to byte 8, behind the uv.
    from.Init(source.data(), 0, 2, 20, 12);
    to.Init(destination.data(), 8, 2, 20, 12);
    to.CopyVector3(from);
    // The same views are set up again for the uv, which moves from byte 12 to byte 0.
    from.Init(source.data(), 12, 2, 20, 8);
    to.Init(destination.data(), 0, 2, 20, 8);
    to.CopyVector2(from);
    EXPECT_EQ(destination, (std::array<float, 10>{0.5f, 0.25f, 1, 2, 3, 0.75f, 1, 4, 5, 6}));

    to.CopyVector2(to); // copying onto itself leaves it alone
    EXPECT_EQ(destination[0], 0.5f);
}

TEST(StridedArrayTest, ElementsOfAnySizeMoveByteForByte)
{
    // Three-byte colours behind a 2-byte tag, packed into a 4-byte stride.
    const std::array<std::uint8_t, 10> source{0xEE, 0xEE, 1, 2, 3, 0xEE, 0xEE, 4, 5, 6};
    std::array<std::uint8_t, 8> destination{};
    StridedArray from;
    StridedArray to;
    // Init takes a pointer to writable bytes, hence the cast, though this side is only read.
    // Elements start at bytes 2 and 7 here and land at bytes 1 and 5, so destination bytes 0 and 4
    // keep their zero.
    from.Init(const_cast<std::uint8_t*>(source.data()), 2, 2, 5, 3);
    to.Init(destination.data(), 1, 2, 4, 3);
    to.CopyElementBytes(from, 3);
    EXPECT_EQ(destination, (std::array<std::uint8_t, 8>{0, 1, 2, 3, 0, 4, 5, 6}));
}

TEST(StridedArrayTest, ElementsOfEverySizeMoveWithoutTouchingTheirNeighbours)
{
    // Each size class of the chunked moves, its edges included, between guard bytes on both sides.
    for (const std::size_t bytes : {1u, 2u, 3u, 5u, 7u, 8u, 13u, 16u, 20u, 31u, 32u, 33u, 44u, 64u, 70u})
    {
        SCOPED_TRACE(bytes);
        constexpr std::int32_t Count = 3;
        // The source has 3 spare bytes before each element and 2 behind it, the destination one on
        // each side. With 1-byte elements the strides are 6 and 3.
        const std::size_t sourceStride = bytes + 5;
        const std::size_t targetStride = bytes + 2;
        std::vector<std::uint8_t> source(sourceStride * Count);
        for (std::size_t i = 0; i < source.size(); ++i)
            source[i] = static_cast<std::uint8_t>(i + 1);
        std::vector<std::uint8_t> destination(targetStride * Count, 0xEE);
        // Starts as a copy of the filled destination, so the comparison covers the guard bytes too
        // and a move that writes too far is caught.
        std::vector<std::uint8_t> expected = destination;
        for (std::size_t element = 0; element < Count; ++element)
            std::copy_n(&source[element * sourceStride + 3], bytes, &expected[element * targetStride + 1]);
        StridedArray from;
        StridedArray to;
        from.Init(source.data(), 3, Count, static_cast<std::int32_t>(sourceStride), static_cast<std::int32_t>(bytes));
        to.Init(destination.data(), 1, Count, static_cast<std::int32_t>(targetStride), static_cast<std::int32_t>(bytes));
        to.CopyElementBytes(from, bytes);
        EXPECT_EQ(destination, expected);
        to.CopyElementBytes(to, bytes); // onto itself: unchanged
        EXPECT_EQ(destination, expected);
    }
}
