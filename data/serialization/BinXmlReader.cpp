/*
 * Reads binary XML tokens from a memory stream, either one handed in or one built over a file
 * loaded whole. Construction runs PreScan, which checks the bounds of each token, gathers the
 * names into the table and returns to the first token. Scan and its helpers read without repeating
 * those checks, so they depend on the pre-scan having passed. When it finds damage, ReportDamage
 * empties the table and moves the stream to its end, which leaves later searches nothing to find.
 */
#include "data/serialization/BinXmlReader.h"

#include "platform/common/ByteOrder.h"
#include "data/files/File.h"
#include "data/files/FileBlock.h"
#include "data/files/MemoryInputStream.h"
#include "data/serialization/BinXmlFormat.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"

#include <cstring>

namespace
{
// The file's bytes in a zero-filled, 32-byte aligned block of their own (its size a multiple of 32, plus
// one byte). Two cases the reading must survive: a block that cannot be had (memory ran out, or a file
// within 32 bytes of 4 GB whose size would wrap) leaves nothing to read into, so the file reads as empty;
// a file that gives fewer bytes than its size (cut short, or read from past its start) is read as the
// bytes that came, so no token is ever taken from the zeroes behind them. Either way the cast being loaded
// misses data, so standard error says so, as for every problem with data; the pre-scan then reports the
// damage it finds in what is left.
BinXmlFileBuffer ReadWholeFile(File& file, std::int32_t heapId)
{
    const MemoryHint hint(heapId, Memory::DefaultHeapId);
    const std::uint32_t length = file.GetSize();
    std::uint32_t rounded = 0;
    void* block = nullptr;
    if (RoundUpToFileBlockSize(length, &rounded) && rounded < UINT32_MAX)
    {
        block = AllocateFileBlock(rounded + 1);
    }
    if (block == nullptr)
    {
        LogDataProblem("BinXmlReader: no memory for a file of %u bytes; it reads as empty\n", length);
        return {};
    }
    std::memset(block, 0, rounded + 1);
    const std::uint32_t read = file.Read(block, length);
    if (read != length)
    {
        LogDataProblem("BinXmlReader: read %u of %u bytes; the file is cut short\n", read, length);
    }
    return {block, read};
}

MemoryInputStream* StreamOver(const BinXmlFileBuffer& buffer, std::int32_t heapId)
{
    const MemoryHint hint(heapId, Memory::DefaultHeapId);
    auto* stream = new MemoryInputStream(buffer.data, buffer.length);
    // Must be set before a reader is built on the stream, because the constructor's pre-scan
    // already reads 16-bit and 32-bit numbers.
    stream->SetByteOrder(ByteOrder::Swapped);
    return stream;
}
} // namespace

// The stream must stand at the magic when handed in: that position becomes m_start, from which
// damage offsets are counted, so the data need not begin at 0.
BinXmlReader::BinXmlReader(MemoryInputStream* stream, bool owns, std::int32_t heapId)
    : m_heapId(heapId), m_stream(stream), m_ownsStream(owns), m_start(stream->Tell())
{
    const MemoryHint hint(m_heapId, Memory::DefaultHeapId);
    PreScan();
}

BinXmlReader::BinXmlReader(File& file, std::int32_t heapId) : BinXmlReader(ReadWholeFile(file, heapId), heapId)
{
}

BinXmlReader::BinXmlReader(const BinXmlFileBuffer& buffer, std::int32_t heapId)
    : BinXmlReader(StreamOver(buffer, heapId), true, heapId)
{
    // The pre-scan has already run through the stream by now; the block is remembered so that the
    // destructor can free it.
    m_buffer = buffer;
}

BinXmlReader::~BinXmlReader()
{
    if (m_ownsStream)
    {
        delete m_stream;
    }
    // Freed after the stream that reads from it.
    FreeFileBlock(m_buffer.data);
}

// False only at the end of the stream. Types without a name index report index 0, which Scan
// ignores for them.
bool BinXmlReader::ReadTokenHeader(std::uint8_t& type, std::uint16_t& index)
{
    if (m_stream->GetSize() - m_stream->Tell() < 1)
    {
        return false;
    }
    type = m_stream->ReadUInt8();
    index = BinXml::HasNameIndex(type) ? m_stream->ReadUInt16() : 0;
    return true;
}

void BinXmlReader::SkipPayload(std::uint8_t type)
{
    // For a length-prefixed type, reading the length moves past its four bytes and the skip covers
    // the rest: a byte stream of 10 bytes advances 14.
    m_stream->Skip(BinXml::HasLengthPrefix(type) ? m_stream->ReadUInt32() : BinXml::GetPayloadSize(type));
}

// Leaves index untouched when the text is not in the table.
bool BinXmlReader::FindName(const char* text, std::uint16_t& index) const
{
    const std::int32_t found = m_names.Find(text);
    if (found < 0)
    {
        return false;
    }
    index = static_cast<std::uint16_t>(found);
    return true;
}

std::uint16_t BinXmlReader::GetSectionName() const
{
    return m_nameStack.empty() ? BinXml::MISSING_NAME_INDEX : m_nameStack.back();
}

// Searches the current nesting level and, on success, stops right after the wanted token's header
// with its payload unread. A limit of 0 means the end of the stream. On failure the position stays
// where the search ended, so a caller that needs the old one must save it.
bool BinXmlReader::Scan(std::uint8_t wantedType, std::uint16_t wantedIndex, std::uint32_t limit)
{
    const std::uint32_t end = limit == 0 ? m_stream->GetSize() : limit;
    std::uint8_t type = 0;
    std::uint16_t index = 0;
    while (m_stream->Tell() < end && ReadTokenHeader(type, index))
    {
        // Tested before the switch, so a wanted end token succeeds here instead of reaching the
        // cases that fail.
        if (type == wantedType && (!BinXml::HasNameIndex(type) || index == wantedIndex))
        {
            return true;
        }
        switch (type)
        {
        case BinXml::SERIALIZATION_ID_SECTION_BEGIN:
            // Skips the nested section whole, so a wanted name inside it is not taken for one at
            // this level. The inner call has no limit: a scope that begins before the limit is
            // passed to its end.
            if (!Scan(BinXml::SERIALIZATION_ID_SECTION_END, 0, 0))
            {
                return false;
            }
            break;
        case BinXml::SERIALIZATION_ID_HINT_BEGIN:
            SkipPayload(type);
            if (!Scan(BinXml::SERIALIZATION_ID_HINT_END, 0, 0))
            {
                return false;
            }
            break;
        case BinXml::SERIALIZATION_ID_CONTAINER_BEGIN:
            SkipPayload(type);
            if (!Scan(BinXml::SERIALIZATION_ID_CONTAINER_END, 0, 0))
            {
                return false;
            }
            break;
        case BinXml::SERIALIZATION_ID_SECTION_END:
        case BinXml::SERIALIZATION_ID_HINT_END:
        case BinXml::SERIALIZATION_ID_CONTAINER_END:
            // An end token that was not asked for closes the scope being searched, so the wanted
            // token is not in it.
            return false;
        default:
            SkipPayload(type);
            break;
        }
    }
    return false;
}

void BinXmlReader::PreScan()
{
    const std::uint32_t size = m_stream->GetSize();
    if (size - m_start < 4)
    {
        ReportDamage(m_start, "no magic");
        return;
    }
    m_stream->Seek(GetFirstTokenPosition());

    std::uint32_t depth = 0;
    // The largest name index and text index that tokens use; checked against the table at the end.
    std::uint32_t usedNames = 0;
    // Where the highest index was used, for the report after the loop.
    std::uint32_t lastTokenPosition = 0;
    while (m_stream->Tell() < size)
    {
        const std::uint32_t position = m_stream->Tell();
        const std::uint8_t type = m_stream->ReadUInt8();
        // Checked first because GetPayloadSize accepts only types below this count.
        if (type >= BinXml::TOKEN_TYPE_COUNT)
        {
            ReportDamage(position, "unknown token type");
            return;
        }
        std::uint32_t remaining = size - m_stream->Tell();
        if (BinXml::HasNameIndex(type))
        {
            if (remaining < 2)
            {
                ReportDamage(position, "token cut off");
                return;
            }
            const std::uint32_t index = m_stream->ReadUInt16();
            // Kept as one past the highest index, to compare directly with the table's count:
            // index 7 needs 8 names.
            if (type != BinXml::SERIALIZATION_ID_NAMETAG && index + 1 > usedNames)
            {
                usedNames = index + 1;
                lastTokenPosition = position;
            }
            remaining -= 2;
        }
        // For length-prefixed types this is the size of the length itself, so the check below also
        // covers reading it and keeps the later subtraction of 4 from wrapping.
        std::uint32_t payload = BinXml::GetPayloadSize(type);
        if (remaining < payload)
        {
            ReportDamage(position, "token cut off");
            return;
        }
        if (BinXml::HasLengthPrefix(type))
        {
            payload = m_stream->ReadUInt32();
            remaining -= 4;
            if (payload > remaining)
            {
                ReportDamage(position, "byte count beyond the end of the stream");
                return;
            }
        }

        switch (type)
        {
        case BinXml::SERIALIZATION_ID_NAMETAG:
        {
            if (payload == 0 || payload > BinXml::MAX_NAME_LENGTH)
            {
                ReportDamage(position, "name definition of a length the format does not allow");
                return;
            }
            // One byte longer than the longest definition and zero-filled, so the text ends even
            // if its own zero is absent.
            char text[BinXml::MAX_NAME_LENGTH + 1] = {};
            m_stream->Read(text, payload);
            // A repeated definition takes no new index: "Id", "Name", "Id" gives entries 0 and 1.
            if (m_names.Find(text) < 0)
            {
                if (m_names.GetCount() == BinXml::MAX_NAME_COUNT)
                {
                    ReportDamage(position, "more names than the table can index");
                    return;
                }
                m_names.Add(text);
            }
            // The payload is already read; leaving the switch normally would skip it a second
            // time.
            continue;
        }
        case BinXml::SERIALIZATION_ID_STRING:
        {
            // The payload is a second index into the same table, besides the value's name, so it
            // counts towards usedNames too.
            const std::uint32_t textIndex = m_stream->ReadUInt16();
            if (textIndex + 1 > usedNames)
            {
                usedNames = textIndex + 1;
                lastTokenPosition = position;
            }
            continue;
        }
        case BinXml::SERIALIZATION_ID_SECTION_BEGIN:
        case BinXml::SERIALIZATION_ID_HINT_BEGIN:
        case BinXml::SERIALIZATION_ID_CONTAINER_BEGIN:
            // Deeper nesting would take the searches deeper into the stack than a loading thread holds.
            if (++depth > BinXml::MAX_NESTING_DEPTH)
            {
                ReportDamage(position, "nesting too deep");
                return;
            }
            break;
        case BinXml::SERIALIZATION_ID_SECTION_END:
        case BinXml::SERIALIZATION_ID_HINT_END:
        case BinXml::SERIALIZATION_ID_CONTAINER_END:
            // Stops at 0: if it wrapped, two stray end tokens followed by a begin would look like
            // nesting far beyond the limit.
            depth = depth > 0 ? depth - 1 : 0;
            break;
        default:
            break;
        }
        m_stream->Skip(payload);
    }
    // Compared only now, when the table is complete.
    if (usedNames > m_names.GetCount())
    {
        ReportDamage(lastTokenPosition, "name index outside the name table");
        return;
    }
    m_stream->Seek(GetFirstTokenPosition());
}

void BinXmlReader::ReportDamage(std::uint32_t position, const char* problem)
{
    LogDataProblem("BinXmlReader: damaged stream at offset %u: %s\n", position - m_start, problem);
    m_damaged = true;
    // With no names FindName fails, and with the stream at its end Scan's loop does not start.
    m_names.Clear();
    m_stream->Seek(m_stream->GetSize());
}
