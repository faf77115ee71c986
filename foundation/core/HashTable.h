#pragma once

#include "foundation/core/HashTableCalcHash.h"
#include "foundation/core/NonCopyable.h"
#include "foundation/diagnostics/Log.h"

#include <cassert>
#include <cstddef>
#include <iterator>
#include <limits>
#include <new>
#include <type_traits>

// A fixed-capacity open-addressing table with linear probing. The capacity is a power of two set at
// construction; the table never grows, has no per-entry allocation and no removal of single entries:
// it is filled, used, cleared or destroyed. Inserting does not look for an equal key: a second insert
// of a key adds a second entry, and lookups find the first one probed.
//
//   HashTable<std::uint32_t, Parameter*, PassThroughCalcHash> table(64);
//   table.InitEntries();
//   table.Insert(id, parameter);
//   auto found = table.Find(id);   // found == table.end() when absent
template <typename K, typename V, typename HashPolicy, typename Index = unsigned short>
class HashTable : public NonCopyable
{
    static_assert(std::is_unsigned_v<Index>, "slot indices are unsigned");

public:
    // Marks an empty entry and answers a lookup that found nothing.
    static constexpr Index NoSlot = std::numeric_limits<Index>::max();
    // Slot indices stay below NoSlot: 32,768 for 16-bit indices.
    static constexpr std::size_t MaxCapacity = (std::size_t{NoSlot} + 1) / 2;

    struct Entry
    {
        V value{};
        K key{};
        Index home = NoSlot;    // the slot the key hashes to; NoSlot = this entry is empty
        Index collisions = 0;   // how many stored keys have this slot as their home
    };

    template <typename Table, typename EntryType>
    class BasicIterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = EntryType*;
        using reference = EntryType&;

        BasicIterator() = default;
        BasicIterator(Table* table, Index slot) : m_table(table), m_slot(slot) {}

        reference operator*() const { return m_table->m_entries[m_slot]; }
        pointer operator->() const { return &m_table->m_entries[m_slot]; }
        Index GetSlot() const { return m_slot; }

        BasicIterator& operator++()
        {
            m_slot = m_table->NextUsedSlot(static_cast<Index>(m_slot + 1));
            return *this;
        }
        BasicIterator operator++(int)
        {
            BasicIterator previous = *this;
            ++*this;
            return previous;
        }

        bool operator==(const BasicIterator& other) const { return m_table == other.m_table && m_slot == other.m_slot; }

    private:
        Table* m_table = nullptr;
        Index m_slot = 0;
    };

    // Iterators visit the used entries in slot order; the end position is the slot index = capacity.
    using Iterator = BasicIterator<HashTable, Entry>;
    using ConstIterator = BasicIterator<const HashTable, const Entry>;

    // capacity: a power of two up to MaxCapacity. externalStorage: capacity entries supplied and kept
    // by the owner, or null to let the table allocate them in InitEntries.
    explicit HashTable(Index capacity, Entry* externalStorage = nullptr) : m_capacity(capacity), m_externalStorage(externalStorage)
    {
        assert(capacity > 0 && (capacity & (capacity - 1)) == 0 && capacity <= MaxCapacity);
    }

    ~HashTable() override
    {
        if (m_entries != m_externalStorage)
        {
            delete[] m_entries;
        }
        m_entries = nullptr;
    }

    // Takes the external storage, or allocates the entries on first use, and marks every entry empty.
    // Returns false (and the table stays unusable) when the allocation fails. External storage is marked
    // empty as well: its bytes are whatever the owner's buffer held before, and an entry not marked
    // empty would be taken for a stored key. A second call keeps the array it has, which allocating
    // again would leak.
    bool InitEntries()
    {
        if (m_entries == nullptr)
        {
            m_entries = m_externalStorage != nullptr ? m_externalStorage : new (std::nothrow) Entry[m_capacity];
        }
        Clear();
        return m_entries != nullptr;
    }

    // Marks every entry empty; the capacity and the entry array stay.
    void Clear()
    {
        m_count = 0;
        if (m_entries == nullptr)
        {
            return;
        }
        for (Index slot = 0; slot < m_capacity; ++slot)
        {
            m_entries[slot].home = NoSlot;
            m_entries[slot].collisions = 0;
        }
    }

    // The home slot of a key.
    Index CalcHash(const K& key) const { return static_cast<Index>(HashPolicy::CalcHash(key) & (m_capacity - 1u)); }

    // Stores the key in its home slot or, when that is taken, in the next empty slot after it (wrapping
    // at the end). A full table, or one without entries, refuses the insert, logs it and returns false.
    bool Insert(const K& key, const V& value)
    {
        // Entries whose allocation failed are null: storing into them would write through null.
        if (m_entries == nullptr)
        {
            Log("HashTable::Insert: the table has no entries!\n");
            return false;
        }
        // A full table has no empty slot: the probe below would never end.
        if (m_count == m_capacity)
        {
            Log("HashTable::Insert: the table is full (%u entries)!\n", static_cast<unsigned>(m_capacity));
            return false;
        }
        ++m_count;
        const Index home = CalcHash(key);
        Index slot = home;
        while (m_entries[slot].home != NoSlot)
        {
            slot = NextSlot(slot);
        }
        ++m_entries[home].collisions;
        Entry& entry = m_entries[slot];
        entry.value = value;
        entry.key = key;
        entry.home = home;
        return true;
    }

    // The slot holding the key, or NoSlot. home must be CalcHash(key). Looks only at the entries whose
    // home is this slot, and at no more of them than the home's collision count.
    Index Find(Index home, const K& key) const
    {
        // Entries whose allocation failed are null: reading them would go through null.
        if (m_entries == nullptr)
        {
            return NoSlot;
        }
        // A home without entries answers a miss at once. Otherwise most keys sit in their home slot, and
        // one test answers them.
        const Entry& first = m_entries[home];
        unsigned remaining = first.collisions;
        if (remaining == 0)
        {
            return NoSlot;
        }
        if (IsInSlot(first, home, key))
        {
            return home;
        }
        remaining -= first.home == home ? 1u : 0u;
        // Then the rest of the run, counting down the entries of this home. The slot is a full unsigned so
        // that stepping it is an add and a mask, without a narrowing on every slot.
        const unsigned mask = m_capacity - 1u;
        for (unsigned slot = (home + 1u) & mask; remaining > 0; slot = (slot + 1u) & mask)
        {
            const Entry& entry = m_entries[slot];
            if (entry.home == home)
            {
                if (HashPolicy::Equals(entry.key, key))
                {
                    return static_cast<Index>(slot);
                }
                --remaining;
            }
        }
        return NoSlot;
    }

    Iterator Find(const K& key) { return Iterator(this, SlotOrEnd(Find(CalcHash(key), key))); }
    ConstIterator Find(const K& key) const { return ConstIterator(this, SlotOrEnd(Find(CalcHash(key), key))); }

    Entry& GetEntry(Index slot) { return m_entries[slot]; }
    const Entry& GetEntry(Index slot) const { return m_entries[slot]; }

    Index GetCount() const { return m_count; }
    Index GetCapacity() const { return m_capacity; }

    Iterator begin() { return Iterator(this, NextUsedSlot(0)); }
    Iterator end() { return Iterator(this, m_capacity); }
    ConstIterator begin() const { return ConstIterator(this, NextUsedSlot(0)); }
    ConstIterator end() const { return ConstIterator(this, m_capacity); }

private:
    // Policies whose keys compare with a plain == say so; other keys (texts) are costly to compare.
    static constexpr bool KEYS_COMPARE_BY_VALUE = requires { requires HashPolicy::COMPARES_BY_VALUE; };

    // Whether the entry holds the key under this home. Keys that compare by value are tested first:
    // the key alone tells a hit from a miss nearly every time, so the branch on it predicts well, where
    // a first branch on the home would go either way for keys that other keys pushed out of their home.
    // Texts test the home first, to compare only the texts of this home.
    static bool IsInSlot(const Entry& entry, Index home, const K& key)
    {
        if constexpr (KEYS_COMPARE_BY_VALUE)
        {
            return HashPolicy::Equals(entry.key, key) && entry.home == home;
        }
        else
        {
            return entry.home == home && HashPolicy::Equals(entry.key, key);
        }
    }

    Index NextSlot(Index slot) const { return static_cast<Index>((slot + 1u) & (m_capacity - 1u)); }

    Index SlotOrEnd(Index slot) const { return slot == NoSlot ? m_capacity : slot; }

    // The first used slot at or after slot, or the capacity when there is none.
    Index NextUsedSlot(Index slot) const
    {
        if (m_entries == nullptr)
        {
            return m_capacity;
        }
        while (slot < m_capacity && m_entries[slot].home == NoSlot)
        {
            ++slot;
        }
        return slot;
    }

    Index m_count = 0;
    Index m_capacity;
    Entry* m_externalStorage;
    Entry* m_entries = nullptr;
};
