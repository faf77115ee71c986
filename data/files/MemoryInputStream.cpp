/*
 * Serves stream reads straight from a memory block by copying at the current position. Read, Skip
 * and Seek all keep the position at or below the size, which the unsigned subtractions depend on.
 */
#include "data/files/MemoryInputStream.h"

#include "data/files/FileBlock.h"

#include <algorithm>
#include <cstring>

MemoryInputStream::MemoryInputStream(const void* data, std::uint32_t size, bool owns)
    : m_data(static_cast<const unsigned char*>(data)), m_size(size), m_owns(owns)
{
}

MemoryInputStream::~MemoryInputStream()
{
    if (m_owns)
        FreeFileBlock(const_cast<unsigned char*>(m_data));
}

bool MemoryInputStream::IsEOF() const
{
    return m_position >= m_size;
}

bool MemoryInputStream::Read(void* buffer, std::uint32_t length)
{
    // A short read still delivers what is left: with 3 bytes remaining, a request for 8 copies 3
    // and returns false.
    const std::uint32_t count = std::min(length, m_size - m_position);
    if (count > 0)
        std::memcpy(buffer, m_data + m_position, count);
    m_position += count;
    return count == length;
}

bool MemoryInputStream::Skip(std::uint32_t count)
{
    const std::uint32_t skipped = std::min(count, m_size - m_position);
    m_position += skipped;
    return skipped == count;
}

std::uint32_t MemoryInputStream::GetSize() const
{
    return m_size;
}

std::uint32_t MemoryInputStream::Tell() const
{
    return m_position;
}

void MemoryInputStream::Seek(std::uint32_t position)
{
    m_position = std::min(position, m_size);
}
