/*
 * Rebuilds a 32-bit image as one block in the host's pointer width by giving the tree copy two
 * source sections: the image itself, and the host's definitions written out as if they too came
 * from a 32-bit file. The copy runs twice over the same tree, first to size the regions and then
 * to fill their buffers. The regions are then packed into a single file block, and only there do
 * the recorded fixups become addresses, because no final address exists earlier. Section numbers
 * tie the steps together: sources, definition fixups, regions and block starts all use 0 for the
 * image and 1 for the definitions.
 */
#include "modelfile/container/RawImageConversion.h"

#include "data/files/FileBlock.h"
#include "modelfile/container/ContainerFormat.h"
#include "modelfile/container/ConversionRegions.h"
#include "modelfile/container/PlatformTreeCopy.h"
#include "modelfile/runtime/RuntimeList.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "platform/common/ByteOrder.h"
#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/UnalignedAccess.h"

#include <cstring>
#include <limits>

namespace modelfile
{
namespace
{
constexpr const char* RawImageSourceFile = "gr2_platform_convert";
constexpr ConversionPlatform ImagePlatform{PointerWidth32, true};
constexpr std::uint32_t ImageSection = 0;
constexpr std::uint32_t DefinitionSection = 1;
constexpr std::uint32_t ImageAlignment = 8;
constexpr std::uint64_t RegionAlignment = 16;
// Bounds both the stored definitions and the finished block, so offsets and sizes under it can be
// narrowed to 32 bits without loss.
constexpr std::uint64_t MaximumBlockSize = std::numeric_limits<std::uint32_t>::max() - FILE_BLOCK_ALIGNMENT;

bool RawImageConversionFail(std::int32_t line, const char* message)
{
    Log(RuntimeLogType::Error, LogOrigin::FileReading, RawImageSourceFile, line, "%s", message);
    return false;
}

// Rounds up to a multiple of alignment, which must not be zero: with 16, a value of 17 becomes 32,
// while 16 and 0 stay as they are.
std::uint64_t RawImageConversionAlignUp(std::uint64_t value, std::uint64_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

// The host definitions the root's definition reaches, written as 32-bit little-endian member records with
// their names behind them, and the fixups of their name and reference-type fields (sorted by offset).
class StoredDefinitions
{
public:
    StoredDefinitions() : m_definitions(RawImageSourceFile), m_fixups(RawImageSourceFile), m_bytes(RawImageSourceFile) {}

    bool Build(const DataTypeMember* root)
    {
        // The root goes in first, so its records start at offset 0 of the section, which is where
        // Walk looks for the root type.
        if (!m_definitions.Append(root))
            return false;
        // The list is also the work queue: it grows while the loop runs, so Count is read again on
        // each turn and definitions found late are scanned too. The IndexOf test ends the loop for
        // definitions that refer to themselves or to each other.
        for (std::size_t index = 0; index < m_definitions.Count(); ++index)
            for (const DataTypeMember* member = m_definitions[index]; !member->IsEnd(); member = member->Next())
                if (member->ReferenceType() != nullptr && IndexOf(member->ReferenceType()) < 0 &&
                    !m_definitions.Append(member->ReferenceType()))
                    return false;
        return Lay();
    }

    // An empty list has no first element to point at.
    const std::uint8_t* Bytes() const { return m_bytes.Count() > 0 ? &m_bytes[0] : nullptr; }
    std::size_t Size() const { return m_bytes.Count(); }
    const PointerFixup* Fixups() const { return m_fixups.Count() > 0 ? &m_fixups[0] : nullptr; }
    std::uint32_t FixupCount() const { return static_cast<std::uint32_t>(m_fixups.Count()); }

private:
    static constexpr MemberRecordLayout Layout = MemberRecordLayoutFor(PointerWidth32);

    // Compares addresses, not contents: two equal definitions at different addresses are stored
    // separately.
    std::int64_t IndexOf(const DataTypeMember* definition) const
    {
        for (std::size_t index = 0; index < m_definitions.Count(); ++index)
            if (m_definitions[index] == definition)
                return static_cast<std::int64_t>(index);
        return -1;
    }

    static std::uint32_t RecordCount(const DataTypeMember* definition)
    {
        // Starts at 1 for the end record, which the loop does not count: a definition of two
        // members takes three records.
        std::uint32_t records = 1;
        for (const DataTypeMember* member = definition; !member->IsEnd(); member = member->Next())
            ++records;
        return records;
    }

    // Fixes the offset of every definition before writing any record, since a member may refer to
    // a definition that comes later in the list. With definitions of two and one members, the
    // records start at 0 and 3 * Layout.size, and the names at 5 * Layout.size.
    bool Lay()
    {
        RuntimeList<std::uint32_t> offsets(RawImageSourceFile);
        std::uint64_t size = 0;
        for (std::size_t index = 0; index < m_definitions.Count(); ++index)
        {
            // An offset cut short by this cast is never used: size only grows, and the limit check
            // below then refuses the whole layout.
            if (!offsets.Append(static_cast<std::uint32_t>(size)))
                return false;
            size += static_cast<std::uint64_t>(RecordCount(m_definitions[index])) * static_cast<std::uint64_t>(Layout.size);
        }
        std::uint64_t names = size;
        for (std::size_t index = 0; index < m_definitions.Count(); ++index)
            for (const DataTypeMember* member = m_definitions[index]; !member->IsEnd(); member = member->Next())
                size += member->Name() != nullptr ? std::strlen(member->Name()) + 1 : 0;
        // Fixups hold 32-bit offsets: names past that could not be reached.
        if (size > MaximumBlockSize || !m_bytes.Reserve(size))
            return false;
        // The zeros are part of the result: end records are not written below, and a member
        // without a name or reference type leaves that slot as it is here.
        for (std::uint64_t index = 0; index < size; ++index)
            m_bytes.Append(0);
        for (std::size_t index = 0; index < m_definitions.Count(); ++index)
        {
            std::uint64_t record = offsets[index];
            for (const DataTypeMember* member = m_definitions[index]; !member->IsEnd(); member = member->Next())
            {
                StoreWordInOrder(&m_bytes[record + Layout.typeOffset], static_cast<std::uint32_t>(member->Type()), true);
                StoreWordInOrder(&m_bytes[record + Layout.arrayWidthOffset], static_cast<std::uint32_t>(member->ArrayWidth()),
                                 true);
                if (member->Name() != nullptr)
                {
                    std::memcpy(&m_bytes[names], member->Name(), std::strlen(member->Name()) + 1);
                    // Nothing sorts the fixups later. Their order comes from visiting records by
                    // rising offset and adding the name slot before the reference type slot.
                    if (!AddFixup(record + Layout.nameOffset, names))
                        return false;
                    names += std::strlen(member->Name()) + 1;
                }
                // IndexOf cannot answer -1 here, because Build listed every reference type before
                // calling Lay.
                if (member->ReferenceType() != nullptr &&
                    !AddFixup(record + Layout.referenceTypeOffset, offsets[static_cast<std::size_t>(IndexOf(member->ReferenceType()))]))
                    return false;
                record += static_cast<std::uint64_t>(Layout.size);
            }
        }
        return true;
    }

    bool AddFixup(std::uint64_t slot, std::uint64_t target)
    {
        // Names and definitions share this section, so one target section serves both kinds of
        // slot.
        return m_fixups.Append({static_cast<std::uint32_t>(slot), DefinitionSection, static_cast<std::uint32_t>(target)});
    }

    RuntimeList<const DataTypeMember*> m_definitions;
    RuntimeList<PointerFixup> m_fixups;
    RuntimeList<std::uint8_t> m_bytes;
};

// Region blocks of both sections in one file block, the root's region first.
class NativeBlock
{
public:
    bool Build(ConversionRegions& regions, const ConversionLocation& root)
    {
        std::uint64_t size = 0;
        // Placed before the loop so that it starts at 0: the block's address is handed out as the
        // root. The loop then skips this region, which would otherwise be given a second start.
        Place(root.section, root.region, regions, &size);
        for (std::uint32_t section = ImageSection; section <= DefinitionSection; ++section)
            for (std::uint32_t region = 0; region < ConversionRegions::RegionCount; ++region)
                if (section != root.section || region != root.region)
                    Place(section, region, regions, &size);
        // A file block's size is a 32-bit count.
        if (size > MaximumBlockSize)
            return false;
        m_block = static_cast<std::uint8_t*>(AllocateFileBlock(static_cast<std::uint32_t>(size)));
        if (m_block == nullptr)
            return false;
        for (std::uint32_t section = ImageSection; section <= DefinitionSection; ++section)
            for (std::uint32_t region = 0; region < ConversionRegions::RegionCount; ++region)
            {
                const std::uint32_t bytes = regions.RegionSize(section, region);
                // An empty region has no buffer: Bytes answers null, which memcpy may not be given.
                if (bytes > 0)
                    std::memcpy(m_block + m_start[section][region], regions.Bytes({section, region, 0}, bytes), bytes);
            }
        return true;
    }

    std::uint8_t* At(const ConversionLocation& place) const
    {
        // Meaningful only between a successful Build and Take, while m_block is set and the starts
        // are known.
        return m_block + m_start[place.section][place.region] + place.offset;
    }

    void* Take()
    {
        void* block = m_block;
        // Clearing the member passes ownership to the caller; otherwise the destructor would free
        // the block just returned.
        m_block = nullptr;
        return block;
    }

    ~NativeBlock() { FreeFileBlock(m_block); }

private:
    void Place(std::uint32_t section, std::uint32_t region, const ConversionRegions& regions, std::uint64_t* size)
    {
        // Records the start, then moves the running size to the next aligned position: regions of
        // 20 and 5 bytes start at 0 and 32 and leave the size at 48. An empty region takes no
        // room.
        m_start[section][region] = *size;
        *size = RawImageConversionAlignUp(*size + regions.RegionSize(section, region), RegionAlignment);
    }

    std::uint8_t* m_block = nullptr;
    std::uint64_t m_start[DefinitionSection + 1][ConversionRegions::RegionCount] = {};
};

bool Walk(PlatformTreeCopy& copy, ConversionRegions& regions, ConversionLocation* root)
{
    const FileReference rootObject{ImageSection, 0};
    const FileReference rootType{DefinitionSection, 0};
    ConversionLocation type{};
    // With no buffers yet, this pass only finds out how large the regions are and how many records
    // the walk makes.
    if (!copy.Initialize() || !copy.Traverse(rootObject, rootType, root, &type))
        return false;
    std::uint64_t failedSize = 0;
    // The counts are read before Reset empties the lists, and the buffers can be allocated only
    // now that the first pass has sized the regions.
    if (!copy.Reset(copy.Fixups().Count(), copy.Marshalling().Count()) || !regions.AllocateBuffers(&failedSize))
        return false;
    regions.Rewind();
    // The second pass repeats the walk from the same root, this time writing the bytes and
    // recording the fixups again.
    return copy.Traverse(rootObject, rootType, root, &type);
}
} // namespace

void* ConvertRawImage(const DataTypeMember* rootType, const void* image, std::size_t imageSize, bool followStrings)
{
    // An image file may be empty: it holds no root record to start the walk from.
    if (rootType == nullptr || image == nullptr || imageSize == 0)
    {
        LogParameterCheckFailed(LogOrigin::FileReading, RawImageSourceFile, __LINE__);
        return nullptr;
    }
    StoredDefinitions definitions;
    if (!definitions.Build(rootType))
    {
        RawImageConversionFail(__LINE__, "ConvertRawImage: unable to describe the image's root type");
        return nullptr;
    }
    // The position in this array is the section number, so the order must match ImageSection and
    // DefinitionSection. The image's slots are read as offsets, the definitions' through their
    // fixups.
    const ConversionSource sections[] = {
        {static_cast<const std::uint8_t*>(image), imageSize, ImageAlignment, nullptr, 0, true, followStrings},
        {definitions.Bytes(), definitions.Size(), ImageAlignment, definitions.Fixups(), definitions.FixupCount(), false, true},
    };
    ConversionRegions regions;
    // The copy refers to sections, definitions and regions instead of owning them, so they are
    // declared before it and destroyed after it. Only the pointer width can differ between the two
    // platforms; the byte order is the same.
    PlatformTreeCopy copy(ImagePlatform, {HostPointerWidth, true}, sections, regions);
    ConversionLocation root{};
    if (!regions.AddSection(ImageAlignment) || !regions.AddSection(ImageAlignment) || !Walk(copy, regions, &root))
    {
        RawImageConversionFail(__LINE__, "ConvertRawImage: the image's offsets or records lead outside it, or its tree cannot be laid out");
        return nullptr;
    }
    NativeBlock block;
    if (!block.Build(regions, root))
    {
        RawImageConversionFail(__LINE__, "ConvertRawImage: unable to allocate the converted tree");
        return nullptr;
    }
    // Both ends of a fixup are region places, so each goes through the block's starts: a target at
    // offset 12 of a region that starts at 64 becomes the block's address plus 76.
    for (std::size_t index = 0; index < copy.Fixups().Count(); ++index)
        StoreUnaligned(block.At(copy.Fixups()[index].field), block.At(copy.Fixups()[index].target));
    return block.Take();
}
} // namespace modelfile
