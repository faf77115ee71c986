/*
 * Checks a map from pointers to pointers that, despite its name, is an AVL tree ordered by key,
 * with nodes drawn from larger blocks. Besides calling its functions, the tests read the map's own
 * fields, so they depend on its layout. KeysInOrder reads a map through the iterator, while
 * CheckAgainst walks the nodes and compares them with a std::multimap, because equal keys may
 * coexist. Allocation hooks and log captures are created before the calls they observe.
 */
#include "modelfile/pointerhash/PointerHash.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

using namespace modelfile;

namespace
{
// Keys and values here are plain numbers cast to pointers; they are compared but never read
// through.
const void* Key(std::uintptr_t value)
{
    return reinterpret_cast<const void*>(value);
}

void* Value(std::uintptr_t value)
{
    return reinterpret_cast<void*>(value);
}

// A new iterator already stands on the first entry and is null for an empty map, so the loop tests
// it before reading a key. Next answers false when no entry is left.
std::vector<std::uintptr_t> KeysInOrder(const PointerHash* map)
{
    std::vector<std::uintptr_t> keys;
    PointerHashIterator* iterator = BeginPointerHashIteration(map);
    for (bool more = iterator != nullptr; more; more = PointerHashIteratorNext(iterator))
        keys.push_back(reinterpret_cast<std::uintptr_t>(PointerHashIteratorKey(iterator)));
    EndPointerHashIteration(iterator);
    return keys;
}

// Walks a subtree checking the AVL invariants; answers its height and appends its keys in order.
int CheckSubtree(const PointerHashNode* node, std::vector<std::uintptr_t>* keys)
{
    if (node == nullptr)
        return 0;
    // Visiting left, node, right yields a sorted list exactly when the tree is ordered, which lets
    // CheckAgainst test the order on the flat list.
    const int left = CheckSubtree(node->left, keys);
    keys->push_back(node->key);
    const int right = CheckSubtree(PointerHashRight(node), keys);
    EXPECT_LE(std::abs(right - left), 1) << node->key;
    // The stored balance is offset by one to stay non-negative: 0 means the left side is deeper, 1
    // even, 2 the right side deeper. With heights 1 on the left and 2 on the right it is 2, and 2
    // - 1 = 2 - 1 holds.
    EXPECT_EQ(static_cast<int>(PointerHashBalance(node)) - 1, right - left) << node->key;
    return 1 + std::max(left, right);
}

// The tree is a balanced search tree over exactly the expected entries; minimum and maximum are its ends;
// free nodes and entries add up to the nodes of the blocks.
void CheckAgainst(const PointerHash* map, const std::multimap<std::uintptr_t, std::uintptr_t>& expected)
{
    std::vector<std::uintptr_t> keys;
    CheckSubtree(map->root, &keys);
    // A failed ASSERT leaves only this function; a caller that has to stop as well must wrap the
    // call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    std::vector<std::uintptr_t> expectedKeys;
    for (const auto& entry : expected)
        expectedKeys.push_back(entry.first);
    // Only keys are compared, including how often each occurs.
    ASSERT_EQ(keys, expectedKeys);
    // A missing end counts as 0, so an empty map is compared without reading through null.
    EXPECT_EQ(map->minimum != nullptr ? map->minimum->key : 0, expected.empty() ? 0 : expected.begin()->first);
    EXPECT_EQ(map->maximum != nullptr ? map->maximum->key : 0, expected.empty() ? 0 : expected.rbegin()->first);
    if (!expected.empty())
    {
        // Nothing can lie further out than the ends, so a child there would mean a stale minimum
        // or maximum.
        EXPECT_EQ(map->minimum->left, nullptr);
        EXPECT_EQ(PointerHashRight(map->maximum), nullptr);
    }

    std::size_t nodes = 0;
    for (const PointerHashBlock* block = map->blocks; block != nullptr; block = block->next)
        nodes += block->capacity;
    // A run of free nodes is described by its first node: key holds the number of nodes in the run
    // and left leads to the next run. A node lost or released twice upsets the sum below.
    std::size_t free = 0;
    for (const PointerHashNode* run = map->freeRuns; run != nullptr; run = run->left)
        free += run->key;
    EXPECT_EQ(free + expected.size(), nodes);
}
} // namespace

TEST(PointerHash, BlocksFollowTheInitialCapacity)
{
    RecordingAllocationHooks allocations;
    // 0 selects the standard capacity of 1024, as CreatePointerHash does, while 1 is taken
    // literally.
    PointerHash* standard = CreatePointerHashWithCapacity(0);
    PointerHash* tiny = CreatePointerHashWithCapacity(1);
    PointerHash* unsized = CreatePointerHash();
    ASSERT_TRUE(standard != nullptr && tiny != nullptr && unsized != nullptr);
    EXPECT_EQ(standard->blocks->capacity, 1024u);
    EXPECT_EQ(unsized->blocks->capacity, 1024u);
    EXPECT_EQ(tiny->blocks->capacity, 1u);

    // The first entry uses up the only node. The second needs another block, which has the
    // standard 1024 nodes and goes to the head of the list.
    EXPECT_TRUE(PointerHashAdd(tiny, Key(10), Value(1)));
    EXPECT_EQ(tiny->blocks->next, nullptr);
    EXPECT_TRUE(PointerHashAdd(tiny, Key(20), Value(2)));
    EXPECT_EQ(tiny->blocks->capacity, 1024u);
    EXPECT_EQ(tiny->blocks->next->capacity, 1u);

    std::vector<std::size_t> sizes;
    for (const auto& request : allocations.Requests())
    {
        EXPECT_EQ(request.purpose, Gr2AllocationUnknown);
        EXPECT_EQ(request.sourceFile, "gr2_pointer_hash");
        sizes.push_back(request.size);
    }
    const std::size_t map = sizeof(PointerHash);
    const std::size_t node = sizeof(PointerHashNode);
    EXPECT_EQ(node, 4 * sizeof(void*));
    // In order of request: a map and its block for each of the three, then the block that tiny
    // took for its second entry. Each block has room for one node more than its capacity, hence
    // 1025 for 1024 and 2 for 1.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{map, 1025 * node, map, 2 * node, map, 1025 * node, 1025 * node}));

    DestroyPointerHash(standard);
    DestroyPointerHash(tiny);
    DestroyPointerHash(unsized);
    DestroyPointerHash(nullptr);
    EXPECT_EQ(allocations.LiveBlocks(), 0);
}

TEST(PointerHash, NegativeCapacityFailsTheParameterCheck)
{
    CapturedRuntimeLog log;
    RecordingAllocationHooks allocations;
    EXPECT_EQ(CreatePointerHashWithCapacity(-1), nullptr);
    // The check has to come before any allocation, so there is nothing to release.
    EXPECT_TRUE(allocations.Requests().empty());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Parameter check failed. (Verbose logging disabled)");
    EXPECT_EQ(log.Entries()[0].origin, LogOrigin::PointerHash);
    EXPECT_EQ(log.Entries()[0].type, RuntimeLogType::Error);
}

TEST(PointerHash, FailedCreationReleasesWhatItTook)
{
    // Refusing from request 0 fails the map itself. Refusing from 1 grants the map but not its
    // first block, so the map must be given back.
    for (std::size_t refuse : {0u, 1u})
    {
        RecordingAllocationHooks allocations;
        allocations.RefuseFrom(refuse);
        EXPECT_EQ(CreatePointerHashWithCapacity(8), nullptr);
        EXPECT_EQ(allocations.LiveBlocks(), 0);
    }
}

TEST(PointerHash, EqualKeysCoexistAndSetReplacesWithoutGrowing)
{
    RecordingAllocationHooks allocations;
    PointerHash* map = CreatePointerHashWithCapacity(3);
    EXPECT_TRUE(PointerHashAdd(map, Key(5), Value(1)));
    EXPECT_TRUE(PointerHashAdd(map, Key(5), Value(2)));
    void* value = nullptr;
    EXPECT_TRUE(PointerHashGet(map, Key(5), &value));
    // Which of two equal entries a lookup finds is left open, so either value is accepted.
    EXPECT_TRUE(value == Value(1) || value == Value(2));

    // Removes one entry, not all entries with the key, so the second 5 is still found.
    PointerHashRemove(map, Key(5));
    EXPECT_TRUE(PointerHashContains(map, Key(5)));
    PointerHashRemove(map, Key(5));
    EXPECT_FALSE(PointerHashContains(map, Key(5)));
    PointerHashRemove(map, Key(5)); // nothing left: nothing happens

    EXPECT_TRUE(PointerHashSet(map, Key(7), Value(3))); // missing: inserts
    EXPECT_TRUE(PointerHashSet(map, Key(9), Value(4)));
    EXPECT_TRUE(PointerHashSet(map, Key(7), Value(5))); // present: replaces
    // Taken once both keys are in, so that the following Set can only replace and must not
    // allocate.
    const std::size_t requests = allocations.Requests().size();
    EXPECT_TRUE(PointerHashSet(map, Key(9), Value(6)));
    EXPECT_EQ(allocations.Requests().size(), requests);
    EXPECT_TRUE(PointerHashGet(map, Key(7), &value));
    EXPECT_EQ(value, Value(5));
    EXPECT_EQ(KeysInOrder(map), (std::vector<std::uintptr_t>{7, 9}));

    // value still holds Value(5) from the last lookup, so the null below shows that a failed Get
    // clears it.
    EXPECT_FALSE(PointerHashGet(map, Key(8), &value));
    EXPECT_EQ(value, nullptr);
    DestroyPointerHash(map);
}

TEST(PointerHash, MinimumAndMaximumFollowInsertionsAndRemovals)
{
    PointerHash* map = CreatePointerHash();
    // Starts as non-null so that the clearing by the failed lookup is visible.
    void* value = Value(1);
    EXPECT_FALSE(PointerHashGet(map, Key(0), &value));
    EXPECT_EQ(value, nullptr);
    EXPECT_EQ(map->minimum, nullptr);

    // Each row is one operation and the ends expected after it. 30 goes in twice, so its first
    // removal leaves the minimum at 30 and the second lifts it to 50. Key 0 is an ordinary key and
    // becomes the minimum. No row may empty the map, since the loop reads through both ends.
    const struct
    {
        bool add;
        std::uintptr_t key;
        std::uintptr_t minimum;
        std::uintptr_t maximum;
    } steps[] = {
        {true, 50, 50, 50},  {true, 30, 30, 50},  {true, 70, 30, 70},  {true, 30, 30, 70},
        {true, 0, 0, 70},    {false, 0, 30, 70},  {false, 30, 30, 70}, {false, 30, 50, 70},
        {false, 70, 50, 50}, {true, 60, 50, 60},  {false, 50, 60, 60},
    };
    for (const auto& step : steps)
    {
        if (step.add)
            PointerHashAdd(map, Key(step.key), Value(step.key));
        else
            PointerHashRemove(map, Key(step.key));
        EXPECT_EQ(map->minimum->key, step.minimum) << step.key;
        EXPECT_EQ(map->maximum->key, step.maximum) << step.key;
    }
    // 60 is the last entry, so removing it must reset the root and both ends to null.
    PointerHashRemove(map, Key(60));
    EXPECT_EQ(map->root, nullptr);
    EXPECT_EQ(map->minimum, nullptr);
    EXPECT_EQ(map->maximum, nullptr);
    EXPECT_EQ(BeginPointerHashIteration(map), nullptr);
    DestroyPointerHash(map);
}

TEST(PointerHash, ClearReleasesEveryBlockAndTheNextAddTakesANewOne)
{
    RecordingAllocationHooks allocations;
    PointerHash* map = CreatePointerHashWithCapacity(2);
    // The first block holds two entries and the third entry brings a second block, so clearing has
    // more than one to release.
    for (std::uintptr_t key = 1; key <= 5; ++key)
        PointerHashAdd(map, Key(key), Value(key));
    ClearPointerHash(map);
    ClearPointerHash(nullptr);
    EXPECT_EQ(allocations.LiveBlocks(), 1); // the map itself
    EXPECT_EQ(map->root, nullptr);
    EXPECT_EQ(map->freeRuns, nullptr);
    EXPECT_FALSE(PointerHashContains(map, Key(3)));

    EXPECT_TRUE(PointerHashAdd(map, Key(3), Value(3)));
    // The new block has the standard size; the initial capacity of 2 is not used again.
    EXPECT_EQ(allocations.Requests().back().size, PointerHashBlockBytes(1024));
    EXPECT_EQ(map->blocks->next, nullptr);
    DestroyPointerHash(map);
    EXPECT_EQ(allocations.LiveBlocks(), 0);
}

TEST(PointerHash, OutOfSpaceLeavesTheMapUnchanged)
{
    RecordingAllocationHooks allocations;
    PointerHash* map = CreatePointerHashWithCapacity(2);
    PointerHashAdd(map, Key(1), Value(1));
    PointerHashAdd(map, Key(2), Value(2));
    // Refuses everything from the next request on. Both nodes are in use, so a new key needs a
    // block that cannot be had.
    allocations.RefuseFrom(allocations.Requests().size());

    CapturedRuntimeLog log;
    EXPECT_FALSE(PointerHashAdd(map, Key(3), Value(3)));
    EXPECT_FALSE(PointerHashSet(map, Key(4), Value(4)));
    EXPECT_TRUE(PointerHashSet(map, Key(2), Value(5))); // present: needs no node
    // One message for each of the two failed calls; the Set that replaces stays silent.
    EXPECT_EQ(log.Messages(), std::vector<std::string>(2, "Out of space in pointer hash table"));
    EXPECT_EQ(log.Entries().at(0).origin, LogOrigin::PointerHash);
    CheckAgainst(map, {{1, 1}, {2, 5}});
    DestroyPointerHash(map);
}

TEST(PointerHash, IterationRunsInIncreasingKeyOrder)
{
    PointerHash* map = CreatePointerHash();
    std::vector<std::uintptr_t> keys;
    // A fixed start gives the same keys on every run. The state fills both halves of a key, so its
    // top bit decides whether the key lies above 2^63.
    std::uint32_t state = 3;
    for (int i = 0; i < 300; ++i)
    {
        state = state * 214013u + 2531011u;
        // Addresses above 2^63 must order as unsigned values.
        const std::uintptr_t key = (std::uintptr_t{state} << 32 | state) & ~std::uintptr_t{15};
        keys.push_back(key);
        PointerHashAdd(map, Key(key), Value(key + 1));
    }
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(KeysInOrder(map), keys);

    PointerHashIterator* iterator = BeginPointerHashIteration(map);
    // A new iterator stands on the smallest key, whose value was stored as key + 1.
    EXPECT_EQ(PointerHashIteratorValue(iterator), Value(keys.front() + 1));
    EndPointerHashIteration(iterator);
    DestroyPointerHash(map);

    CapturedRuntimeLog log;
    // All three calls accept null and answer null or false, but only two of them log the failed
    // check.
    EXPECT_EQ(PointerHashIteratorKey(nullptr), nullptr);
    EXPECT_EQ(PointerHashIteratorValue(nullptr), nullptr);
    EXPECT_FALSE(PointerHashIteratorNext(nullptr));
    EXPECT_EQ(log.Messages(), std::vector<std::string>(2, ParameterCheckFailedMessage));
}

// Random adds, sets and removes over a small key range (so equal keys meet), checked after every step
// against std::multimap: order, balance, minimum, maximum, lookups and the node count.
TEST(PointerHash, StaysABalancedSearchTreeUnderRandomOperations)
{
    for (std::uint32_t seed = 1; seed <= 20; ++seed)
    {
        // The remainder gives capacities 1, 2 and 0, the last meaning 1024, so most seeds start
        // tiny and have to grow.
        PointerHash* map = CreatePointerHashWithCapacity(static_cast<std::int32_t>(seed % 3));
        std::multimap<std::uintptr_t, std::uintptr_t> expected;
        std::uint32_t state = seed;
        // Uses 15 bits from the upper half of the state, so the result lies in 0..bound - 1. Every
        // draw advances the shared state, so adding or reordering draws changes the whole sequence
        // of a seed.
        const auto next = [&state](std::uint32_t bound) {
            state = state * 214013u + 2531011u;
            return ((state >> 16) & 0x7FFF) % bound;
        };
        for (int step = 0; step < 1500; ++step)
        {
            // Seeds below 10 draw from 64 keys and meet many duplicates; the others draw from 4000
            // and build larger trees. Keys are multiples of 16 and include 0.
            const std::uintptr_t key = 16 * next(seed < 10 ? 64 : 4000);
            // Each step stores its own number, so a value identifies one entry among equal keys.
            const std::uintptr_t value = static_cast<std::uintptr_t>(step);
            // At first two of five outcomes add, one sets and two remove. From step 1000 on five
            // of eight remove, so the tree shrinks and removal is exercised down to small sizes.
            const std::uint32_t operation = next(step < 1000 ? 5 : 8);
            if (operation < 2)
            {
                PointerHashAdd(map, Key(key), Value(value));
                expected.emplace(key, value);
            }
            else if (operation < 3)
            {
                // Looked up before the Set because the model must replace the same one of several
                // equal entries, and the old value tells which. The value of step 0 is a null
                // pointer, so presence is taken from the result and not from found.
                void* found = nullptr;
                const bool present = PointerHashGet(map, Key(key), &found);
                ASSERT_EQ(present, expected.count(key) > 0) << seed << ":" << step;
                PointerHashSet(map, Key(key), Value(value));
                if (present)
                {
                    const auto range = expected.equal_range(key);
                    const auto entry = std::find_if(range.first, range.second, [&](const auto& candidate) {
                        return candidate.second == reinterpret_cast<std::uintptr_t>(found);
                    });
                    ASSERT_NE(entry, range.second) << seed << ":" << step;
                    entry->second = value;
                }
                else
                {
                    expected.emplace(key, value);
                }
            }
            else
            {
                // The lookup has to precede the removal, as afterwards the value that tells which
                // equal entry went is gone. An absent key leaves the model alone, and the Remove
                // must then change nothing.
                void* found = nullptr;
                if (PointerHashGet(map, Key(key), &found))
                {
                    const auto range = expected.equal_range(key);
                    expected.erase(std::find_if(range.first, range.second, [&](const auto& candidate) {
                        return candidate.second == reinterpret_cast<std::uintptr_t>(found);
                    }));
                }
                PointerHashRemove(map, Key(key));
            }
            // Stops at the first broken step, so the printed seed and step name the operation that
            // did the damage.
            ASSERT_NO_FATAL_FAILURE(CheckAgainst(map, expected)) << seed << ":" << step;
        }
        DestroyPointerHash(map);
    }
}
