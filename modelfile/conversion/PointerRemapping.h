#pragma once

#include "foundation/core/NonCopyable.h"

#include <cstdint>

namespace modelfile
{
class DataTypeMember;
class TreeConverter;
struct MemberIterator;
struct PointerHash;

// The last step of writing a converted tree: walks the converted records (only those inside the output
// block; records shared with the source are never written) and replaces every record pointer, variant
// object pointer and array-of-pointers entry that still names a source record converted to the type
// the slot expects by the converted record's address. Each pointer-holding member is visited once.
//
//   PointerRemapping remapping;
//   MemberIterator members;
//   BeginObjectIteration(destinationType, root, &members);
//   if (!remapping.Ready() || !remapping.RemapPointers(converter, members)) ...fail

class PointerRemapping : private NonCopyable
{
public:
    PointerRemapping();
    ~PointerRemapping() override;

    bool Ready() const { return m_visited != nullptr; }
    // Remaps what the iterator leads to, with this object's hash of visited members and the converter's
    // map of converted records. False (logged) when a visit cannot be recorded or the records nest too deep.
    bool RemapPointers(const TreeConverter& converter, MemberIterator& iterator);

private:
    bool RemapRecords(MemberIterator& records, std::int32_t nesting);
    bool RemapMember(MemberIterator& member, std::int32_t nesting);
    bool RemapSlot(unsigned char* slot, const DataTypeMember* type) const;
    bool MarkVisited(const unsigned char* member);

    PointerHash* m_visited = nullptr;
    const TreeConverter* m_converter = nullptr;
};
} // namespace modelfile
