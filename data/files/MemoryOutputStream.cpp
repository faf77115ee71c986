/*
 * Collects written bytes in one contiguous buffer, whose used size is also the write position.
 */
#include "data/files/MemoryOutputStream.h"

#include <algorithm>
#include <cstring>
#include <new>

MemoryOutputStream::~MemoryOutputStream()
{
    delete[] m_data;
}

std::uint32_t MemoryOutputStream::Tell() const
{
    return m_size;
}

bool MemoryOutputStream::WriteBytes(const void* data, std::uint32_t length)
{
    // Added in 64 bits, so a total beyond 32 bits is detected instead of wrapping.
    const std::uint64_t needed = static_cast<std::uint64_t>(m_size) + length;
    if (needed > UINT32_MAX)
        return false;
    if (needed > m_capacity)
    {
        // A full buffer of 100 taking 10 more grows to 150; the first write allocates exactly its
        // length.
        const std::uint64_t grown = std::max<std::uint64_t>(static_cast<std::uint64_t>(m_capacity) * 3 / 2, needed);
        const std::uint32_t capacity = static_cast<std::uint32_t>(std::min<std::uint64_t>(grown, UINT32_MAX));
        unsigned char* buffer = new (std::nothrow) unsigned char[capacity];
        if (buffer == nullptr)
            return false;
        if (m_size > 0)
            std::memcpy(buffer, m_data, m_size);
        // Released only after the copy, so a failed allocation leaves the earlier bytes intact.
        delete[] m_data;
        m_data = buffer;
        m_capacity = capacity;
    }
    if (length > 0)
        std::memcpy(m_data + m_size, data, length);
    m_size += length;
    return true;
}
