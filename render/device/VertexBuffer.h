#pragma once

#include "foundation/core/BoundedWait.h"
#include "foundation/core/CriticalSection.h"
#include "foundation/core/NonCopyable.h"
#include "foundation/core/ReferenceCounted.h"
#include "foundation/core/Semaphore.h"
#include "render/device/DeviceVertexBuffer.h"
#include "render/device/VertexElementList.h"

#include <cstdint>
#include <memory>

// Vertices in one or two device buffers. With two, a writer (a deformation job on a worker thread)
// fills one while the renderer draws the other: a draw marks the current data as shown, and the next
// lock with flags 0 moves to the other one. Each data's semaphore is held from a lock to its unlock and
// from BeginDraw to EndDraw, so a lock and a draw of the same data never overlap. A lock, a draw and the
// buffer's destruction wait for the semaphore within the wait limit (see BoundedWait.h): when its holder
// hangs, a lock or draw gives up with null, and the destruction leaves the held data behind. WaitIdle,
// whose caller touches the vertices next, waits however long the holder takes (UnboundedWait.h).
class VertexBuffer : public ReferenceCounted, public NonCopyable
{
public:
    // Holds no pointer back to its VertexBuffer: a data whose semaphore a hung thread still holds is left
    // to that thread when the buffer goes (see the destruction), and outlives it, so such a pointer would
    // dangle; nothing the data does needs its buffer.
    class Data : public NonCopyable
    {
    public:
        Data(const VertexElementList& list, std::int32_t vertexCount, std::uint32_t usage);
        ~Data() override;

        void* GetPointer() const { return m_deviceBuffer.GetLockedPointer(); }
        void Unlock();
        void EndDraw();

        std::int32_t GetLockedCount() const { return m_lockedCount; }
        std::uint32_t GetLockFlags() const { return m_lockFlags; }
        const DeviceVertexBuffer& GetDeviceBuffer() const { return m_deviceBuffer; }

    private:
        friend class VertexBuffer;

        // Takes the semaphore within the wait limit; false, reported, when its holder hangs.
        bool Take(std::int32_t spinMicroseconds);

        DeviceVertexBuffer m_deviceBuffer;
        std::int32_t m_lockedCount = 0;
        std::uint32_t m_lockFlags = 0;
        Semaphore m_semaphore{1};
        // A holder that hung once is not waited for again until it has let go.
        WaitHistory m_waits;
    };

    // Usage D3DUSAGE_WRITEONLY, or D3DUSAGE_DYNAMIC for a buffer in the default pool.
    VertexBuffer(const VertexElementList& list, std::int32_t vertexCount, std::uint32_t usage, bool doubleBuffered);
    ~VertexBuffer() override;

    // Locks count vertices from first (all of them when count is 0) and returns the data to write and
    // unlock. With tryOnly, null at once when the data is held by a lock or a draw; held, when given,
    // then tells that case from a refusal. Null (with nothing held) when the device refuses the lock.
    Data* Lock(std::int32_t first, std::int32_t count, std::uint32_t flags, bool tryOnly, bool* held = nullptr);
    // The vertex-stream lock (start, count, flags) of the renderer's callers. There is no separate
    // VertexStream type: nothing asks of a stream more than a range of this buffer's vertices, and what
    // such an object would own or return on its own is not defined, so a second type would only copy this.
    Data* Lock(std::int32_t first, std::int32_t count, std::uint32_t flags) { return Lock(first, count, flags, false); }

    // How long a draw spins for data that a writer still holds before it blocks: a worker that deforms
    // the mesh releases it within a skinning's time, and the drawing thread has nothing else to do
    // meanwhile, so meeting the release awake saves a sleep and a wake-up on both threads.
    static constexpr std::int32_t DRAW_WAIT_SPIN_MICROSECONDS = 100;

    // Binds the current data for a draw, waiting while a lock holds it; the caller ends it with
    // Data::EndDraw. Null, with nothing held, when the lock is not given back within the wait limit or
    // the data has no device buffer to draw from.
    Data* BeginDraw();
    void Swap();

    // Returns once no lock or draw is in progress, however long that takes.
    void WaitIdle();

    const VertexElementList& GetElements() const { return m_elements; }
    std::int32_t GetStride() const { return m_stride; }
    std::int32_t GetVertexCount() const { return m_vertexCount; }

private:
    // Waits for every data, then deletes them all.
    void ReleaseData();

    std::unique_ptr<Data> m_data[2];
    std::int32_t m_current = 0;
    VertexElementList m_elements;
    std::int32_t m_stride;
    std::int32_t m_vertexCount;
    CriticalSection m_lock;
    bool m_swapPending = false;
};
