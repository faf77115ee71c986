/*
 * Prints a model file as text in two passes over the same bytes. DescribeFile first reads the file
 * partially for its header and section table, then reads it whole for the object tree, so the
 * header is out even when the root cannot be reached. The tree is walked by TreePrinter, where
 * Record, Member, Into and Elements call one another down the data. Its two sets remember what was
 * visited, which ends cycles, and MaximumDepth bounds the recursion.
 */
#include "tools/gr2info/FileDescription.h"

#include "modelfile/container/ContainerFormat.h"
#include "modelfile/container/FileMagic.h"
#include "modelfile/container/FileReading.h"
#include "modelfile/container/LoadedFileAccess.h"
#include "modelfile/conversion/MemberIterator.h"
#include "modelfile/readers/ByteReader.h"
#include "modelfile/readers/MemoryReader.h"
#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/MemberKind.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/UnalignedAccess.h"

#include <cinttypes>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

using namespace modelfile;

namespace
{
// Needed besides the visited sets for long chains of distinct records, such as a linked list.
// Following a pointer adds one level, going through an array adds two: one for the element, one
// for its members.
constexpr std::int32_t MaximumDepth = 24;

std::string Hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08x", value);
    return text;
}

class TreePrinter
{
public:
    explicit TreePrinter(std::ostream& out) : m_out(out) {}

    // The iterator comes by value, so advancing it here leaves the caller's own position alone.
    void Record(MemberIterator iterator, std::int32_t depth)
    {
        for (; IteratorIsValid(iterator); AdvanceIterator(&iterator))
            Member(iterator, depth);
    }

private:
    std::string Indent(std::int32_t depth) const { return std::string(static_cast<std::size_t>(depth) * 2, ' '); }

    // Prints the record a sub-iterator leads to, or names it when it was printed before.
    void Into(const MemberIterator& inner, std::int32_t depth)
    {
        // Member and Elements leave their line open before calling Into, so each way out of here
        // has to end it.
        if (!IteratorIsValid(inner))
        {
            m_out << " null\n";
            return;
        }
        // Tested before the record is marked, so one cut off here can still be printed in full
        // when it is met again at a lower depth.
        if (depth >= MaximumDepth)
        {
            m_out << " ...\n";
            return;
        }
        // The key pairs the address with the type, because an inline record at the start of
        // another has the same address and would otherwise pass for printed. Marking comes before
        // the descent, so a record that points back to itself is found here.
        if (!m_printed.insert({inner.Address, inner.Member}).second)
        {
            m_out << " (printed above)\n";
            return;
        }
        m_out << "\n";
        Record(inner, depth + 1);
    }

    void Elements(const MemberIterator& array, std::int32_t depth)
    {
        MemberIterator element = array;
        std::int32_t index = 0;
        // Works on a copy of the array's iterator and stops at ElementsShown, however long the
        // array is.
        for (; IteratorIsValid(element) && index < ElementsShown; AdvanceIterator(&element), ++index)
        {
            m_out << Indent(depth + 1) << "[" << index << "]";
            MemberIterator inner;
            IterateOverElement(element, &inner);
            Into(inner, depth + 1);
        }
        // Still valid here means the loop stopped at ElementsShown, not at the array's end.
        if (IteratorIsValid(element))
            m_out << Indent(depth + 1) << "... " << element.Remaining << " more\n";
    }

    // Prints a member's plain values on the line that Member began. A member can hold several
    // values in a row, so the address moves on by the size of the kind.
    void Values(const MemberIterator& iterator)
    {
        const std::int32_t count = MemberElementCount(*iterator.Member);
        const std::int32_t size = SizeOfMemberKind(iterator.Kind, HostPointerWidth);
        for (std::int32_t index = 0; index < count && index < ElementsShown; ++index)
        {
            const unsigned char* at = iterator.Address + index * size;
            m_out << (index == 0 ? " " : ", ");
            switch (iterator.Kind)
            {
            case Real32Member: m_out << LoadUnaligned<float>(at); break;
            case Int8Member:
            // An 8-bit integer would go to the stream as a character, hence the cast to int here
            // and for the unsigned kinds.
            case BinormalInt8Member: m_out << static_cast<int>(LoadUnaligned<std::int8_t>(at)); break;
            case UInt8Member:
            case NormalUInt8Member: m_out << static_cast<int>(*at); break;
            case Int16Member:
            case BinormalInt16Member: m_out << LoadUnaligned<std::int16_t>(at); break;
            case UInt16Member:
            case NormalUInt16Member:
            // A Real16 value is shown as its raw 16 bits in decimal, not converted to a real
            // number.
            case Real16Member: m_out << LoadUnaligned<std::uint16_t>(at); break;
            case Int32Member: m_out << LoadUnaligned<std::int32_t>(at); break;
            case UInt32Member: m_out << LoadUnaligned<std::uint32_t>(at); break;
            // Prints the flags word at offset 0 and the three position floats at offsets 4, 8 and
            // 12.
            case TransformMember:
                m_out << "flags " << LoadUnaligned<std::uint32_t>(at) << ", position " << LoadUnaligned<float>(at + 4)
                      << " " << LoadUnaligned<float>(at + 8) << " " << LoadUnaligned<float>(at + 12);
                break;
            default: break;
            }
        }
        // With a count of 10, indices 0 to 7 are printed and then ", ...".
        if (count > ElementsShown)
            m_out << ", ...";
        m_out << "\n";
    }

    // Starts the line with the name and kind, then branches on the kind: records go through Into,
    // arrays through Elements, and both come back here by way of Record for the members below.
    void Member(const MemberIterator& iterator, std::int32_t depth)
    {
        const char* name = iterator.Member->Name();
        m_out << Indent(depth) << (name != nullptr ? name : "(unnamed)") << " : " << MemberKindName(iterator.Kind);
        MemberIterator inner;
        switch (iterator.Kind)
        {
        case InlineMember:
        case ReferenceMember:
        case VariantReferenceMember:
            IterateOverSubMembers(iterator, &inner);
            Into(inner, depth);
            return;
        case ReferenceToArrayMember:
        case ArrayOfReferencesMember:
        case ReferenceToVariantArrayMember:
            // The count is printed ahead of the checks, so an array that is null, too deep or
            // already shown still gives its length.
            m_out << " [" << IteratorCount(iterator) << "]\n";
            // The order matters: insert runs last, so an array skipped for its depth is not marked
            // and can be expanded elsewhere. A repeated array ends without a note, unlike a
            // repeated record.
            if (IteratorArray(iterator) == nullptr || depth >= MaximumDepth ||
                !m_arrays.insert({IteratorArray(iterator), iterator.Member}).second)
                return;
            IterateOverArrayElements(iterator, &inner);
            Elements(inner, depth);
            return;
        case StringMember:
        {
            // The member holds a pointer to the characters, not the characters, so the pointer is
            // loaded first.
            const char* text = LoadUnaligned<const char*>(iterator.Address);
            if (text != nullptr)
                m_out << " \"" << text << "\"\n";
            else
                m_out << " null\n";
            return;
        }
        case EmptyReferenceMember:
            m_out << "\n";
            return;
        default:
            Values(iterator);
            return;
        }
    }

    std::ostream& m_out;
    // Keyed by record address and type, while m_arrays is keyed by array address and the member
    // that refers to it. An array and its first element can share an address, so the two are kept
    // apart.
    std::set<std::pair<const void*, const void*>> m_printed;
    std::set<std::pair<const void*, const void*>> m_arrays;
};

void DescribeHeader(std::ostream& out, const LoadedFile& file)
{
    std::int32_t width = 0;
    bool littleEndian = false;
    IdentifyMagicValue(file.SourceMagic->MagicValue, &width, &littleEndian);
    out << "magic:";
    for (const std::uint8_t byte : file.SourceMagic->MagicValue)
    {
        // A blank, two hex digits and the terminator fill the four characters exactly.
        char text[4];
        std::snprintf(text, sizeof(text), " %02X", byte);
        out << text;
    }
    out << " (" << width << "-bit, " << (littleEndian ? "little" : "big") << "-endian)\n";
    const FileHeader& header = *file.Header;
    out << "header: version " << header.Version << ", total size " << header.TotalSize << ", CRC "
        << Hex(header.CRC) << ", type tag " << Hex(header.TypeTag) << ", root type " << header.RootTypeReference.Section
        << ":" << header.RootTypeReference.Offset << ", root object " << header.RootObjectReference.Section << ":"
        << header.RootObjectReference.Offset << ", extra tags " << Hex(header.ExtraTags[0]) << " "
        << Hex(header.ExtraTags[1]) << " " << Hex(header.ExtraTags[2]) << " " << Hex(header.ExtraTags[3])
        << ", string table check " << Hex(header.StringTableCheck) << "\n";
    out << "sections: " << file.SectionCount << "\n";
    const SectionEntry* entries = GetSectionArray(file.Header);
    for (std::int32_t index = 0; index < file.SectionCount; ++index)
    {
        const SectionEntry& entry = entries[index];
        out << "  " << StandardSectionLabel(index) << " (section " << index << "): compression " << entry.Compression
            << ", stored " << entry.DataSize << " at " << entry.DataOffset << ", expanded " << entry.ExpandedSize
            << ", alignment " << entry.Alignment << ", regions " << entry.Region16Start << " " << entry.Region8Start
            << ", fixups " << entry.FixupCount << ", marshalling " << entry.MarshallingCount << "\n";
    }
}
} // namespace

void DescribeTree(std::ostream& out, const DataTypeMember* type, const void* object)
{
    MemberIterator iterator;
    BeginObjectIteration(type, object, &iterator);
    // A new printer starts with empty sets, so calls do not affect one another. The root goes
    // straight to Record and is not marked, so a pointer back to it can print its members once
    // more. Depth 1 indents them under the caller's heading.
    TreePrinter(out).Record(iterator, 1);
}

bool DescribeFile(std::ostream& out, const std::vector<std::uint8_t>& bytes)
{
    const auto size = static_cast<std::int32_t>(bytes.size());
    ByteReader* reader = OpenMemoryReader(size, bytes.data());
    if (reader == nullptr)
        return false;
    LoadedFile* partial = ReadPartialFileFromReader(reader);
    // Closed before the result is tested, so the reader is released on both paths.
    reader->CloseReader(reader);
    if (partial == nullptr)
    {
        out << "not a readable model file\n";
        return false;
    }
    DescribeHeader(out, *partial);
    ReleaseFile(partial);

    LoadedFile* file = ReadEntireFileFromBuffer(size, bytes.data());
    // A failed read becomes a root of two nulls, so the test below covers an unreadable file and a
    // file without a usable root alike.
    const FileRoot root = file != nullptr ? GetFileRoot(file) : FileRoot{nullptr, nullptr};
    if (root.Type == nullptr || root.Object == nullptr)
    {
        out << "root: not readable\n";
        ReleaseFile(file);
        return false;
    }
    out << "root (stored layout):\n";
    // The root was obtained from the loaded file, so the walk has to finish before the file is
    // released.
    DescribeTree(out, root.Type, root.Object);
    ReleaseFile(file);
    return true;
}
