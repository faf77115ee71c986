#include "render/device/IndexBuffer.h"

IndexBuffer::IndexBuffer(std::int32_t format, std::int32_t indexCount, std::uint32_t usage)
    : m_deviceBuffer(format, indexCount, usage), m_format(m_deviceBuffer.GetFormat()), m_indexCount(indexCount)
{
}

HRESULT IndexBuffer::Lock(std::int32_t first, std::int32_t count, std::uint32_t flags)
{
    const HRESULT result = m_deviceBuffer.Lock(first, count, flags);
    // A refused lock locked nothing: the count stays as it was (0 when unlocked) rather than report
    // indices locked that the caller cannot write.
    if (result == D3D_OK)
        m_lockedCount = count != 0 ? count : m_indexCount;
    return result;
}

void IndexBuffer::Unlock()
{
    m_lockedCount = 0;
    m_deviceBuffer.Unlock();
}
