#pragma once

#include "foundation/memory/Memory.h"
#include "modelfile/runtime/RuntimeAllocation.h"

#include <cstddef>
#include <cstdint>

// While it lives, the runtime's allocation pair serves from DEFAULT whatever heap the calling thread's
// hint names; the pair that was installed before comes back when it ends. With a NoRoomScope beside it,
// the runtime's pair is the only memory there is: what still works takes no memory of its own.
//
//   const PairFromDefaultHeap runtimeMemory;
//   const NoRoomScope noRoom;
//   EXPECT_NE(anim::ObtainRetargeter(source, target), nullptr);
class PairFromDefaultHeap
{
public:
    PairFromDefaultHeap()
    {
        modelfile::QueryAllocationHooks(&m_allocate, &m_free);
        modelfile::InstallAllocationHooks(&Allocate, &Free);
    }
    ~PairFromDefaultHeap() { modelfile::InstallAllocationHooks(m_allocate, m_free); }
    PairFromDefaultHeap(const PairFromDefaultHeap&) = delete;
    PairFromDefaultHeap& operator=(const PairFromDefaultHeap&) = delete;

private:
    static void* Allocate(const char*, std::int32_t, std::size_t alignment, std::size_t size, std::int32_t)
    {
        return Memory::AllocateFromHeap(size, alignment, Memory::DefaultHeapId, false, 0);
    }
    static void Free(const char*, std::int32_t, void* memory) { Memory::Free(memory, false); }

    modelfile::RuntimeAllocateFunction m_allocate = nullptr;
    modelfile::RuntimeFreeFunction m_free = nullptr;
};
