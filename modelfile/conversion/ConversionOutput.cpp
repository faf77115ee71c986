/*
 * Keeps a running offset against a capacity, so sizing and writing count the same requests alike
 * and differ only in whether an address comes back.
 */
#include "modelfile/conversion/ConversionOutput.h"

#include "modelfile/types/DataTypesLog.h"

namespace modelfile
{
ConversionOutput ConversionOutput::Sizing()
{
    ConversionOutput output;
    output.m_mode = Mode::Sizing;
    output.m_capacity = MaximumBytes;
    return output;
}

ConversionOutput ConversionOutput::Writing(unsigned char* buffer, std::int64_t capacity)
{
    ConversionOutput output;
    output.m_mode = Mode::Writing;
    output.m_buffer = buffer;
    output.m_capacity = capacity < MaximumBytes ? capacity : MaximumBytes;
    return output;
}

bool ConversionOutput::Contains(const void* address) const
{
    const auto* byte = static_cast<const unsigned char*>(address);
    // Bytes not yet handed out do not count, and a sizing output has no buffer to match.
    return m_buffer != nullptr && byte >= m_buffer && byte < m_buffer + m_offset;
}

bool ConversionOutput::Reserve(std::int64_t bytes, unsigned char** address)
{
    *address = nullptr;
    if (m_mode == Mode::None)
        return false;
    // Comparing with the room left cannot overflow as a sum could: at offset 96 of 100, 4 bytes
    // fit and 5 fail, leaving the offset unchanged.
    if (bytes < 0 || bytes > m_capacity - m_offset)
    {
        LogDataTypesParameterCheck(__LINE__);
        return false;
    }
    if (m_mode == Mode::Writing)
        *address = m_buffer + m_offset;
    m_offset += bytes;
    return true;
}
} // namespace modelfile
