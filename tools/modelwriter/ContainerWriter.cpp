/*
 * Serialises a graph of in-memory records, described by chains of DataTypeMember, into a binary
 * container with a chosen byte order, pointer width and set of sections. WriteContainer places the
 * root and its type in a ContainerLayout; FillAll then writes each placed object and places
 * whatever it points to, until nothing is pending. Finish must follow, because offsets within a
 * section are known only once its regions are joined. Compression, section entries, header and
 * checksum come after that. WriteRawImage shares the layout steps but resolves the pointers itself
 * and returns a single section's bytes.
 */
#include "tools/modelwriter/ContainerWriter.h"

#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/UnalignedAccess.h"
#include "tools/codec/Lz0Encoder.h"
#include "tools/codec/Lz1Encoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <tuple>

using namespace modelfile;

namespace
{
constexpr std::size_t MagicBlockBytes = 32;
// The 14 header words fill the 56-byte form exactly; the 72-byte form ends in 16 more bytes that
// stay zero.
constexpr std::size_t HeaderBytes = 72;
constexpr std::size_t OlderHeaderBytes = 56;
constexpr std::size_t SectionEntryBytes = 44;
constexpr std::size_t CountBytes = 4;
// Used for the padding between regions, for records of mixed unit widths and for the blocks
// appended to the file.
constexpr std::size_t StoredBlockAlignment = 4;
constexpr std::int32_t DefinitionSection = 0;

// Magic values in file order: 32-bit little-endian, 32-bit big-endian, 64-bit little-endian, 64-bit
// big-endian, and the older 32-bit magic.
constexpr std::uint8_t Magic32Little[16] = {0x29, 0xDE, 0x6C, 0xC0, 0xBA, 0xA4, 0x53, 0x2B,
                                            0x25, 0xF5, 0xB7, 0xA5, 0xF6, 0x66, 0xE2, 0xEE};
constexpr std::uint8_t Magic32Big[16] = {0x0E, 0x11, 0x95, 0xB5, 0x6A, 0xA5, 0xB5, 0x4B,
                                         0xEB, 0x28, 0x28, 0x50, 0x25, 0x78, 0xB3, 0x04};
constexpr std::uint8_t Magic64Little[16] = {0xE5, 0x9B, 0x49, 0x5E, 0x6F, 0x63, 0x1F, 0x14,
                                            0x1E, 0x13, 0xEB, 0xA9, 0x90, 0xBE, 0xED, 0xC4};
constexpr std::uint8_t Magic64Big[16] = {0x31, 0x95, 0xD4, 0xE3, 0x20, 0xDC, 0x4F, 0x62,
                                         0xCC, 0x36, 0xD0, 0x3A, 0xB1, 0x82, 0xFF, 0x89};
constexpr std::uint8_t MagicOlder[16] = {0xB8, 0x67, 0xB0, 0xCA, 0xF8, 0x6D, 0xB1, 0x0F,
                                         0x84, 0x72, 0x8C, 0x7E, 0x5E, 0x19, 0x00, 0x1E};

enum class ObjectKind
{
    Records,
    PointerArray,
    Text,
    Definition,
};

// Groups a section's data by the width of its units. The values index the region arrays and give
// the order of the regions in the section, so the start of Region16 is also the padded end of
// Region32, and the start of Region8 that of Region16.
enum Region
{
    Region32 = 0,
    Region16 = 1,
    Region8 = 2,
    RegionCount = 3,
};

// Identity of a placed object: equal keys share one copy in the file. The address alone is not
// enough, since a record and its first inline member can start at the same place. Count is part of
// the key too, so one address referenced as 1 record and as an array of 5 gives two objects. Text
// and definitions are keyed with a null type and a count of 0.
struct ObjectKey
{
    ObjectKind kind;
    const void* address;
    const void* type;
    std::int32_t count;
    bool operator<(const ObjectKey& other) const
    {
        return std::tie(kind, address, type, count) < std::tie(other.kind, other.address, other.type, other.count);
    }
};

struct PlacedObject
{
    ObjectKey key;
    std::int32_t section;
    Region region;
    // Relative to the object's region, not to the section; SectionOffset adds the start of the
    // region.
    std::size_t offset;
    std::size_t size;
    bool marshalled;
};

// A pointer slot to be resolved later. Objects are named by their index in m_objects because
// section offsets do not exist until Finish; sourceOffset counts from the start of the source
// object.
struct PendingFixup
{
    std::size_t sourceObject;
    std::size_t sourceOffset;
    std::size_t targetObject;
};

struct SectionImage
{
    std::array<std::vector<std::uint8_t>, RegionCount> regions;
    std::size_t regionStart[RegionCount] = {};
    // The joined regions before compression; stored holds the bytes that go into the file, and
    // both sizes are written to the section's entry.
    std::vector<std::uint8_t> expanded;
    std::vector<std::uint8_t> stored;
    std::vector<std::uint8_t> fixups;
    std::vector<std::uint8_t> marshalling;
    std::uint32_t fixupCount = 0;
    std::uint32_t marshallingCount = 0;
};

// Rounds up to a multiple of alignment, which must not be zero: AlignUp(10, 4) is 13 / 4 * 4 = 12,
// and a value that is already a multiple stays as it is.
std::size_t AlignUp(std::size_t value, std::size_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

// Writes values in the file's byte order.
class FileOrder
{
public:
    explicit FileOrder(bool littleEndian) : m_little(littleEndian) {}

    void Word(std::uint8_t* at, std::uint32_t value) const
    {
        // Works by shifting, so the host's byte order plays no part: 0x11223344 becomes 44 33 22
        // 11 in a little-endian file and 11 22 33 44 in a big-endian one.
        for (int index = 0; index < 4; ++index)
            at[m_little ? index : 3 - index] = static_cast<std::uint8_t>(value >> (8 * index));
    }
    void Half(std::uint8_t* at, std::uint16_t value) const
    {
        at[m_little ? 0 : 1] = static_cast<std::uint8_t>(value);
        at[m_little ? 1 : 0] = static_cast<std::uint8_t>(value >> 8);
    }
    void Word(std::vector<std::uint8_t>& bytes, std::uint32_t value) const
    {
        // Grows the vector first and takes the data pointer afterwards, since the resize may move
        // the bytes.
        bytes.resize(bytes.size() + 4);
        Word(bytes.data() + bytes.size() - 4, value);
    }

private:
    bool m_little;
};

class ContainerLayout
{
public:
    // Expects checked options: a negative section count would turn into a huge size in the cast.
    // The pointer width is given in bits, so 32 becomes 4 bytes and 64 becomes 8.
    explicit ContainerLayout(const ContainerWriterOptions& options)
        : m_options(options), m_order(options.littleEndian), m_pointerBytes(static_cast<std::size_t>(options.pointerWidth / 8)),
          m_sections(static_cast<std::size_t>(options.sectionCount))
    {
    }

    // Reserves room for an object and returns its index, or returns the index of the earlier
    // object with the same key. Nothing is written here; the object is only queued for FillAll.
    // Because it is registered before its contents are visited, cycles end: a record that points
    // back to its parent finds the parent already known.
    std::size_t Place(ObjectKind kind, const void* address, const DataTypeMember* type, std::int32_t count,
                      std::int32_t referrerSection)
    {
        const ObjectKey key{kind, address, type, count};
        const auto known = m_known.find(key);
        if (known != m_known.end())
            return known->second;
        PlacedObject object{key, SectionFor(kind, type, referrerSection), Region32, 0, ObjectSize(key), false};
        std::size_t alignment = 1;
        ChooseRegion(&object, &alignment);
        std::vector<std::uint8_t>& region = m_sections[static_cast<std::size_t>(object.section)].regions[object.region];
        // With 10 bytes in the region, an alignment of 4 and a size of 8, the object gets offset
        // 12 and the region grows to 20 bytes. The two bytes of the gap are zero.
        object.offset = AlignUp(region.size(), alignment);
        region.resize(object.offset + object.size);
        m_objects.push_back(object);
        m_known.emplace(key, m_objects.size() - 1);
        m_pending.push_back(m_objects.size() - 1);
        return m_objects.size() - 1;
    }

    void FillAll()
    {
        // Filling an object may queue more, so this runs until the queue is empty, first placed
        // first. An explicit queue keeps long chains of references from deepening the call stack.
        while (!m_pending.empty())
        {
            const std::size_t id = m_pending.front();
            m_pending.pop_front();
            Fill(id);
        }
    }

    // Section offsets of an object, once the regions are laid out.
    std::uint32_t SectionOffset(std::size_t id) const
    {
        // Valid only after Finish; before that each regionStart is still zero and the result would
        // be the offset within the region.
        const PlacedObject& object = m_objects[id];
        return static_cast<std::uint32_t>(
            m_sections[static_cast<std::size_t>(object.section)].regionStart[object.region] + object.offset);
    }
    std::int32_t SectionOf(std::size_t id) const { return m_objects[id].section; }

    // Joins each section's regions and writes its fixup and marshalling arrays.
    void Finish()
    {
        // Regions of 20, 6 and 5 bytes start at 0, 20 and 28, and the section is 36 bytes long,
        // each region being padded to a multiple of 4. This loop has to complete for all sections
        // before the next one, because a fixup may point into another section.
        for (SectionImage& section : m_sections)
        {
            std::size_t start = 0;
            for (int region = 0; region < RegionCount; ++region)
            {
                section.regionStart[region] = start;
                start += AlignUp(section.regions[region].size(), StoredBlockAlignment);
            }
            section.expanded.assign(start, 0);
            for (int region = 0; region < RegionCount; ++region)
                std::copy(section.regions[region].begin(), section.regions[region].end(),
                          section.expanded.begin() + static_cast<std::ptrdiff_t>(section.regionStart[region]));
        }
        // Each entry is three words, stored with the section that holds the pointer: the offset of
        // the slot, the target's section and the target's offset there. Entries are appended, so
        // Finish may run only once per layout.
        for (const PendingFixup& fixup : m_fixups)
        {
            SectionImage& section = m_sections[static_cast<std::size_t>(m_objects[fixup.sourceObject].section)];
            m_order.Word(section.fixups, static_cast<std::uint32_t>(SectionOffset(fixup.sourceObject) + fixup.sourceOffset));
            m_order.Word(section.fixups, static_cast<std::uint32_t>(SectionOf(fixup.targetObject)));
            m_order.Word(section.fixups, SectionOffset(fixup.targetObject));
            ++section.fixupCount;
        }
        for (std::size_t id = 0; id < m_objects.size(); ++id)
        {
            const PlacedObject& object = m_objects[id];
            if (!object.marshalled)
                continue;
            // The lookup cannot miss after FillAll, since Fill places the definition of each
            // marshalled object under this same key. The entry is four words: record count, record
            // offset, and the section and offset of the definition.
            const std::size_t type = m_known.at({ObjectKind::Definition, object.key.type, nullptr, 0});
            SectionImage& section = m_sections[static_cast<std::size_t>(object.section)];
            m_order.Word(section.marshalling, static_cast<std::uint32_t>(object.key.count));
            m_order.Word(section.marshalling, SectionOffset(id));
            m_order.Word(section.marshalling, static_cast<std::uint32_t>(SectionOf(type)));
            m_order.Word(section.marshalling, SectionOffset(type));
            ++section.marshallingCount;
        }
    }

    std::vector<SectionImage>& Sections() { return m_sections; }
    const std::vector<PendingFixup>& Fixups() const { return m_fixups; }

private:
    // Definitions go to section 0 whatever the map says. Other objects follow the mapping of their
    // record type, and without one they stay in the section of the object that refers to them, so
    // a string normally lies beside its owner.
    std::int32_t SectionFor(ObjectKind kind, const DataTypeMember* type, std::int32_t referrerSection) const
    {
        if (kind == ObjectKind::Definition)
            return DefinitionSection;
        const auto mapped = m_options.sectionOfType.find(type);
        return mapped != m_options.sectionOfType.end() ? mapped->second : referrerSection;
    }

    // Sizes are those in the file, computed with the file's pointer width rather than the host's.
    // Text includes its terminating zero. Fill allocates exactly this many bytes, so the writing
    // methods must agree with these figures.
    std::size_t ObjectSize(const ObjectKey& key) const
    {
        const auto count = static_cast<std::size_t>(key.count);
        switch (key.kind)
        {
        case ObjectKind::Records:
            return count * static_cast<std::size_t>(GetTotalObjectSize(static_cast<const DataTypeMember*>(key.type),
                                                                       m_options.pointerWidth));
        case ObjectKind::PointerArray:
            return count * m_pointerBytes;
        case ObjectKind::Text:
            return std::strlen(static_cast<const char*>(key.address)) + 1;
        case ObjectKind::Definition:
            return static_cast<std::size_t>(DefinitionByteCount(static_cast<const DataTypeMember*>(key.address),
                                                                m_options.pointerWidth));
        }
        return 0;
    }

    // Picks the region by the unit width of the data and the alignment that goes with it. Pointer
    // arrays and definitions keep the defaults, Region32 and pointer alignment, as do records
    // whose mask matches none of the cases below.
    void ChooseRegion(PlacedObject* object, std::size_t* alignment) const
    {
        if (object->key.kind == ObjectKind::Text)
        {
            object->region = Region8;
            return;
        }
        *alignment = m_pointerBytes;
        if (object->key.kind != ObjectKind::Records)
            return;
        const std::int32_t mask = DefinitionSwapMask(static_cast<const DataTypeMember*>(object->key.type));
        if (SwapMaskIsMixed(mask))
        {
            // Records that mix unit widths suit no region of a single width. They go among the
            // bytes and are flagged, so that Finish writes a marshalling entry naming their
            // definition.
            object->region = Region8;
            object->marshalled = true;
            *alignment = StoredBlockAlignment;
        }
        else if (mask == MarshalAs16Bit)
        {
            object->region = Region16;
            *alignment = 2;
        }
        else if (mask == MarshalAsBytes)
        {
            object->region = Region8;
            *alignment = 1;
        }
    }

    void Fill(std::size_t id)
    {
        // A copy, not a reference: writing the contents can call Place, which may reallocate
        // m_objects. For the same reason the contents are built in a local buffer and copied into
        // the region only at the end, as Place may also resize that region.
        const PlacedObject object = m_objects[id];
        std::vector<std::uint8_t> bytes(object.size, 0);
        switch (object.key.kind)
        {
        case ObjectKind::Records:
            WriteRecords(id, static_cast<const DataTypeMember*>(object.key.type),
                         static_cast<const std::uint8_t*>(object.key.address), object.key.count, bytes, 0);
            // Makes sure the definition is in the file even if no pointer refers to it, because
            // the marshalling entry needs its location.
            if (object.marshalled)
                Place(ObjectKind::Definition, object.key.type, nullptr, 0, DefinitionSection);
            break;
        case ObjectKind::PointerArray:
            // Host elements are sizeof(void*) apart, file slots m_pointerBytes apart: on a 64-bit
            // host writing a 32-bit file, element 3 is read at byte 24 and its slot is at byte 12.
            // A null element gets no fixup and its slot stays zero.
            for (std::int32_t index = 0; index < object.key.count; ++index)
                Pointer(id, index * m_pointerBytes,
                        LoadUnaligned<const void*>(static_cast<const std::uint8_t*>(object.key.address) +
                                                   static_cast<std::size_t>(index) * sizeof(void*)),
                        ObjectKind::Records, static_cast<const DataTypeMember*>(object.key.type), 1);
            break;
        case ObjectKind::Text:
            std::memcpy(bytes.data(), object.key.address, bytes.size());
            break;
        case ObjectKind::Definition:
            WriteDefinition(id, static_cast<const DataTypeMember*>(object.key.address), bytes);
            break;
        }
        std::vector<std::uint8_t>& region = m_sections[static_cast<std::size_t>(object.section)].regions[object.region];
        std::copy(bytes.begin(), bytes.end(), region.begin() + static_cast<std::ptrdiff_t>(object.offset));
    }

    // Records a fixup from the slot to the object the host pointer names (placed on demand).
    void Pointer(std::size_t id, std::size_t slot, const void* target, ObjectKind kind, const DataTypeMember* type,
                 std::int32_t count)
    {
        // A null pointer needs no entry, because the object's buffer starts out zeroed. Slots with
        // a target stay zero as well; their value is carried by the fixup alone.
        if (target == nullptr)
            return;
        // Without a type neither the size nor the members of the target are known. Text and
        // definitions describe themselves and pass.
        if ((kind == ObjectKind::Records || kind == ObjectKind::PointerArray) && type == nullptr)
            throw std::invalid_argument("a reference without a record type cannot be written");
        m_fixups.push_back({id, slot, Place(kind, target, type, count, m_objects[id].section)});
    }

    // Writes one fixed-size entry per member, at the offsets the layout gives for the file's
    // pointer width. The loop stops at the end member without writing it, so any room reserved
    // beyond the listed members keeps the buffer's zeros.
    void WriteDefinition(std::size_t id, const DataTypeMember* definition, std::vector<std::uint8_t>& bytes)
    {
        const MemberRecordLayout layout = MemberRecordLayoutFor(m_options.pointerWidth);
        std::size_t at = 0;
        for (const DataTypeMember* member = definition; !member->IsEnd(); member = member->Next())
        {
            m_order.Word(bytes.data() + at + static_cast<std::size_t>(layout.typeOffset), static_cast<std::uint32_t>(member->Type()));
            m_order.Word(bytes.data() + at + static_cast<std::size_t>(layout.arrayWidthOffset),
                         static_cast<std::uint32_t>(member->ArrayWidth()));
            Pointer(id, at + static_cast<std::size_t>(layout.nameOffset), member->Name(), ObjectKind::Text, nullptr, 0);
            // A type that refers to itself is no problem: Place finds the definition already
            // registered and the fixup points back to it.
            if (member->ReferenceType() != nullptr)
                m_fixups.push_back({id, at + static_cast<std::size_t>(layout.referenceTypeOffset),
                                    Place(ObjectKind::Definition, member->ReferenceType(), nullptr, 0, DefinitionSection)});
            at += static_cast<std::size_t>(layout.size);
        }
    }

    void WriteRecords(std::size_t id, const DataTypeMember* type, const std::uint8_t* host, std::int32_t count,
                      std::vector<std::uint8_t>& bytes, std::size_t at)
    {
        // Host and file positions advance separately, because pointers may differ in width: on a
        // 64-bit host writing a 32-bit file, a single reference moves host by 8 and at by 4. No
        // padding is skipped on either side, so host records must be packed, which is why members
        // are read with LoadUnaligned.
        for (std::int32_t record = 0; record < count; ++record)
            for (const DataTypeMember* member = type; !member->IsEnd(); member = member->Next())
            {
                WriteMember(id, *member, host, bytes, at);
                host += MemberByteSize(*member);
                at += static_cast<std::size_t>(MemberByteSize(*member, m_options.pointerWidth));
            }
    }

    void WriteMember(std::size_t id, const DataTypeMember& member, const std::uint8_t* host,
                     std::vector<std::uint8_t>& bytes, std::size_t at)
    {
        const DataTypeMember* type = member.ReferenceType();
        const std::size_t hostPointer = sizeof(void*);
        switch (member.Type())
        {
        case InlineMember:
            // Inline records are written into the same buffer under the same id, so at stays
            // relative to the outermost object, as the fixup offsets require.
            WriteRecords(id, type, host, MemberElementCount(member), bytes, at);
            return;
        case ReferenceMember:
            Pointer(id, at, LoadUnaligned<const void*>(host), ObjectKind::Records, type, 1);
            return;
        case ReferenceToArrayMember:
        case ArrayOfReferencesMember:
        {
            // A 32-bit count with the pointer directly behind it, at byte 4 for both pointer
            // widths. With a count of 0 only the count is written and the pointer slot stays zero,
            // even if the host pointer is set.
            const auto count = LoadUnaligned<std::int32_t>(host);
            m_order.Word(bytes.data() + at, static_cast<std::uint32_t>(count));
            if (count > 0)
                Pointer(id, at + CountBytes, LoadUnaligned<const void*>(host + CountBytes),
                        member.Type() == ReferenceToArrayMember ? ObjectKind::Records : ObjectKind::PointerArray, type,
                        count);
            return;
        }
        case VariantReferenceMember:
        {
            // Two pointers, the type and then the object. Their spacing differs between host and
            // file: a 64-bit host holds the object pointer at byte 8, a 32-bit file has its slot
            // at byte 4. When the type is null the object cannot be sized, so its slot stays zero.
            const auto* variantType = LoadUnaligned<const DataTypeMember*>(host);
            Pointer(id, at, variantType, ObjectKind::Definition, nullptr, 0);
            if (variantType != nullptr)
                Pointer(id, at + m_pointerBytes, LoadUnaligned<const void*>(host + hostPointer), ObjectKind::Records,
                        variantType, 1);
            return;
        }
        case ReferenceToVariantArrayMember:
        {
            // Type pointer, count, then array pointer: at bytes 0, 4 and 8 in a 32-bit file, and
            // at 0, 8 and 12 in a 64-bit one.
            const auto* elementType = LoadUnaligned<const DataTypeMember*>(host);
            const auto count = LoadUnaligned<std::int32_t>(host + hostPointer);
            Pointer(id, at, elementType, ObjectKind::Definition, nullptr, 0);
            m_order.Word(bytes.data() + at + m_pointerBytes, static_cast<std::uint32_t>(count));
            if (elementType != nullptr && count > 0)
                Pointer(id, at + m_pointerBytes + CountBytes, LoadUnaligned<const void*>(host + hostPointer + CountBytes),
                        ObjectKind::Records, elementType, count);
            return;
        }
        case StringMember:
            Pointer(id, at, LoadUnaligned<const char*>(host), ObjectKind::Text, nullptr, 0);
            return;
        case EmptyReferenceMember:
            // A run-time slot (bound later by its reader): files hold it empty, in their own pointer width.
            return;
        default:
            WriteValues(member, host, bytes.data() + at);
            return;
        }
    }

    // Converts plain values one unit at a time, since the unit decides which bytes are swapped.
    // The 32-bit float 1.0 (0x3F800000) is written as 3F 80 00 00 in a big-endian file, while byte
    // data is copied unchanged.
    void WriteValues(const DataTypeMember& member, const std::uint8_t* host, std::uint8_t* out) const
    {
        const auto size = static_cast<std::size_t>(MemberByteSize(member));
        switch (MemberKindMarshallingUnit(member.Type()))
        {
        case MarshalAs32Bit:
            for (std::size_t offset = 0; offset + 4 <= size; offset += 4)
                m_order.Word(out + offset, LoadUnaligned<std::uint32_t>(host + offset));
            return;
        case MarshalAs16Bit:
            for (std::size_t offset = 0; offset + 2 <= size; offset += 2)
                m_order.Half(out + offset, LoadUnaligned<std::uint16_t>(host + offset));
            return;
        default:
            std::memcpy(out, host, size);
            return;
        }
    }

    // Held by reference, so the options must outlive the layout.
    const ContainerWriterOptions& m_options;
    FileOrder m_order;
    std::size_t m_pointerBytes;
    std::vector<SectionImage> m_sections;
    // Entries are only ever appended, so an index stays valid as an object's id while references
    // to the elements do not.
    std::vector<PlacedObject> m_objects;
    std::map<ObjectKey, std::size_t> m_known;
    std::deque<std::size_t> m_pending;
    std::vector<PendingFixup> m_fixups;
};

void CheckOptions(const ContainerWriterOptions& options)
{
    if (options.pointerWidth != PointerWidth32 && options.pointerWidth != PointerWidth64)
        throw std::invalid_argument("pointer width must be 32 or 64");
    if (options.olderMagic && options.pointerWidth != PointerWidth32)
        throw std::invalid_argument("the older magic is a 32-bit magic");
    if (options.sectionCount < 1)
        throw std::invalid_argument("a file has at least one section");
    // Place uses these numbers as vector indices without a check of its own.
    for (const auto& [type, section] : options.sectionOfType)
        if (section < 0 || section >= options.sectionCount)
            throw std::invalid_argument("a type is mapped to a section the file does not have");
}

// Fills stored from expanded, and needs Finish to have set the region starts: the start of
// Region16 ends the 32-bit data and the start of Region8 ends the 16-bit data. An empty section is
// copied as it is, so its compression type is not examined.
void CompressSection(std::int32_t compression, bool littleEndian, SectionImage& section)
{
    const std::uint8_t* data = section.expanded.data();
    const auto end32 = static_cast<std::int32_t>(section.regionStart[Region16]);
    const auto end16 = static_cast<std::int32_t>(section.regionStart[Region8]);
    const auto size = static_cast<std::int32_t>(section.expanded.size());
    if (compression == 0 || size == 0)
        section.stored = section.expanded;
    else if (compression == 1)
        section.stored = Lz0CompressSection(data, end32, end16, size, 0x3FFFF, !littleEndian);
    else if (compression == 2)
        section.stored = Lz1CompressSection(data, end32, end16, size, {}, !littleEndian);
    else
        throw std::invalid_argument("unknown compression type");
    // An empty result for a section that has data means the encoder failed.
    if (section.stored.empty() && size != 0)
        throw std::invalid_argument("section could not be compressed");
}

const std::uint8_t* MagicFor(const ContainerWriterOptions& options)
{
    // Checked first, because the older magic has one table for both byte orders; WriteMagicBlock
    // derives the big-endian form from it.
    if (options.olderMagic)
        return MagicOlder;
    if (options.pointerWidth == PointerWidth32)
        return options.littleEndian ? Magic32Little : Magic32Big;
    return options.littleEndian ? Magic64Little : Magic64Big;
}

void WriteMagicBlock(const ContainerWriterOptions& options, std::uint32_t headerSize, std::vector<std::uint8_t>& file)
{
    const std::uint8_t* magic = MagicFor(options);
    const bool reverseWords = options.olderMagic && !options.littleEndian;
    // Reversal works within each group of four bytes: index 5 takes byte 4 + (3 - 1) = 6, and
    // index 0 takes byte 3. The other tables are already in file order. The rest of the 32-byte
    // block, behind the header size at byte 16, stays zero.
    for (std::size_t index = 0; index < 16; ++index)
        file[index] = magic[reverseWords ? index - index % 4 + (3 - index % 4) : index];
    FileOrder(options.littleEndian).Word(file.data() + 16, headerSize);
}

// The checksum the header carries: over the section entries (entryBytes at entries) and everything
// behind the header (from headerSize on).
std::uint32_t ContainerChecksum(const std::vector<std::uint8_t>& file, std::size_t entries, std::size_t entryBytes,
                                std::size_t headerSize)
{
    // The second crc32 call continues from the first, so the order of the ranges counts. The magic
    // block and the header proper lie outside both ranges, which is why the result can be stored
    // in the header without changing it.
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, file.data() + entries, static_cast<uInt>(entryBytes));
    crc = crc32(crc, file.data() + headerSize, static_cast<uInt>(file.size() - headerSize));
    return static_cast<std::uint32_t>(crc);
}
} // namespace

std::vector<std::uint8_t> WriteContainer(const DataTypeMember* rootType, const void* root,
                                         const ContainerWriterOptions& options)
{
    CheckOptions(options);
    if (rootType == nullptr || root == nullptr)
        throw std::invalid_argument("a file needs a root and its type");
    const auto mappedRoot = options.sectionOfType.find(rootType);
    const std::int32_t rootSection = mappedRoot != options.sectionOfType.end() ? mappedRoot->second : 0;
    ContainerLayout layout(options);
    // Both roots are placed before anything is filled, so the root's definition is the first
    // object of section 0. Their ids are kept to look up the final positions for the header.
    const std::size_t rootTypeId = layout.Place(ObjectKind::Definition, rootType, nullptr, 0, DefinitionSection);
    const std::size_t rootId = layout.Place(ObjectKind::Records, root, rootType, 1, rootSection);
    layout.FillAll();
    layout.Finish();

    const FileOrder order(options.littleEndian);
    const std::size_t headerBytes = options.olderShortHeader ? OlderHeaderBytes : HeaderBytes;
    std::vector<SectionImage>& sections = layout.Sections();
    // Three sections with the long header give 32 + 72 + 3 * 44 = 236 bytes. Section data is
    // appended behind this zeroed space, and the header parts are filled in once their values are
    // known.
    const std::size_t headerSize = MagicBlockBytes + headerBytes + SectionEntryBytes * sections.size();
    std::vector<std::uint8_t> file(headerSize, 0);
    std::vector<std::uint8_t> entries;
    for (std::size_t index = 0; index < sections.size(); ++index)
    {
        SectionImage& section = sections[index];
        const std::int32_t compression =
            index < options.sectionCompression.size() ? options.sectionCompression[index] : 0;
        CompressSection(compression, options.littleEndian, section);
        // Returns the file offset of the block, or 0 without padding when there is nothing to
        // append. If the file is 148 bytes long, a 10-byte block goes to 148 and the next one to
        // 160, after two bytes of padding.
        const auto append = [&file](const std::vector<std::uint8_t>& bytes) -> std::uint32_t {
            if (bytes.empty())
                return 0;
            file.resize(AlignUp(file.size(), StoredBlockAlignment), 0);
            const auto offset = static_cast<std::uint32_t>(file.size());
            file.insert(file.end(), bytes.begin(), bytes.end());
            return offset;
        };
        const std::uint32_t dataOffset = append(section.stored);
        const std::uint32_t fixupOffset = append(section.fixups);
        const std::uint32_t marshallingOffset = append(section.marshalling);
        // Eleven words, matching SectionEntryBytes; a word more or less would no longer fit the
        // space reserved in the header. An empty section is recorded with compression 0.
        const std::uint32_t words[] = {static_cast<std::uint32_t>(section.expanded.empty() ? 0 : compression),
                                       dataOffset,
                                       static_cast<std::uint32_t>(section.stored.size()),
                                       static_cast<std::uint32_t>(section.expanded.size()),
                                       options.sectionAlignment,
                                       static_cast<std::uint32_t>(section.regionStart[Region16]),
                                       static_cast<std::uint32_t>(section.regionStart[Region8]),
                                       fixupOffset,
                                       section.fixupCount,
                                       marshallingOffset,
                                       section.marshallingCount};
        for (const std::uint32_t word : words)
            order.Word(entries, word);
    }
    std::copy(entries.begin(), entries.end(), file.begin() + static_cast<std::ptrdiff_t>(MagicBlockBytes + headerBytes));

    std::uint8_t* header = file.data() + MagicBlockBytes;
    // Built after all blocks are appended, because the second word is the final file size. The
    // third word holds the place of the checksum.
    const std::uint32_t headerWords[] = {options.version,
                                         static_cast<std::uint32_t>(file.size()),
                                         0,
                                         static_cast<std::uint32_t>(headerBytes),
                                         static_cast<std::uint32_t>(sections.size()),
                                         static_cast<std::uint32_t>(layout.SectionOf(rootTypeId)),
                                         layout.SectionOffset(rootTypeId),
                                         static_cast<std::uint32_t>(layout.SectionOf(rootId)),
                                         layout.SectionOffset(rootId),
                                         options.typeTag,
                                         options.extraTags[0],
                                         options.extraTags[1],
                                         options.extraTags[2],
                                         options.extraTags[3]};
    for (std::size_t index = 0; index < std::size(headerWords); ++index)
        order.Word(header + 4 * index, headerWords[index]);
    WriteMagicBlock(options, static_cast<std::uint32_t>(headerSize), file);

    // Has to come last, as it covers the section entries and all appended data. It replaces the
    // zero at byte 8 of the header.
    order.Word(header + 8, ContainerChecksum(file, MagicBlockBytes + headerBytes, entries.size(), headerSize));
    return file;
}

// Recomputes the checksum after a container's bytes were changed. Words are read and written in
// little-endian order, so it applies to little-endian files only. A file too short for the fields
// read here makes at() throw std::out_of_range.
void RestampContainerCrc(std::vector<std::uint8_t>& file)
{
    const FileOrder order(true);
    const auto word = [&file](std::size_t at) {
        return static_cast<std::uint32_t>(file.at(at) | file.at(at + 1) << 8 | file.at(at + 2) << 16 | file.at(at + 3) << 24);
    };
    const std::size_t header = MagicBlockBytes;
    const std::size_t headerSize = word(16);
    const std::size_t entries = header + word(header + 12);
    const std::size_t entryBytes = word(header + 16) * SectionEntryBytes;
    // Keeps both checksum ranges inside the file; without the second test the subtraction of
    // headerSize from the file size could wrap around. The reads above have already shown that the
    // checksum field itself exists.
    if (entries + entryBytes > file.size() || headerSize > file.size())
        throw std::invalid_argument("no container to restamp");
    order.Word(file.data() + header + 8, ContainerChecksum(file, entries, entryBytes, headerSize));
}

// Produces bare section data with no header, entries or compression. With a single section, an
// offset is enough to name any target, so each pointer slot can hold one directly.
std::vector<std::uint8_t> WriteRawImage(const DataTypeMember* rootType, const void* root)
{
    if (rootType == nullptr || root == nullptr)
        throw std::invalid_argument("an image needs a root and its type");
    ContainerWriterOptions options;
    options.pointerWidth = PointerWidth32;
    options.sectionCount = 1;
    ContainerLayout layout(options);
    const std::size_t rootId = layout.Place(ObjectKind::Records, root, rootType, 1, 0);
    layout.FillAll();
    layout.Finish();
    // Being placed first puts the root at the start of its region, but not always of the section.
    // A root of mixed unit widths lies in Region8, behind its own definition in Region32, and is
    // refused here.
    if (layout.SectionOffset(rootId) != 0)
        throw std::invalid_argument("the root's record must lead the image");
    std::vector<std::uint8_t> image = layout.Sections()[0].expanded;
    const FileOrder order(true);
    // For a source object at 0 with a slot at 8 and a target at 24, bytes 8 to 11 of the image
    // receive the value 24. Null pointers have no fixup and remain zero.
    for (const PendingFixup& fixup : layout.Fixups())
        order.Word(image.data() + layout.SectionOffset(fixup.sourceObject) + fixup.sourceOffset,
                   layout.SectionOffset(fixup.targetObject));
    return image;
}
