/*
 * Tests the sorting of queued items by their 64-bit keys and the packing of key parts into such a
 * key. Items makes keys that differ only in chosen bits and numbers the items through their
 * pointers, so after SortQueuedItems a test can look up the key an item started with. The layout
 * test stands apart: it fills a SortKeyLayout to 64 bits, then composes a key and decodes one part
 * of it.
 */
#include "scene/queue/QueuedItem.h"
#include "scene/queue/SortKeyLayout.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
// count keys from a seeded generator, masked: the mask decides which bytes of the keys differ.
std::vector<QueuedItem> Items(std::size_t count, std::uint64_t mask)
{
    std::vector<QueuedItem> items;
    std::uint64_t state = 0x2545F4914F6CDD1Dull;
    for (std::size_t index = 0; index < count; ++index)
    {
        // The unsigned product wraps modulo 2^64. As the start state is fixed, a failing case
        // comes back with the same keys.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The item pointer stands for the item's place before sorting.
        items.push_back(QueuedItem{(state ^ (state >> 29)) & mask, reinterpret_cast<KeyRenderable*>(index + 1)});
    }
    return items;
}

TEST(SortQueuedItems, SortsByKeyAndKeepsEveryItemWithItsKey)
{
    // The masks shape the keys: 0xFF00 leaves one byte, so 1000 items share at most 256 keys and
    // duplicates are certain. With the top bit set in some keys, a signed comparison would put
    // those first and fail the unsigned check.
    const struct
    {
        const char* what;
        std::size_t count;
        std::uint64_t mask;
    } cases[] = {
        {"few items (comparison sort)", 40, ~0ull},
        {"full 64-bit keys", 5000, ~0ull},
        {"five 8-bit parts, the top ones rarely differing", 3000, 0x010103FFFFull},
        {"one part", 1000, 0xFF00ull},
        {"all keys equal", 500, 0},
        {"the top bit set in some keys", 700, 0x8000000000000001ull},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        std::vector<QueuedItem> items = Items(test.count, test.mask);
        const std::vector<QueuedItem> original = items;
        std::vector<QueuedItem> scratch(items.size());
        SortQueuedItems(items, scratch);
        EXPECT_TRUE(std::is_sorted(items.begin(), items.end(),
                                   [](const QueuedItem& left, const QueuedItem& right) { return left.key < right.key; }));
        std::vector<bool> seen(items.size(), false);
        for (const QueuedItem& item : items)
        {
            // Undoes the index + 1 of Items. A null pointer would wrap to the largest value and
            // stop at the range check before it could index seen.
            const auto place = reinterpret_cast<std::uintptr_t>(item.item) - 1;
            ASSERT_LT(place, items.size());
            EXPECT_FALSE(seen[place]) << "item " << place << " twice";
            // Places in range and none seen twice mean that no item was lost either.
            seen[place] = true;
            EXPECT_EQ(item.key, original[place].key);
        }
    }
}

TEST(SortQueuedItems, WithoutEnoughScratchItStillSorts)
{
    std::vector<QueuedItem> items = Items(300, ~0ull);
    std::vector<QueuedItem> scratch(10);
    SortQueuedItems(items, scratch);
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end(),
                               [](const QueuedItem& left, const QueuedItem& right) { return left.key < right.key; }));
}
} // namespace

namespace
{
TEST(SortKeyLayout, ARecordThatDoesNotFitTheKeyIsRefused)
{
    SortKeyLayout layout;
    CapturedLog log;
    // A refused Add must leave nothing behind: the same part is accepted afterwards with 32 bits,
    // and the total comes to exactly 64.
    EXPECT_FALSE(layout.Add(KeyPart::Shader, 0, 0));
    EXPECT_FALSE(layout.Add(KeyPart::Shader, 33, 0));
    EXPECT_FALSE(layout.Add(8, 8, 0));
    EXPECT_TRUE(layout.Add(KeyPart::Shader, 32, 0));
    EXPECT_TRUE(layout.Add(KeyPart::ShaderMaterial, 32, 1));
    EXPECT_FALSE(layout.Add(KeyPart::RenderTarget, 1, 2)) << "64 bits are taken";
    EXPECT_EQ(layout.GetTotalWidth(), 64u);
    EXPECT_TRUE(log.Messages().empty()) << "the queue writes no message";
    std::uint64_t parts[KeyPart::KIND_COUNT] = {};
    parts[KeyPart::ShaderMaterial] = 0xFFFFFFFFu;
    parts[KeyPart::Shader] = 1;
    // Shader fills the low 32 bits and ShaderMaterial the high ones: 0xFFFFFFFF shifted up by 32,
    // plus 1.
    EXPECT_EQ(layout.Compose(parts), 0xFFFFFFFF00000001ull);
    EXPECT_EQ(layout.Decode(0xFFFFFFFF00000001ull, KeyPart::ShaderMaterial), 0xFFFFFFFFu);
}
} // namespace
