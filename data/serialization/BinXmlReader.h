#pragma once

#include "data/serialization/BinXmlNameTable.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <deque>
#include <vector>

class File;
class MemoryInputStream;

// A file's bytes, read whole by the reader that owns them.
struct BinXmlFileBuffer
{
    void* data = nullptr;
    std::uint32_t length = 0;
};

// Reads the tokens of a binary XML stream (see BinXmlFormat.h) and holds its name table.
//
// At construction the whole stream is checked once and its name table collected. A damaged stream (an
// unknown token type, a token cut off by the end, a name or text index outside the table, a name
// definition longer than the format allows, too many names, nesting deeper than the reader accepts) is
// reported in the log and then reads as empty: every name is missing. Afterwards every read stays
// inside the stream.
class BinXmlReader
{
public:
    BinXmlReader(const BinXmlReader&) = delete;
    BinXmlReader& operator=(const BinXmlReader&) = delete;
    virtual ~BinXmlReader();

    bool IsDamaged() const { return m_damaged; }

    // The type of the next token and, for types that have one, its name index (else 0). False at the
    // end of the stream.
    bool ReadTokenHeader(std::uint8_t& type, std::uint16_t& index);
    // Skips the payload of a token whose header was just read.
    void SkipPayload(std::uint8_t type);
    // The index of a text in the name table; false when absent.
    bool FindName(const char* text, std::uint16_t& index) const;
    // The text of an index below GetNameCount.
    const String& GetName(std::uint16_t index) const { return m_names.GetName(index); }
    std::uint32_t GetNameCount() const { return m_names.GetCount(); }

protected:
    // Reads the caller's stream from its position (the magic); owns: delete the stream with the reader.
    // The reader's allocations go to the heap heapId.
    BinXmlReader(MemoryInputStream* stream, bool owns, std::int32_t heapId);
    // Reads the whole file into a buffer of the reader's own.
    BinXmlReader(File& file, std::int32_t heapId);

    // Reads tokens from the current position until one of the wanted type (and, for types with a name,
    // the wanted name index) is found in the current scope; the stream then stands at its payload.
    // Nested sections, containers and hints are skipped whole; the end of the scope, the end of the
    // stream or the limit position (0: the stream's size) end the search unsuccessfully.
    bool Scan(std::uint8_t wantedType, std::uint16_t wantedIndex, std::uint32_t limit);

    // The position just after the magic.
    std::uint32_t GetFirstTokenPosition() const { return m_start + 4; }

    MemoryInputStream& GetStream() const { return *m_stream; }

    // The name indexes of the sections entered, innermost last; BinXml::MISSING_NAME_INDEX for a
    // section that was not found.
    void PushSectionName(std::uint16_t index) { m_nameStack.push_back(index); }
    void PopSectionName() { m_nameStack.pop_back(); }
    // The innermost section's name index; BinXml::MISSING_NAME_INDEX at the top or in a missing section.
    std::uint16_t GetSectionName() const;

private:
    BinXmlReader(const BinXmlFileBuffer& buffer, std::int32_t heapId);

    // Checks every token and collects the name table; on damage logs it and empties the table.
    void PreScan();
    // Logs the damage at a stream position and leaves the reader empty.
    void ReportDamage(std::uint32_t position, const char* problem);

    BinXmlNameTable m_names;
    std::int32_t m_heapId;
    // Owned when the reader read the file itself; empty otherwise.
    BinXmlFileBuffer m_buffer;
    MemoryInputStream* m_stream;
    bool m_ownsStream;
    std::deque<std::uint16_t> m_nameStack;
    std::uint32_t m_start;
    bool m_damaged = false;
};
