#pragma once

#include "foundation/core/HashTable.h"
#include "foundation/core/HashTableCalcHash.h"
#include "foundation/core/NonCopyable.h"

#include <cstdint>

// The ids a render queue hands out for one kind of key part: object -> id and id -> object, ids counting
// up from the last one handed out, in order of first use. A null object gets an id like any other.
// The tables never grow, and each has as many slots as ids it hands out; an object that does not fit is
// refused instead of aliasing another's id.
//
//   KeyPartIds shaders(64, 0);
//   const std::uint64_t id = shaders.GetId(shader, 255);   // 1 for the first shader
//   const void* object = nullptr;
//   shaders.Find(id, object);
class KeyPartIds : public NonCopyable
{
public:
    // The answer for an object that gets no id.
    static constexpr std::uint64_t REFUSED = ~std::uint64_t{0};

    // capacity: the most objects with ids, a power of two below 32,768. lastIdAtStart: the counter after a reset (the
    // first id is one more).
    KeyPartIds(unsigned short capacity, std::uint64_t lastIdAtStart);

    // The object's id; a new object gets the next id. REFUSED, with nothing registered, when the tables
    // are full or when the next id would exceed limit (the largest id its key part can hold).
    std::uint64_t GetId(const void* object, std::uint64_t limit)
    {
        // Most objects sit in their home slot: one look settles them.
        const unsigned short home = m_ids.CalcHash(object);
        const auto& entry = m_ids.GetEntry(home);
        return entry.home == home && entry.key == object ? entry.value : FindOrRegister(object, limit);
    }
    // False (object untouched) for an id that was not handed out.
    bool Find(std::uint64_t id, const void*& object) const;
    // Forgets every object; the counter goes back to its start.
    void Reset();

private:
    std::uint64_t FindOrRegister(const void* object, std::uint64_t limit);

    // Hashed by AlignedPointerCalcHash rather than by the plain address: on this 64-bit platform every
    // allocation is 16-byte aligned, so the plain address's low bits (the home slot) are zero for every
    // object and all of them would start at one slot in sixteen and probe on from there.
    HashTable<const void*, std::uint64_t, AlignedPointerCalcHash<const void*>> m_ids;
    HashTable<std::uint64_t, const void*, PassThrough64CalcHash> m_objects;
    std::uint64_t m_lastIdAtStart;
    std::uint64_t m_lastId;
    unsigned short m_capacity;
};
