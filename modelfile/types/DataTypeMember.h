#pragma once

#include "modelfile/types/MemberKind.h"

#include <cstdint>

// One member record of a data type definition, in the host layout. A definition is an array of these
// records closed by one of kind EndMember; it is passed around as a pointer to its first record, and
// records may refer to their own or to other definitions, in cycles too. The record is packed: with
// 64-bit pointers its pointer fields sit at offsets 4 and 12, so they are read and written by byte
// copies, and the record can lie at any address inside loaded file data.
//
// Layout (pointer = 4 or 8 bytes): Type (32-bit kind), Name (pointer to text), ReferenceType (pointer to
// a definition), ArrayWidth (signed 32-bit; 0 and 1 both mean one value), then three 32-bit words and one
// pointer-sized word that the reader carries but never interprets.
//
//   DataTypeMember point[] = {{Real32Member, "Position", nullptr, 3}, {}};
//   DataTypeMember node[] = {{ReferenceMember, "Next"}, {}};
//   node[0].SetReferenceType(node);           // a definition that refers to itself

namespace modelfile
{
// Byte offsets of the fields of a member record, and its size, for a pointer width of 32 or 64 (records of
// 32 and 44 bytes).
struct MemberRecordLayout
{
    std::int32_t typeOffset;
    std::int32_t nameOffset;
    std::int32_t referenceTypeOffset;
    std::int32_t arrayWidthOffset;
    std::int32_t size;
};

constexpr MemberRecordLayout MemberRecordLayoutFor(std::int32_t pointerWidth)
{
    const std::int32_t pointer = pointerWidth / 8;
    // Type, Name, ReferenceType, ArrayWidth, three further words and one further pointer-sized word.
    return {0, 4, 4 + pointer, 4 + 2 * pointer, 4 * 5 + 3 * pointer};
}

// The record size for a pointer width of 32 or 64; 0 for another width.
constexpr std::int32_t MemberRecordSize(std::int32_t pointerWidth)
{
    return pointerWidth == PointerWidth32 || pointerWidth == PointerWidth64 ? MemberRecordLayoutFor(pointerWidth).size : 0;
}

class DataTypeMember
{
public:
    static constexpr MemberRecordLayout Layout = MemberRecordLayoutFor(HostPointerWidth);
    static constexpr std::int32_t Size = Layout.size;

    // An end member (every byte zero).
    DataTypeMember() = default;
    DataTypeMember(std::int32_t type, const char* name, const DataTypeMember* referenceType = nullptr,
                   std::int32_t arrayWidth = 0);

    std::int32_t Type() const;
    const char* Name() const;
    const DataTypeMember* ReferenceType() const;
    std::int32_t ArrayWidth() const;

    bool IsEnd() const { return Type() == EndMember; }
    // The record that follows this one in its definition.
    const DataTypeMember* Next() const { return this + 1; }

    // Sets the referenced definition after construction (to close cycles between definitions).
    void SetReferenceType(const DataTypeMember* referenceType);

private:
    unsigned char m_bytes[Size] = {};
};

static_assert(sizeof(DataTypeMember) == DataTypeMember::Size && alignof(DataTypeMember) == 1,
              "member records are packed and may lie at any address");
} // namespace modelfile
