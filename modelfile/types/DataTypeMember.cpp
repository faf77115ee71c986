/*
 * Builds and reads member records as raw bytes: the accessors copy a field out of the record's
 * byte array at its host layout offset, and the constructor and SetReferenceType copy values in.
 * With 64-bit pointers the name sits at offset 4 and the referenced type at 12, neither a multiple
 * of 8, so direct pointer access would be misaligned. Only the pointers are stored; the text and
 * definitions behind them must outlive their use through the record.
 */
#include "modelfile/types/DataTypeMember.h"

#include <cstring>

namespace modelfile
{
namespace
{
constexpr std::size_t TypeOffset = DataTypeMember::Layout.typeOffset;
constexpr std::size_t NameOffset = DataTypeMember::Layout.nameOffset;
constexpr std::size_t ReferenceTypeOffset = DataTypeMember::Layout.referenceTypeOffset;
constexpr std::size_t ArrayWidthOffset = DataTypeMember::Layout.arrayWidthOffset;

template <typename Value>
Value Read(const unsigned char* bytes, std::size_t offset)
{
    Value value;
    std::memcpy(&value, bytes + offset, sizeof(value));
    return value;
}

template <typename Value>
void Write(unsigned char* bytes, std::size_t offset, Value value)
{
    std::memcpy(bytes + offset, &value, sizeof(value));
}
} // namespace

DataTypeMember::DataTypeMember(std::int32_t type, const char* name, const DataTypeMember* referenceType,
                               std::int32_t arrayWidth)
{
    // The bytes after ArrayWidth keep the zeros of the array's initializer: offsets 24 to 43 with
    // 64-bit pointers.
    Write(m_bytes, TypeOffset, type);
    Write(m_bytes, NameOffset, name);
    Write(m_bytes, ReferenceTypeOffset, referenceType);
    Write(m_bytes, ArrayWidthOffset, arrayWidth);
}

std::int32_t DataTypeMember::Type() const
{
    return Read<std::int32_t>(m_bytes, TypeOffset);
}

const char* DataTypeMember::Name() const
{
    return Read<const char*>(m_bytes, NameOffset);
}

const DataTypeMember* DataTypeMember::ReferenceType() const
{
    return Read<const DataTypeMember*>(m_bytes, ReferenceTypeOffset);
}

std::int32_t DataTypeMember::ArrayWidth() const
{
    return Read<std::int32_t>(m_bytes, ArrayWidthOffset);
}

void DataTypeMember::SetReferenceType(const DataTypeMember* referenceType)
{
    Write(m_bytes, ReferenceTypeOffset, referenceType);
}
} // namespace modelfile
