#pragma once

#include "data/files/MemoryInputStream.h"

#include <cstdint>

class String;
class Vector3;
struct VertexElement;

// Reads the values of a model image from memory, each only when the bytes it needs are there. Every read
// names the field it reads; a read that does not fit logs "GimgImporter::Import: Data ends inside the
// <field> at byte <offset> of <size>" and answers false with the position left where it was.
//
//   ModelImageStream stream(data, size);
//   std::uint32_t count = 0;
//   if (!stream.ReadUInt32("material count", count)) return false;
class ModelImageStream
{
public:
    ModelImageStream(const void* data, std::uint32_t size);

    bool ReadByte(const char* field, std::uint8_t& value);
    bool ReadUInt32(const char* field, std::uint32_t& value);
    bool ReadVector3(const char* field, Vector3& value);
    // A 32-bit length n, then n bytes; the text ends at the first zero byte.
    bool ReadString(const char* field, String& value);
    // Five 32-bit numbers in the order of VertexElement's fields.
    bool ReadVertexElement(const char* field, VertexElement& element);
    // A padding byte p and the p bytes it announces.
    bool SkipPadding(const char* field);
    // The next size bytes, passed over; null when they are not all there.
    const unsigned char* TakeBlock(const char* field, std::uint64_t size);

    std::uint32_t GetRemaining() const { return m_stream.GetSize() - m_stream.Tell(); }

private:
    // True when size bytes remain; otherwise logs the field and answers false.
    bool Require(const char* field, std::uint64_t size) const;

    const unsigned char* m_data;
    MemoryInputStream m_stream;
};
