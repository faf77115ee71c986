#pragma once

#include "foundation/core/NonCopyable.h"
#include "modelfile/runtime/RuntimeList.h"

#include <cstddef>
#include <cstdint>

namespace modelfile
{
struct PointerHash;

// The places a check over a file's records has met: pairs of an address and a definition, each with a
// number the check keeps for it (how many elements of an array were checked, what a definition costs).
// Its memory comes from the runtime's allocation pair, like the rest of the reader's: a pointer hash from
// each address to the last pair met there, and a list of the pairs, each linked to the one met there
// before it.
//
//   CheckedPlaces records;
//   bool met = false;
//   std::int64_t* number = records.Meet(record, definition, &met);
//   if (number == nullptr) ...out of memory
//   if (met) ...checked before

class CheckedPlaces : private NonCopyable
{
public:
    CheckedPlaces();
    ~CheckedPlaces() override;

    // The number kept for the pair; a pair not met before (*met false) is added with 0. Null when memory
    // for the pair cannot be had. The number may move at the next call.
    std::int64_t* Meet(const void* address, const void* definition, bool* met);

private:
    struct Place
    {
        const void* definition;
        std::int64_t number;
        // 1 + the index of the pair met at the same address before, 0 for none.
        std::size_t previous;
    };

    PointerHash* m_lastPlaces;
    RuntimeList<Place> m_places;
};
} // namespace modelfile
