#pragma once

#include "platform/common/ByteOrder.h"

#include <cstdint>

// Walks a block of bytes front to back for the readers of file formats. Every take is checked against
// the end of the block: a take that does not fit moves nothing and fails.
//
//   BoundedByteCursor input(data, size);
//   std::uint32_t width = 0;
//   if (!input.TakeUInt32(width)) return false;
class BoundedByteCursor
{
public:
    BoundedByteCursor(const std::uint8_t* data, std::uint32_t size) : m_data(data), m_size(size) {}

    std::uint32_t GetRemaining() const { return m_size - m_position; }

    // Points at the next count bytes and moves past them; null when fewer remain.
    const std::uint8_t* Take(std::uint64_t count)
    {
        if (count > GetRemaining())
        {
            return nullptr;
        }
        const std::uint8_t* bytes = m_data + m_position;
        m_position += static_cast<std::uint32_t>(count);
        return bytes;
    }

    bool Skip(std::uint64_t count) { return Take(count) != nullptr; }

    bool TakeUInt8(std::uint8_t& value)
    {
        const std::uint8_t* bytes = Take(1);
        if (bytes != nullptr)
        {
            value = bytes[0];
        }
        return bytes != nullptr;
    }

    bool TakeUInt32(std::uint32_t& value)
    {
        const std::uint8_t* bytes = Take(4);
        if (bytes != nullptr)
        {
            value = ReadUInt32LittleEndian(bytes);
        }
        return bytes != nullptr;
    }


private:
    const std::uint8_t* m_data;
    std::uint32_t m_size;
    std::uint32_t m_position = 0;
};
