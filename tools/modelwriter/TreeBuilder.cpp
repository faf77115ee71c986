#include "tools/modelwriter/TreeBuilder.h"

#include "modelfile/conversion/MemberLookup.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/UnalignedAccess.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace
{
constexpr std::size_t CountSize = 4;
constexpr std::size_t PointerSize = sizeof(void*);
// Blocks are padded so that even an empty record has an address of its own.
constexpr std::size_t MinimumBlock = 1;
} // namespace

TreeBuilder::TreeBuilder(std::size_t imageCapacity) : m_image(imageCapacity, 0)
{
}

unsigned char* TreeBuilder::Allocate(std::size_t size)
{
    size = std::max(size, MinimumBlock);
    if (m_image.empty())
    {
        m_blocks.emplace_back(size, 0);
        return m_blocks.back().data();
    }
    const std::size_t start = (m_imageUsed + PointerSize - 1) / PointerSize * PointerSize;
    if (start > m_image.size() || size > m_image.size() - start)
        throw std::length_error("tree image full");
    m_imageUsed = start + size;
    return m_image.data() + start;
}

DataTypeMember* TreeBuilder::AddDefinition(const DataTypeMember* definition)
{
    std::size_t count = 1;
    while (!definition[count - 1].IsEnd())
        ++count;
    auto* copy = reinterpret_cast<DataTypeMember*>(Allocate(count * sizeof(DataTypeMember)));
    for (std::size_t index = 0; index + 1 < count; ++index)
    {
        const DataTypeMember& member = definition[index];
        const char* name = member.Name() != nullptr ? AddText(member.Name()) : nullptr;
        copy[index] = DataTypeMember(member.Type(), name, member.ReferenceType(), member.ArrayWidth());
    }
    return copy;
}

unsigned char* TreeBuilder::Add(const DataTypeMember* type)
{
    return AddArray(type, 1);
}

unsigned char* TreeBuilder::AddArray(const DataTypeMember* type, std::int32_t count)
{
    return Allocate(static_cast<std::size_t>(GetTotalObjectSize(type)) * static_cast<std::size_t>(count));
}

unsigned char* TreeBuilder::AddBytes(const void* bytes, std::size_t size)
{
    unsigned char* copy = Allocate(size);
    if (size > 0)
        std::memcpy(copy, bytes, size);
    return copy;
}

const char* TreeBuilder::AddText(const std::string& text)
{
    return reinterpret_cast<const char*>(AddBytes(text.c_str(), text.size() + 1));
}

unsigned char* TreeBuilder::MemberAddress(unsigned char* record, const DataTypeMember* type, const char* name)
{
    MemberLocation found;
    if (!FindMemberByName(type, record, name, &found))
        throw std::invalid_argument(std::string("no member ") + name);
    return found.address;
}

unsigned char* TreeBuilder::CheckedMember(unsigned char* record, const DataTypeMember* type, const char* name,
                                          std::int32_t kind)
{
    MemberLocation found;
    if (!FindMemberByName(type, record, name, &found) || found.member->Type() != kind)
        throw std::invalid_argument(std::string("no member of the kind asked for: ") + name);
    return found.address;
}

void TreeBuilder::SetInt32(unsigned char* record, const DataTypeMember* type, const char* name, std::int32_t value)
{
    StoreUnaligned(CheckedMember(record, type, name, Int32Member), value);
}

void TreeBuilder::SetReal32(unsigned char* record, const DataTypeMember* type, const char* name,
                            std::initializer_list<float> values)
{
    unsigned char* at = CheckedMember(record, type, name, Real32Member);
    for (const float value : values)
    {
        StoreUnaligned(at, value);
        at += sizeof(float);
    }
}

void TreeBuilder::SetBytes(unsigned char* record, const DataTypeMember* type, const char* name, const void* bytes,
                           std::size_t size)
{
    std::memcpy(MemberAddress(record, type, name), bytes, size);
}

void TreeBuilder::SetString(unsigned char* record, const DataTypeMember* type, const char* name, const std::string& text)
{
    StoreUnaligned(CheckedMember(record, type, name, StringMember), AddText(text));
}

void TreeBuilder::SetReference(unsigned char* record, const DataTypeMember* type, const char* name, const void* target)
{
    StoreUnaligned(CheckedMember(record, type, name, ReferenceMember), target);
}

void TreeBuilder::SetArray(unsigned char* record, const DataTypeMember* type, const char* name, const void* array,
                           std::int32_t count)
{
    MemberLocation found;
    if (!FindMemberByName(type, record, name, &found) ||
        (found.member->Type() != ReferenceToArrayMember && found.member->Type() != ArrayOfReferencesMember))
        throw std::invalid_argument(std::string("no array member ") + name);
    StoreUnaligned(found.address, count);
    StoreUnaligned(found.address + CountSize, array);
}

void TreeBuilder::SetReferenceArray(unsigned char* record, const DataTypeMember* type, const char* name,
                                    const std::vector<const void*>& targets)
{
    unsigned char* pointers = AddBytes(targets.data(), targets.size() * PointerSize);
    StoreUnaligned(CheckedMember(record, type, name, ArrayOfReferencesMember), static_cast<std::int32_t>(targets.size()));
    StoreUnaligned(MemberAddress(record, type, name) + CountSize, static_cast<const void*>(pointers));
}

void TreeBuilder::SetVariant(unsigned char* record, const DataTypeMember* type, const char* name,
                             const DataTypeMember* objectType, const void* object)
{
    unsigned char* at = CheckedMember(record, type, name, VariantReferenceMember);
    StoreUnaligned(at, objectType);
    StoreUnaligned(at + PointerSize, object);
}

void TreeBuilder::SetVariantArray(unsigned char* record, const DataTypeMember* type, const char* name,
                                  const DataTypeMember* elementType, const void* array, std::int32_t count)
{
    unsigned char* at = CheckedMember(record, type, name, ReferenceToVariantArrayMember);
    StoreUnaligned(at, elementType);
    StoreUnaligned(at + PointerSize, count);
    StoreUnaligned(at + PointerSize + CountSize, array);
}
