/*
 * Serves byte ranges out of a borrowed buffer, cutting each request at its end.
 */
#include "models/modelfile/Gr2MemoryReader.h"

#include <algorithm>
#include <cstring>

Gr2MemoryReader::Gr2MemoryReader(const void* data, std::int32_t size)
    : m_data(static_cast<const std::uint8_t*>(data)), m_size(size)
{
}

std::int32_t Gr2MemoryReader::Read(std::int32_t position, std::int32_t count, void* destination)
{
    if (position < 0 || count <= 0 || position >= m_size)
        return 0;
    // With size 10, position 8 and count 4, min(4, 2) copies 2 bytes.
    const std::int32_t copied = std::min(count, m_size - position);
    std::memcpy(destination, m_data + position, static_cast<std::size_t>(copied));
    return copied;
}
