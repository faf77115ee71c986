#include "data/files/MemoryFileImpl.h"

#include "data/files/FileBlock.h"
#include "foundation/diagnostics/Log.h"

#include <algorithm>
#include <cstring>

namespace
{
// The low 32 bits of an address, as the log lines show them.
unsigned int LogAddress(const void* address)
{
    return static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(address));
}
} // namespace

void MemoryFileImpl::Attach(void* data, std::uint32_t size, bool owns)
{
    m_data = static_cast<unsigned char*>(data);
    m_size = size;
    m_owns = owns;
}

bool MemoryFileImpl::Close()
{
    if (m_owns)
        FreeFileBlock(m_data);
    m_data = nullptr;
    m_size = 0;
    m_owns = false;
    m_position = 0;
    return true;
}

bool MemoryFileImpl::IsOpen() const
{
    return m_data != nullptr;
}

std::uint32_t MemoryFileImpl::Available(std::uint32_t length) const
{
    return m_position < m_size ? std::min(length, m_size - m_position) : 0;
}

int MemoryFileImpl::BeginRead(void* buffer, std::uint32_t length)
{
    Log("Read: data=%x buffer=%x length=%d\n", LogAddress(m_data), LogAddress(buffer), length);
    m_transferred = Available(length);
    if (m_transferred > 0)
        std::memcpy(buffer, m_data + m_position, m_transferred);
    m_position += m_transferred;
    return TransferResult::Completed;
}

int MemoryFileImpl::BeginWrite(const void* data, std::uint32_t length)
{
    m_transferred = Available(length);
    if (m_transferred > 0)
        std::memcpy(m_data + m_position, data, m_transferred);
    m_position += m_transferred;
    return TransferResult::Completed;
}

int MemoryFileImpl::Poll()
{
    return TransferResult::Completed;
}

std::uint32_t MemoryFileImpl::GetTransferred() const
{
    return m_transferred;
}

bool MemoryFileImpl::IsEOF() const
{
    return m_position >= m_size;
}

std::uint32_t MemoryFileImpl::Tell() const
{
    return m_position;
}

void MemoryFileImpl::Seek(std::int32_t offset, int origin)
{
    Log("Seek: data=%x pos=%d mode=%d\n", LogAddress(m_data), offset, origin);
    std::int64_t target = offset;
    if (origin == SeekOrigin::Current)
        target = static_cast<std::int64_t>(m_position) + offset;
    else if (origin == SeekOrigin::End)
        target = static_cast<std::int64_t>(m_size) - offset;
    // A damaged offset in the data seeks before the block or past its end; kept inside it, Tell stays a
    // position in the block, which the streams subtract from the size to count what is left.
    m_position = static_cast<std::uint32_t>(std::clamp<std::int64_t>(target, 0, m_size));
}

std::uint32_t MemoryFileImpl::GetSize() const
{
    return m_size;
}
