#pragma once

#include "platform/common/ByteOrder.h"
#include "data/files/MemoryInputStream.h"
#include "data/files/MemoryOutputStream.h"
#include "data/serialization/BinXmlSerializerFromObject.h"
#include "data/serialization/BinXmlSerializerToObject.h"

#include <cstdint>
#include <functional>
#include <vector>

// The bytes a writer produces in big-endian mode for what the function writes.
inline std::vector<std::uint8_t> WriteBinXml(const std::function<void(Serializer&)>& write, std::int32_t flags = 0)
{
    MemoryOutputStream stream;
    stream.SetByteOrder(ByteOrder::Swapped);
    BinXmlSerializerFromObject writer(&stream, flags);
    write(writer);
    return std::vector<std::uint8_t>(stream.GetData(), stream.GetData() + stream.Tell());
}

// A big-endian reader over a copy of the bytes, living as long as this value.
class BinXmlBytesReader
{
public:
    explicit BinXmlBytesReader(const std::vector<std::uint8_t>& bytes)
        : m_bytes(bytes), m_stream(m_bytes.data(), static_cast<std::uint32_t>(m_bytes.size()), false), m_reader(Make(m_stream), 0, 0)
    {
    }

    BinXmlSerializerToObject& operator*() { return m_reader; }
    BinXmlSerializerToObject* operator->() { return &m_reader; }

private:
    static MemoryInputStream& Make(MemoryInputStream& stream)
    {
        stream.SetByteOrder(ByteOrder::Swapped);
        return stream;
    }

    std::vector<std::uint8_t> m_bytes;
    MemoryInputStream m_stream;
    BinXmlSerializerToObject m_reader;
};
