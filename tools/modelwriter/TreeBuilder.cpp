/*
 * Lays out records byte by byte from member definitions, measured in the builder's pointer width.
 * Memory comes from Allocate, as a block of its own or as the next aligned stretch of one image,
 * and does not move afterwards. Setters turn a name into an address through MemberAddress, mostly
 * after a check of the kind, and store pointers through StorePointer, which keeps the fixups in
 * step with the image.
 */
#include "tools/modelwriter/TreeBuilder.h"

#include "modelfile/conversion/MemberLookup.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/UnalignedAccess.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

using namespace modelfile;

namespace
{
constexpr std::size_t CountSize = 4;
// Blocks are padded so that even an empty record has an address of its own.
constexpr std::size_t MinimumBlock = 1;
} // namespace

TreeBuilder::TreeBuilder(std::size_t imageCapacity, std::int32_t pointerWidth)
    : m_pointerWidth(pointerWidth), m_image(imageCapacity, 0)
{
    // Without an image, slots hold real addresses, so only the host's pointer width will do.
    if (pointerWidth != HostPointerWidth && (pointerWidth != PointerWidth32 || imageCapacity == 0))
        throw std::invalid_argument("a tree with other pointers than the host's needs an image");
}

unsigned char* TreeBuilder::Allocate(std::size_t size)
{
    size = std::max(size, MinimumBlock);
    if (m_image.empty())
    {
        m_blocks.emplace_back(size, 0);
        return m_blocks.back().data();
    }
    // Rounds up to a multiple of the pointer size: with 4-byte pointers and 13 bytes used, (13 +
    // 3) / 4 * 4 gives 16.
    const std::size_t start = (m_imageUsed + PointerBytes() - 1) / PointerBytes() * PointerBytes();
    // Comparing with the room left avoids a sum that could overflow; a throw leaves m_imageUsed as
    // it was.
    if (start > m_image.size() || size > m_image.size() - start)
        throw std::length_error("tree image full");
    m_imageUsed = start + size;
    return m_image.data() + start;
}

bool TreeBuilder::InImage(const void* address) const
{
    const auto* byte = static_cast<const unsigned char*>(address);
    return !m_image.empty() && byte >= m_image.data() && byte < m_image.data() + m_image.size();
}

// When the target lies in the image the slot must too, as both are recorded as offsets from its
// start.
void TreeBuilder::StorePointer(unsigned char* slot, const void* target)
{
    const bool inImage = target != nullptr && InImage(target);
    if (inImage)
        m_fixups.push_back({static_cast<std::size_t>(slot - m_image.data()),
                            static_cast<std::size_t>(static_cast<const unsigned char*>(target) - m_image.data())});
    if (m_pointerWidth == HostPointerWidth)
    {
        StoreUnaligned(slot, target);
        return;
    }
    if (target != nullptr && !inImage)
        throw std::invalid_argument("a 32-bit image can only point into itself");
    // The fixup just pushed supplies the offset. Null is stored as 0, and so is a target at offset
    // 0; only the latter has a fixup.
    StoreUnaligned(slot, static_cast<std::uint32_t>(inImage ? m_fixups.back().target : 0));
}

DataTypeMember* TreeBuilder::AddDefinition(const DataTypeMember* definition)
{
    // The scan needs an end member and counts it: two members make 3 records, 96 bytes in a 32-bit
    // image. The loop below skips the end, whose record keeps Allocate's zeros.
    std::size_t count = 1;
    while (!definition[count - 1].IsEnd())
        ++count;
    const MemberRecordLayout layout = MemberRecordLayoutFor(m_pointerWidth);
    unsigned char* copy = Allocate(count * static_cast<std::size_t>(layout.size));
    for (std::size_t index = 0; index + 1 < count; ++index)
    {
        const DataTypeMember& member = definition[index];
        unsigned char* record = copy + index * static_cast<std::size_t>(layout.size);
        StoreUnaligned(record + layout.typeOffset, member.Type());
        StorePointer(record + layout.nameOffset, member.Name() != nullptr ? AddText(member.Name()) : nullptr);
        StorePointer(record + layout.referenceTypeOffset, member.ReferenceType());
        StoreUnaligned(record + layout.arrayWidthOffset, member.ArrayWidth());
    }
    return reinterpret_cast<DataTypeMember*>(copy);
}

DataTypeMember* TreeBuilder::AddDefinitionTree(const DataTypeMember* definition)
{
    if (definition == nullptr)
        return nullptr;
    const auto known = m_definitionCopies.find(definition);
    if (known != m_definitionCopies.end())
        return known->second;
    // Copy without references first (a 32-bit image cannot point outside), then point them at the copies.
    std::vector<DataTypeMember> detached(definition, definition + 1);
    while (!detached.back().IsEnd())
        detached.push_back(definition[detached.size()]);
    for (DataTypeMember& member : detached)
        member.SetReferenceType(nullptr);
    DataTypeMember* copy = AddDefinition(detached.data());
    // Registered before the references are followed, so a definition that refers back to itself,
    // directly or through others, finds this copy instead of recursing without end.
    m_definitionCopies[definition] = copy;
    const MemberRecordLayout layout = MemberRecordLayoutFor(m_pointerWidth);
    // Walks the original, because the detached members have lost their references and the copy may
    // have another layout.
    for (std::size_t index = 0; !definition[index].IsEnd(); ++index)
    {
        DataTypeMember* reference = AddDefinitionTree(definition[index].ReferenceType());
        auto* record = reinterpret_cast<unsigned char*>(copy) + index * static_cast<std::size_t>(layout.size);
        // This is the second store into the slot. The first was null and made no fixup, so the
        // slot ends with at most one.
        StorePointer(record + layout.referenceTypeOffset, reference);
    }
    return copy;
}

unsigned char* TreeBuilder::Add(const DataTypeMember* type)
{
    return AddArray(type, 1);
}

unsigned char* TreeBuilder::AddArray(const DataTypeMember* type, std::int32_t count)
{
    return Allocate(static_cast<std::size_t>(GetTotalObjectSize(type, m_pointerWidth)) * static_cast<std::size_t>(count));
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

// Adds up the byte sizes of the members before the one named, so type must be the definition the
// record was laid out with.
unsigned char* TreeBuilder::MemberAddress(unsigned char* record, const DataTypeMember* type, const char* name) const
{
    for (const DataTypeMember* member = type; member != nullptr && !member->IsEnd(); member = member->Next())
    {
        if (MemberNamesEqual(member->Name(), name))
            return record;
        record += MemberByteSize(*member, m_pointerWidth);
    }
    throw std::invalid_argument(std::string("no member ") + name);
}

unsigned char* TreeBuilder::CheckedMember(unsigned char* record, const DataTypeMember* type, const char* name,
                                          std::int32_t kind) const
{
    MemberLocation found;
    // The lookup only checks existence and kind; MemberAddress works out the address in the
    // builder's pointer width.
    if (!FindMemberByName(type, nullptr, name, &found) || found.member->Type() != kind)
        throw std::invalid_argument(std::string("no member of the kind asked for: ") + name);
    return MemberAddress(record, type, name);
}

void TreeBuilder::SetInt32(unsigned char* record, const DataTypeMember* type, const char* name, std::int32_t value)
{
    StoreUnaligned(CheckedMember(record, type, name, Int32Member), value);
}

// The list must fit the member; a shorter one leaves the remaining elements as they were.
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

// Takes a member of any kind, such as a whole transform. The bytes go in unchanged and make no
// fixups, so pointers belong in the other setters.
void TreeBuilder::SetBytes(unsigned char* record, const DataTypeMember* type, const char* name, const void* bytes,
                           std::size_t size)
{
    std::memcpy(MemberAddress(record, type, name), bytes, size);
}

void TreeBuilder::SetString(unsigned char* record, const DataTypeMember* type, const char* name, const std::string& text)
{
    StorePointer(CheckedMember(record, type, name, StringMember), AddText(text));
}

void TreeBuilder::SetReference(unsigned char* record, const DataTypeMember* type, const char* name, const void* target)
{
    StorePointer(CheckedMember(record, type, name, ReferenceMember), target);
}

void TreeBuilder::SetArray(unsigned char* record, const DataTypeMember* type, const char* name, const void* array,
                           std::int32_t count)
{
    MemberLocation found;
    if (!FindMemberByName(type, nullptr, name, &found) ||
        (found.member->Type() != ReferenceToArrayMember && found.member->Type() != ArrayOfReferencesMember))
        throw std::invalid_argument(std::string("no array member ") + name);
    unsigned char* at = MemberAddress(record, type, name);
    StoreUnaligned(at, count);
    // The pointer follows the 4-byte count with no padding, even when pointers are 8 bytes wide.
    StorePointer(at + CountSize, array);
}

void TreeBuilder::SetReferenceArray(unsigned char* record, const DataTypeMember* type, const char* name,
                                    const std::vector<const void*>& targets)
{
    unsigned char* at = CheckedMember(record, type, name, ArrayOfReferencesMember);
    // Three targets in a 32-bit image take 12 bytes, with slots at 0, 4 and 8. An empty list
    // stores count 0 but still points at a block, of the one-byte minimum.
    unsigned char* pointers = Allocate(targets.size() * PointerBytes());
    for (std::size_t index = 0; index < targets.size(); ++index)
        StorePointer(pointers + index * PointerBytes(), targets[index]);
    StoreUnaligned(at, static_cast<std::int32_t>(targets.size()));
    StorePointer(at + CountSize, pointers);
}

// In a 32-bit image objectType has to be a copy made by this builder, as a host definition lies
// outside.
void TreeBuilder::SetVariant(unsigned char* record, const DataTypeMember* type, const char* name,
                             const DataTypeMember* objectType, const void* object)
{
    unsigned char* at = CheckedMember(record, type, name, VariantReferenceMember);
    StorePointer(at, objectType);
    StorePointer(at + PointerBytes(), object);
}

// The slots are packed in the order type, count, array: offsets 0, 8 and 12 with 8-byte pointers,
// 0, 4 and 8 with 4-byte ones.
void TreeBuilder::SetVariantArray(unsigned char* record, const DataTypeMember* type, const char* name,
                                  const DataTypeMember* elementType, const void* array, std::int32_t count)
{
    unsigned char* at = CheckedMember(record, type, name, ReferenceToVariantArrayMember);
    StorePointer(at, elementType);
    StoreUnaligned(at + PointerBytes(), count);
    StorePointer(at + PointerBytes() + CountSize, array);
}
