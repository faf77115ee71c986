#pragma once

#include "data/serialization/BinXmlNameTable.h"
#include "data/serialization/Serializer.h"

#include <cstdint>
#include <deque>
#include <memory>

class File;
class OutputStream;
class SerializerHintObjectLink;

// Writes objects as binary XML (see BinXmlFormat.h) through an output stream, whose byte order is the
// byte order of every number; files are written big-endian.
//
//   MemoryOutputStream stream;
//   BinXmlSerializerFromObject writer(&stream, 0);
//   SerializeObject(writer, object);
//   if (writer.HasError()) ...
class BinXmlSerializerFromObject final : public Serializer
{
public:
    // Writes the magic through the caller's stream, which stays the caller's. flags: FLAG_HINT_OUTPUT
    // writes hints.
    BinXmlSerializerFromObject(OutputStream* stream, std::int32_t flags);
    // Writes the magic onto the open file through a big-endian stream of its own; no hints.
    explicit BinXmlSerializerFromObject(File& file);
    ~BinXmlSerializerFromObject() override;

    // True when the stream failed a write or the writer refused what a reader would not take back (a
    // text longer than a name definition holds, more names than the table indexes, nesting deeper than
    // a reader accepts): the output is incomplete and must not be used. A refusal is logged as a data
    // problem.
    bool HasError() const;

    void BeginSection(const char* name) override;
    bool EndSection() override;

    SERIALIZER_VALUE_OVERRIDES
    bool SerializeBlob(const char* name, std::uint8_t*& data, std::uint32_t& size) override;

    std::uint32_t BeginContainer(const char* name, std::uint32_t count, std::int32_t kind) override;
    bool EndContainer() override;

    void HintTarget(const Guid& guid, std::uint8_t index) override;
    void Hint(SerializerHint& hint, std::uint8_t index) override;

    // With hint output on, every link written derives its link hint (the class its target must have)
    // for an editor driving the writer; the hint itself is not written. Null before the first such link.
    const SerializerHintObjectLink* GetLinkHint() const { return m_linkHint.get(); }

private:
    // The index of a text, defining it first when it is new. False when the text is too long or the
    // table is full (the writer then stops writing).
    bool LookUpName(const char* text, std::uint16_t& index);
    // Writes a token header (type and name index) for a section, container or value, defining its name
    // first. False when nothing may be written.
    bool BeginValue(std::uint8_t type, const char* name);
    // The same, giving the name's index.
    bool BeginValue(std::uint8_t type, const char* name, std::uint16_t& index);
    // Writes the begin token of a section, container or hint one level deeper, refusing what would nest
    // deeper than a reader accepts. False when nothing was written.
    bool BeginScope(std::uint8_t type, const char* name);
    // Writes the end token of the innermost scope.
    void EndScope(std::uint8_t type);
    // Writes a type byte and a name index.
    void WriteHeader(std::uint8_t type, std::uint16_t index);
    void WriteGuidBytes(const Guid& guid);

    OutputStream* m_stream;
    bool m_ownsStream;
    BinXmlNameTable m_names;
    // The name indexes of the sections, containers and hints open at the current position, innermost
    // last; their number is the nesting depth.
    std::deque<std::uint16_t> m_sections;
    // True once the writer refused a text or a level; nothing more is written.
    bool m_failed = false;
    std::unique_ptr<SerializerHintObjectLink> m_linkHint;
};
