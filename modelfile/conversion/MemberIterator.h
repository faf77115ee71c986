#pragma once

#include <cstdint>

namespace modelfile
{
class DataTypeMember;

// A cursor over the members of a tree of records: over the members of one record (mode 1), the elements
// of an array of records (mode 2) or the entries of an array of record pointers (mode 0). Sub-iterations
// lead into inline records, referenced records, variant objects and arrays. The slots name where the
// current member keeps its count word, type pointer, object pointer and array pointer inside the record;
// a member without one of them reads the default (count 1, type the member's referenced type, no
// object, no array).
//
//   MemberIterator member;
//   for (BeginObjectIteration(type, record, &member); IteratorIsValid(member); AdvanceIterator(&member))
//       if (member.Kind == ReferenceMember) ...

enum MemberIteratorMode : std::int32_t
{
    IteratePointerArray = 0,
    IterateRecordMembers = 1,
    IterateRecordArray = 2,
};

struct MemberIterator
{
    std::int32_t Mode = IterateRecordMembers;
    // Mode 1: the current member; modes 2 and 0: the element type.
    const DataTypeMember* Member = nullptr;
    // Mode 1: the current member's value; mode 2: the current element; mode 0: the current pointer slot.
    unsigned char* Address = nullptr;
    std::int32_t Remaining = 0;
    std::int32_t Kind = 0;
    std::int32_t Stride = 0;
    // Slots of the current member (mode 1), null where the member has no such word.
    unsigned char* CountSlot = nullptr;
    unsigned char* TypeSlot = nullptr;
    unsigned char* ObjectSlot = nullptr;
    unsigned char* ArraySlot = nullptr;
};

// An invalid iterator for a missing definition or object.
void BeginObjectIteration(const DataTypeMember* definition, const void* object, MemberIterator* iterator);
// Mode IterateRecordArray or IteratePointerArray over count elements at address.
void BeginArrayIteration(std::int32_t mode, const DataTypeMember* elementType, std::int32_t count, const void* address,
                         MemberIterator* iterator);
bool IteratorIsValid(const MemberIterator& iterator);
void AdvanceIterator(MemberIterator* iterator);

// Into the current member of a mode-1 iterator: an inline record (an array iteration when it is wider
// than one), or the record a reference or variant names. Another mode logs "Illegal iterator type (%d)
// in IterateOverSubMembers" and gives an invalid iterator; so does another kind, without a message.
void IterateOverSubMembers(const MemberIterator& iterator, MemberIterator* subIterator);
// Into the elements of the current array member: records of an array of records or a variant array
// (mode 2), pointers of an array of references (mode 0); other kinds and modes log as above.
void IterateOverArrayElements(const MemberIterator& iterator, MemberIterator* subIterator);
// Into the current element: its record (mode 2) or the record its pointer names (mode 0).
void IterateOverElement(const MemberIterator& iterator, MemberIterator* subIterator);

// The current member's values through its slots (or the defaults).
std::int32_t IteratorCount(const MemberIterator& iterator);
const DataTypeMember* IteratorType(const MemberIterator& iterator);
unsigned char* IteratorObject(const MemberIterator& iterator);
unsigned char* IteratorArray(const MemberIterator& iterator);
} // namespace modelfile
