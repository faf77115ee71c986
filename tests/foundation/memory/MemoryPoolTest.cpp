/*
 * Exercises a pool of equal-sized elements cut from chunks that it requests on demand.
 * RecordingSource stands behind many of the pools and counts chunk requests and releases, which
 * shows when a pool grows, trims, clears or is destroyed; pools built with null delegates use a
 * source of their own. The tests rely on elements being handed out chunk by chunk in address
 * order, so an element's index tells which chunk it lies in. A recorder is declared before its
 * pool because the pool's destructor still releases chunks through it.
 */
#include "foundation/memory/MemoryPool.h"
#include "tests/foundation/memory/HeapTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace
{
// Chunk delegates that record every request and release.
struct RecordingSource
{
    std::vector<std::size_t> requests;
    std::vector<void*> releases;
    // Both delegates are bound to this object's address, so a copied or moved RecordingSource
    // would still record into the original.
    MemoryPool::ChunkAllocator allocator{this, &RecordingSource::Allocate};
    MemoryPool::ChunkReleaser releaser{this, &RecordingSource::Release};

    void* Allocate(std::size_t size)
    {
        requests.push_back(size);
        // Paired with operator delete[] in Release.
        return ::operator new[](size);
    }
    void Release(void* block)
    {
        releases.push_back(block);
        ::operator delete[](block);
    }
};

// Fixes the 16 that the table below writes out as a number.
static_assert(MemoryPool::ChunkTrailerSize == 16);

TEST(MemoryPool, ChunkLayoutFollowsTheElementSize)
{
    // Chunk request = 8192 element bytes + 16 trailer bytes + one word + room to place the chunk so that
    // element + 8 is a multiple of the element size's largest power-of-two factor.
    struct Case
    {
        std::size_t requested;
        std::size_t elementSize;
        std::size_t perChunk;
        std::size_t chunkRequest;
    };
    // For 48, 8192 / 48 gives 170 elements with 32 bytes left over, and 48 = 3 * 16 calls for 16
    // bytes of placement room.
    const Case cases[] = {
        {24, 24, 341, 8192 + 16 + 8 + 8},  // 8184 bytes used, 8 spare
        {64, 64, 128, 8192 + 16 + 8 + 64},
        {48, 48, 170, 8192 + 16 + 8 + 16},
        {2, 8, 1024, 8192 + 16 + 8 + 8},   // raised to one pointer
        {12, 16, 512, 8192 + 16 + 8 + 16}, // raised to a pointer multiple
    };
    for (const Case& test : cases)
    {
        RecordingSource recorder;
        MemoryPool pool(test.requested, &recorder.allocator, &recorder.releaser);
        EXPECT_EQ(pool.GetElementSize(), test.elementSize);
        EXPECT_EQ(pool.GetElementsPerChunk(), test.perChunk);
        void* element = pool.Allocate();
        ASSERT_NE(element, nullptr);
        // Exactly one request, made by the first Allocate and not by the constructor.
        EXPECT_THAT(recorder.requests, testing::ElementsAre(test.chunkRequest)) << test.requested;
        // Isolates the lowest set bit, the largest power of two that divides the size: 48 gives 16
        // and 24 gives 8.
        const std::size_t unit = test.elementSize & (~test.elementSize + 1);
        EXPECT_TRUE(IsAligned(static_cast<char*>(element) + MemoryPool::PayloadOffset, unit)) << test.requested;
        pool.Free(element);
    }
}

TEST(MemoryPool, HandsOutEveryElementOfAChunkOnceInAddressOrder)
{
    RecordingSource recorder;
    MemoryPool pool(64, &recorder.allocator, &recorder.releaser);
    std::vector<char*> elements;
    for (std::size_t index = 0; index < pool.GetElementsPerChunk(); ++index)
        elements.push_back(static_cast<char*>(pool.Allocate()));
    EXPECT_EQ(recorder.requests.size(), 1u);
    // Neighbours lie exactly one element size apart, so nothing is stored between them.
    for (std::size_t index = 1; index < elements.size(); ++index)
        EXPECT_EQ(elements[index], elements[index - 1] + 64);
    EXPECT_EQ(pool.GetUsedBytes(), 64 * elements.size());

    // The first chunk holds 8192 / 64 = 128 elements, so the 129th needs a second chunk.
    pool.Allocate();
    EXPECT_EQ(recorder.requests.size(), 2u);
    EXPECT_TRUE(pool.Owns(elements.front()));
    // Ownership covers the whole element, up to the last byte of the last one.
    EXPECT_TRUE(pool.Owns(elements.back() + 63));
    int outside = 0;
    EXPECT_FALSE(pool.Owns(&outside));
}

TEST(MemoryPool, IsEmptyForANewPoolAndAfterEverythingIsFreed)
{
    MemoryPool pool(32, nullptr, nullptr);
    EXPECT_TRUE(pool.IsEmpty());
    std::vector<void*> elements;
    // A chunk holds 256 elements of 32 bytes, so 600 fill two chunks and part of a third.
    for (int index = 0; index < 600; ++index)
        elements.push_back(pool.Allocate());
    EXPECT_FALSE(pool.IsEmpty());
    for (void* element : elements)
        pool.Free(element);
    EXPECT_TRUE(pool.IsEmpty());
    EXPECT_EQ(pool.GetUsedBytes(), 0u);
}

TEST(MemoryPool, TrimReleasesExactlyTheWhollyFreeChunks)
{
    RecordingSource recorder;
    MemoryPool pool(128, &recorder.allocator, &recorder.releaser);
    const std::size_t perChunk = pool.GetElementsPerChunk();
    std::vector<void*> elements;
    // Three full chunks of 64 elements, so indices 64 to 127 make up the second.
    for (std::size_t index = 0; index < 3 * perChunk; ++index)
        elements.push_back(pool.Allocate());
    ASSERT_EQ(recorder.requests.size(), 3u);

    // Free all of the second chunk and a few of the others, in a scattered order.
    std::vector<void*> kept;
    for (std::size_t index = 0; index < elements.size(); ++index)
    {
        const bool secondChunk = index >= perChunk && index < 2 * perChunk;
        if (secondChunk || index % 7 == 0)
            continue;
        kept.push_back(elements[index]);
    }
    // Freed from the highest index down, which mixes elements of all three chunks in the free list
    // before Trim has to sort out which chunk is wholly free.
    for (std::size_t index = elements.size(); index-- > 0;)
        if (std::find(kept.begin(), kept.end(), elements[index]) == kept.end())
            pool.Free(elements[index]);

    std::pair<std::size_t, std::size_t> counts;
    pool.Trim(&counts);
    // The pair holds the chunks released and the chunks there were before the trim.
    EXPECT_EQ(counts, std::make_pair(std::size_t{1}, std::size_t{3}));
    EXPECT_EQ(recorder.releases.size(), 1u);
    EXPECT_FALSE(pool.Owns(elements[perChunk]));

    // The free elements of the remaining chunks are still handed out, each once, before a new chunk.
    std::set<void*> reused;
    // Multiples of seven account for 10 free elements in the first chunk and 9 in the third, so
    // 109 are kept and 128 - 109 = 19 are left.
    const std::size_t freeLeft = 2 * perChunk - kept.size();
    // The insertion fails on an address already seen, so an element handed out twice is caught.
    for (std::size_t index = 0; index < freeLeft; ++index)
        EXPECT_TRUE(reused.insert(pool.Allocate()).second);
    EXPECT_EQ(recorder.requests.size(), 3u);
    for (void* element : kept)
        EXPECT_EQ(reused.count(element), 0u);
    // The 19 free elements are used up, so this one takes a fourth chunk.
    pool.Allocate();
    EXPECT_EQ(recorder.requests.size(), 4u);
}

TEST(MemoryPool, TrimOfAPoolWithoutChunksLeavesTheCountsAsTheyAre)
{
    RecordingSource recorder;
    MemoryPool pool(64, &recorder.allocator, &recorder.releaser);
    // Arbitrary starting values, so that any write by Trim would show.
    std::pair<std::size_t, std::size_t> counts{7, 9};
    pool.Trim(&counts);
    EXPECT_EQ(counts, std::make_pair(std::size_t{7}, std::size_t{9}));

    // Once the last chunk is gone the pool is chunkless again.
    pool.Free(pool.Allocate());
    pool.Trim(&counts);
    EXPECT_EQ(counts, std::make_pair(std::size_t{1}, std::size_t{1}));
    // The pair keeps the result of the previous trim and is not set to zeros.
    pool.Trim(&counts);
    EXPECT_EQ(counts, std::make_pair(std::size_t{1}, std::size_t{1}));
    EXPECT_EQ(recorder.requests.size(), 1u);
    EXPECT_EQ(recorder.releases.size(), 1u);
}

TEST(MemoryPool, TrimOfManyChunksNeedsNoTable)
{
    // Large elements, few to a chunk: many chunks from few allocations.
    MemoryPool pool(MemoryPool::ChunkDataSize / 4, nullptr, nullptr);
    std::vector<void*> elements;
    // Elements of 2048 bytes come four to a chunk, so 12000 allocations produce 3000 chunks.
    for (std::size_t index = 0; index < 3000 * pool.GetElementsPerChunk(); ++index)
        elements.push_back(pool.Allocate());
    for (void* element : elements)
        pool.Free(element);
    std::pair<std::size_t, std::size_t> counts;
    pool.Trim(&counts);
    EXPECT_EQ(counts, std::make_pair(std::size_t{3000}, std::size_t{3000}));
    EXPECT_TRUE(pool.IsEmpty());
}

TEST(MemoryPool, WalkVisitsChunksAndTheElementsInUse)
{
    MemoryPool pool(256, nullptr, nullptr);
    std::vector<void*> elements;
    // 32 elements fill the first chunk and three more open a second, 35 in all.
    for (std::size_t index = 0; index < pool.GetElementsPerChunk() + 3; ++index)
        elements.push_back(pool.Allocate());
    // Frees the 18 even indices and leaves the 17 odd ones in use, which is what size() / 2 yields
    // below.
    for (std::size_t index = 0; index < elements.size(); index += 2)
        pool.Free(elements[index]);

    struct Visits
    {
        int chunks = 0;
        std::set<void*> elements;
    } visits;
    std::size_t total = 0;
    std::size_t used = 0;
    // The visitors are plain function pointers and cannot capture, so the results travel through
    // the data argument. Answering with the insertion's success makes the walk fail on an element
    // visited twice.
    EXPECT_TRUE(pool.Walk(
        +[](void*, std::size_t size, void* data) {
            ++static_cast<Visits*>(data)->chunks;
            return size == MemoryPool::ChunkDataSize;
        },
                          +[](void* element, std::size_t, void* data) {
                              return static_cast<Visits*>(data)->elements.insert(element).second;
                          },
                          &visits, &total, &used));
    EXPECT_EQ(visits.chunks, 2);
    // Total counts the element bytes of the chunks and leaves their trailers out.
    EXPECT_EQ(total, 2u * 8192);
    EXPECT_EQ(visits.elements.size(), elements.size() / 2);
    EXPECT_EQ(used, 256 * visits.elements.size());
    for (std::size_t index = 1; index < elements.size(); index += 2)
        EXPECT_EQ(visits.elements.count(elements[index]), 1u);

    // A visitor that answers false stops the walk.
    EXPECT_FALSE(pool.Walk(MemoryPool::Visitor(), +[](void*, std::size_t, void*) { return false; }, nullptr, &total, &used));
}

TEST(MemoryPool, WalkLeavesTheListsAsTheyAre)
{
    RecordingSource recorder;
    MemoryPool pool(48, &recorder.allocator, &recorder.releaser);
    std::vector<char*> elements;
    for (std::size_t index = 0; index < 3 * pool.GetElementsPerChunk(); ++index)
        elements.push_back(static_cast<char*>(pool.Allocate()));
    ASSERT_EQ(recorder.requests.size(), 3u);
    // Freed from low to high, so the free list starts at the highest of them.
    for (std::size_t index = 5; index < elements.size(); index += 97)
        pool.Free(elements[index]);

    std::vector<char*> chunks;
    std::size_t total = 0;
    std::size_t used = 0;
    EXPECT_TRUE(pool.Walk(
        +[](void* chunk, std::size_t, void* data) {
            static_cast<std::vector<char*>*>(data)->push_back(static_cast<char*>(chunk));
            return true;
        },
        MemoryPool::Visitor(), &chunks, &total, &used));
    // The newest chunk leads the list; a chunk's first element sits at its start.
    const std::size_t perChunk = pool.GetElementsPerChunk();
    EXPECT_THAT(chunks, testing::ElementsAre(elements[2 * perChunk], elements[perChunk], elements[0]));
    EXPECT_EQ(used, pool.GetUsedBytes());

    std::size_t last = 5;
    // With 3 * 170 = 510 elements the last index freed is 5 + 5 * 97 = 490.
    while (last + 97 < elements.size())
        last += 97;
    // The element freed last is handed out first, so getting it here shows that the walk left the
    // head of the free list in place.
    EXPECT_EQ(pool.Allocate(), elements[last]);
}

TEST(MemoryPool, FailedChunkRequestLeavesThePoolUnchanged)
{
    const MemoryPool::ChunkAllocator failing(+[](std::size_t) -> void* { return nullptr; });
    MemoryPool pool(64, &failing, nullptr);
    // The failure reaches the caller as null, and the pool must not count an element or a chunk
    // for it.
    EXPECT_EQ(pool.Allocate(), nullptr);
    EXPECT_TRUE(pool.IsEmpty());
    EXPECT_EQ(pool.GetUsedBytes(), 0u);
}

TEST(MemoryPool, ClearReleasesEveryChunk)
{
    RecordingSource recorder;
    {
        MemoryPool pool(512, &recorder.allocator, &recorder.releaser);
        // 16 elements of 512 bytes fill a chunk, so 40 need three.
        for (int index = 0; index < 40; ++index)
            pool.Allocate();
        // Releases the chunks although all 40 elements are still in use, so pointers to them are
        // invalid from here on.
        pool.Clear();
        EXPECT_EQ(recorder.releases.size(), 3u);
        EXPECT_EQ(pool.GetUsedBytes(), 0u);
        // A cleared pool can be used again and requests a new chunk.
        pool.Allocate();
    }
    // The fourth release comes from the pool's destructor. The recorder lives outside the inner
    // scope so that it can still be read here.
    EXPECT_EQ(recorder.releases.size(), 4u);
}
} // namespace
