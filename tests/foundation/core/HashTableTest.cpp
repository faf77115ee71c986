/*
 * Exercises a fixed-capacity hash table that stores colliding keys in the next free slot, wrapping
 * past the end. A key's home slot is its hash masked with the capacity, and that slot counts the
 * entries that call it home, which tells a lookup whether there is anything to probe for.
 * InitEntries has to run before the first Insert. Lookups come in two forms: with a hash they
 * answer a slot or NoSlot, with a key alone an iterator or end(). The later tests cover the hash
 * policies for integers, pointers and text.
 */
#include "foundation/core/HashTable.h"

#include "foundation/text/String.h"

#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;

namespace
{
using IntTable = HashTable<std::uint32_t, int, PassThroughCalcHash, unsigned short>;

// Iteration follows slot order, not insertion order, and skips free slots, so expected lists must
// be written in the order of the slots.
std::vector<std::pair<std::uint32_t, int>> Contents(const IntTable& table)
{
    std::vector<std::pair<std::uint32_t, int>> contents;
    for (const IntTable::Entry& entry : table)
    {
        contents.emplace_back(entry.key, entry.value);
    }
    return contents;
}
}

TEST(HashTable, FindsInsertedKeysAndAnswersNoSlotForAbsentOnes)
{
    IntTable table(16);
    ASSERT_TRUE(table.InitEntries());
    EXPECT_TRUE(table.Insert(3, 30));
    EXPECT_TRUE(table.Insert(100, 1000));

    // With 16 slots the home of key 100 is 100 & 15 = 4.
    const unsigned short slot = table.Find(table.CalcHash(100), 100);
    ASSERT_NE(slot, IntTable::NoSlot);
    EXPECT_EQ(table.GetEntry(slot).value, 1000);
    EXPECT_EQ(table.Find(3)->value, 30);
    EXPECT_EQ(table.GetCount(), 2);

    // Home slot 5 has collision count 0: nothing to probe.
    EXPECT_EQ(table.Find(5, 5), IntTable::NoSlot);
    EXPECT_EQ(table.Find(5), table.end());
    // The end iterator stands one past the last slot, so its slot number equals the capacity.
    EXPECT_EQ(table.end().GetSlot(), 16);
}

TEST(HashTable, KeysSharingAHomeSlotAreFoundAfterWrappingPastTheEnd)
{
    IntTable table(8);
    ASSERT_TRUE(table.InitEntries());
    // 7, 15 and 23 all have home slot 7: they take slots 7, 0 and 1. Key 0 (home 0) then lands in 2.
    for (std::uint32_t key : {7u, 15u, 23u, 0u})
    {
        ASSERT_TRUE(table.Insert(key, static_cast<int>(key) + 1));
    }
    // The count belongs to the home slot, not to the entry stored there. Slot 0 holds key 15,
    // whose home is 7, yet its count is 1 because key 0 calls it home.
    EXPECT_EQ(table.GetEntry(7).collisions, 3);
    EXPECT_EQ(table.GetEntry(0).collisions, 1);

    const std::pair<std::uint32_t, unsigned short> expected[] = {{7, 7}, {15, 0}, {23, 1}, {0, 2}};
    for (const auto& [key, slot] : expected)
    {
        EXPECT_EQ(table.Find(table.CalcHash(key), key), slot) << "key " << key;
    }
    // 31 & 7 is 7 and 8 & 7 is 0, so both lookups start at a home slot with entries to probe and
    // must reject them by comparing keys.
    EXPECT_EQ(table.Find(7, 31), IntTable::NoSlot);
    EXPECT_EQ(table.Find(0, 8), IntTable::NoSlot);
    EXPECT_THAT(Contents(table), ElementsAre(std::pair(15u, 16), std::pair(23u, 24), std::pair(0u, 1), std::pair(7u, 8)));
}

TEST(HashTable, ASecondInsertOfAKeyAddsAnEntryAndLookupsFindTheFirst)
{
    IntTable table(4);
    ASSERT_TRUE(table.InitEntries());
    ASSERT_TRUE(table.Insert(2, 1));
    // Insert does not look for an equal key. Both entries have home 2, so the second lands behind
    // the first in probe order and a lookup meets the first one.
    ASSERT_TRUE(table.Insert(2, 2));
    EXPECT_EQ(table.GetCount(), 2);
    EXPECT_EQ(table.Find(2)->value, 1);
}

TEST(HashTable, AFullTableRefusesTheInsertAndLogsIt)
{
    CapturedLog log;
    IntTable table(4);
    ASSERT_TRUE(table.InitEntries());
    for (std::uint32_t key = 0; key < 4; ++key)
    {
        // Keys 0, 4, 8 and 12 all have home 0 and fill slots 0 to 3 in turn, so finding key 12
        // below means probing to the last slot.
        ASSERT_TRUE(table.Insert(key * 4, static_cast<int>(key)));
    }

    EXPECT_FALSE(table.Insert(1, 99));
    EXPECT_THAT(log.Messages(), ElementsAre("HashTable::Insert: the table is full (4 entries)!\n"));
    EXPECT_EQ(table.GetCount(), 4);
    EXPECT_EQ(table.Find(12)->value, 3);
    // Slot 1 is occupied by key 4, but no entry has it as home, so key 1 is absent.
    EXPECT_EQ(table.Find(1), table.end());
}

TEST(HashTable, ATableWithoutEntriesRefusesTheInsert)
{
    CapturedLog log;
    IntTable table(4);
    // InitEntries is left out on purpose: inserting fails with a message, while lookup and
    // iteration still work and answer end().
    EXPECT_FALSE(table.Insert(1, 1));
    EXPECT_THAT(log.Messages(), ElementsAre("HashTable::Insert: the table has no entries!\n"));
    EXPECT_EQ(table.Find(1), table.end());
    EXPECT_EQ(table.begin(), table.end());
}

TEST(HashTable, ClearEmptiesEveryEntryAndKeepsTheCapacity)
{
    IntTable table(8);
    ASSERT_TRUE(table.InitEntries());
    table.Insert(1, 1);
    // 9 & 7 is 1, so both keys share home 1 and Clear has a collision count above one to reset.
    table.Insert(9, 9);
    table.Clear();
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(table.GetCapacity(), 8);
    EXPECT_EQ(table.GetEntry(1).collisions, 0);
    EXPECT_EQ(table.Find(9), table.end());
    EXPECT_EQ(table.begin(), table.end());
    EXPECT_TRUE(table.Insert(9, 90));
    EXPECT_EQ(table.Find(9)->value, 90);
}

TEST(HashTable, UsesExternalStorageWithoutFreeingIt)
{
    // Declared outside the inner scope so that it outlives the table and can be read after the
    // table's destructor has run.
    IntTable::Entry storage[4];
    storage[2].home = 2; // stale contents are reset by InitEntries
    {
        IntTable table(4, storage);
        ASSERT_TRUE(table.InitEntries());
        EXPECT_EQ(table.begin(), table.end());
        ASSERT_TRUE(table.Insert(6, 60));
        // 6 & 3 is 2, so the entry is written straight into the caller's array at index 2.
        EXPECT_EQ(storage[2].key, 6u);
        EXPECT_EQ(storage[2].value, 60);
    }
    EXPECT_EQ(storage[2].value, 60); // still ours after the table is gone
}

TEST(HashTable, PoliciesMaskTheirKeysWithTheCapacity)
{
    // CalcHash needs only the capacity, so it can be called before InitEntries. Of 0x100000003 the
    // mask 7 keeps the low three bits, which gives 3.
    HashTable<std::uint64_t, int, PassThrough64CalcHash> wide(8);
    EXPECT_EQ(wide.CalcHash(0x100000003ull), 3);

    int objects[2] = {};
    HashTable<int*, int, PointerCalcHash<int*>> pointers(1024);
    EXPECT_EQ(pointers.CalcHash(&objects[1]), reinterpret_cast<std::uintptr_t>(&objects[1]) & 1023);
    ASSERT_TRUE(pointers.InitEntries());
    pointers.Insert(&objects[0], 10);
    pointers.Insert(&objects[1], 11);
    EXPECT_EQ(pointers.Find(&objects[1])->value, 11);
}

TEST(HashTable, AlignedPointersSpreadOverTheHomeSlots)
{
    // Objects 16 bytes apart (the smallest spacing) and 64 bytes apart (where a masked address takes one
    // home in four): well over the 16 homes of the latter, near the two thirds that random homes take.
    alignas(16) static char heap[64 * 64];
    HashTable<const char*, int, AlignedPointerCalcHash<const char*>> pointers(64);
    // At spacing 64 the last object starts at 64 * 63 = 4032, still inside the 4096 bytes of the
    // array.
    for (std::size_t spacing : {16u, 64u})
    {
        std::set<unsigned short> pointerHomes;
        for (std::size_t i = 0; i < 64; ++i)
            pointerHomes.insert(pointers.CalcHash(heap + spacing * i));
        EXPECT_GT(pointerHomes.size(), 24u) << spacing;
    }
}

TEST(StringCalcHash, HashesEachByteAsSigned)
{
    // The hash starts at 5381 and, for each byte, multiplies by 33 and adds the byte. "a" gives
    // 177573 + 97 = 177670. The byte 0xff counts as -1, not 255, and null hashes like empty text.
    const struct
    {
        const char* text;
        std::uint32_t hash;
    } cases[] = {
        {nullptr, 5381},
        {"", 5381},
        {"a", 5381u * 33 + 'a'},
        {"ab", (5381u * 33 + 'a') * 33 + 'b'},
        {"\xff", 5381u * 33 - 1},
    };
    for (const auto& test : cases)
    {
        EXPECT_EQ(StringCalcHash::CalcHash(test.text), test.hash) << (test.text ? test.text : "(null)");
    }

    HashTable<const char*, int, StringCalcHash> table(64);
    // 5381 & 63 is 5, the home slot of both null and empty text.
    EXPECT_EQ(table.CalcHash(nullptr), 5381 & 63);
    EXPECT_EQ(table.CalcHash(""), 5381 & 63);
}

TEST(StringCalcHash, TextKeysCompareByContent)
{
    HashTable<const char*, int, StringCalcHash> table(64);
    ASSERT_TRUE(table.InitEntries());
    // The key type is a bare pointer, so this string has to stay alive while the table is
    // searched. The probe below is a second buffer with the same text, which only a comparison by
    // content can match.
    const std::string stored = "WorldViewProjection";
    table.Insert(stored.c_str(), 1);
    table.Insert("", 2);

    const std::string probe = "WorldViewProjection";
    EXPECT_EQ(table.Find(probe.c_str())->value, 1);
    // Null and "" share a hash and also compare as equal, so a null probe finds the entry stored
    // under "".
    EXPECT_EQ(table.Find(nullptr)->value, 2);
    EXPECT_EQ(table.Find("WorldView"), table.end());
}

TEST(StringCalcHash, StringKeysHashLikeTheirTextAndCompareByContent)
{
    EXPECT_EQ(StringCalcHash::CalcHash(String()), 5381u);
    EXPECT_EQ(StringCalcHash::CalcHash(String("")), 5381u);
    // Equal hashes for both key types let one policy serve tables of String and of plain text.
    EXPECT_EQ(StringCalcHash::CalcHash(String(std::string("Diffuse"))), StringCalcHash::CalcHash("Diffuse"));

    HashTable<String, int, StringCalcHash, unsigned short> table(64);
    ASSERT_TRUE(table.InitEntries());
    table.Insert(String(std::string("Diffuse")), 1);
    table.Insert(String(), 2);

    EXPECT_EQ(table.Find(String("Diffuse"))->value, 1);
    // A default-constructed String and one made from "" are the same key.
    EXPECT_EQ(table.Find(String(""))->value, 2);
    EXPECT_EQ(table.Find(String("Specular")), table.end());
}
