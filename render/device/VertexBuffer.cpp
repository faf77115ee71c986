#include "render/device/VertexBuffer.h"

#include "foundation/core/UnboundedWait.h"
#include "render/device/BufferLength.h"
#include "render/device/LockScope.h"
#include "render/device/RenderDevice.h"

VertexBuffer::Data::Data(const VertexElementList& list, std::int32_t vertexCount, std::uint32_t usage)
    : m_deviceBuffer(list, vertexCount, usage)
{
}

VertexBuffer::Data::~Data()
{
    m_semaphore.Close();
}

bool VertexBuffer::Data::Take(std::int32_t spinMicroseconds)
{
    // A draw or lock that finds the data free (nearly all) needs no clock.
    if (!m_waits.HasGivenUp() && m_semaphore.TryWait())
        return true;
    BoundedWait wait("VertexBuffer: a lock or draw of its vertices", &m_waits);
    return wait.For(m_semaphore, spinMicroseconds);
}

void VertexBuffer::Data::Unlock()
{
    m_deviceBuffer.Unlock();
    m_lockedCount = 0;
    m_semaphore.Release();
}

void VertexBuffer::Data::EndDraw()
{
    m_semaphore.Release();
}

VertexBuffer::VertexBuffer(const VertexElementList& list, std::int32_t vertexCount, std::uint32_t usage,
                           bool doubleBuffered)
    : m_elements(list), m_stride(list.GetStride()), m_vertexCount(vertexCount)
{
    m_data[0] = std::make_unique<Data>(list, vertexCount, usage);
    if (doubleBuffered)
        m_data[1] = std::make_unique<Data>(list, vertexCount, usage);
}

VertexBuffer::~VertexBuffer()
{
    if (m_data[1] == nullptr)
    {
        ReleaseData();
        return;
    }
    RenderDevice& device = *RenderDevice::GetInstance();
    device.Lock();
    {
        LockScope scope(m_lock);
        ReleaseData();
    }
    device.Unlock();
}

void VertexBuffer::ReleaseData()
{
    bool idle[2] = {};
    for (std::size_t index = 0; index < 2; ++index)
        idle[index] = m_data[index] != nullptr && m_data[index]->Take(Semaphore::DEFAULT_SPIN_MICROSECONDS);
    for (std::size_t index = 0; index < 2; ++index)
    {
        // A writer that hangs with the data locked may still write into it: the data stays behind.
        if (m_data[index] != nullptr && !idle[index])
            LeaveToHungThread(m_data[index].release());
        m_data[index].reset();
    }
}

VertexBuffer::Data* VertexBuffer::Lock(std::int32_t first, std::int32_t count, std::uint32_t flags, bool tryOnly,
                                       bool* held)
{
    Data* data = m_data[0].get();
    if (m_data[1] != nullptr)
    {
        LockScope scope(m_lock);
        if (flags == 0 && m_swapPending)
        {
            m_swapPending = false;
            m_current = 1 - m_current;
        }
        data = m_data[m_current].get();
    }

    const bool taken = tryOnly ? data->m_semaphore.TryWait() : data->Take(Semaphore::DEFAULT_SPIN_MICROSECONDS);
    if (held != nullptr)
        *held = tryOnly && !taken;
    if (!taken)
        return nullptr;

    // The device is asked before the lock is recorded. When it refuses (or a device loss has released
    // a default-pool buffer's object), the caller would otherwise get data whose pointer is null to
    // write through, and hold the semaphore with nothing locked; it gets null and nothing stays held or
    // recorded.
    // A range whose bytes have no length is refused the same way.
    const std::optional<std::uint32_t> offset = BufferLength(m_stride, first);
    const std::optional<std::uint32_t> size = BufferLength(m_stride, count);
    if (!offset.has_value() || !size.has_value() || data->m_deviceBuffer.Lock(*offset, *size, flags) == nullptr)
    {
        data->m_semaphore.Release();
        return nullptr;
    }
    data->m_lockFlags = flags;
    data->m_lockedCount = count != 0 ? count : m_vertexCount;
    return data;
}

VertexBuffer::Data* VertexBuffer::BeginDraw()
{
    Data* data = m_data[0].get();
    if (m_data[1] != nullptr)
    {
        LockScope scope(m_lock);
        data = m_data[m_current].get();
        m_swapPending = true;
    }
    if (!data->Take(DRAW_WAIT_SPIN_MICROSECONDS))
        return nullptr;
    if (!data->m_deviceBuffer.Bind())
    {
        data->EndDraw();
        return nullptr;
    }
    return data;
}

void VertexBuffer::Swap()
{
    LockScope scope(m_lock);
    m_current = 1 - m_current;
}

void VertexBuffer::WaitIdle()
{
    // The caller touches the vertices next: the wait lasts as long as the lock or draw that holds them
    // (one line past the wait limit).
    for (const std::unique_ptr<Data>& data : m_data)
    {
        if (data == nullptr)
            continue;
        UnboundedWait wait("VertexBuffer: a lock or draw of its vertices");
        wait.For(data->m_semaphore);
        data->m_semaphore.Release();
    }
}
