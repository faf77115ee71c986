#pragma once

#include "foundation/memory/HeapCallbacks.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"

#include <cstddef>
#include <memory>

// While it lives, the calling thread's allocations go to a heap that serves the first requests it is
// allowed (from DEFAULT) and has no room for any later one (with no out-of-memory handler to find some),
// so every request after those fails. Nothing in its scope may need memory to report the failure: a
// captured log, for one, cannot store the message there.
//
//   { NoRoomScope noRoom; EXPECT_FALSE(reader.SerializeBlob("b", data, size)); }
//   { NoRoomScope oneLeft(1); variant.Hold(value); }   // the creator is made, its value is not
class NoRoomScope
{
public:
    static constexpr int ID = 13;

    explicit NoRoomScope(int allowance = 0) : m_handler(Memory::OutOfMemoryHandler.exchange(nullptr))
    {
        s_allowance = allowance;
        Memory::RegisterHeapCallbacks(ID, HeapCallbacks{&Allocate, nullptr, nullptr, nullptr, nullptr, nullptr});
        m_hint = std::make_unique<MemoryHint>(ID, ID);
    }
    ~NoRoomScope()
    {
        m_hint.reset();
        Memory::UnregisterHeap(ID);
        Memory::OutOfMemoryHandler.store(m_handler);
    }
    NoRoomScope(const NoRoomScope&) = delete;
    NoRoomScope& operator=(const NoRoomScope&) = delete;

private:
    static void* Allocate(std::size_t size, std::size_t alignment)
    {
        if (s_allowance == 0)
            return nullptr;
        --s_allowance;
        return Memory::AllocateFromHeap(size, alignment, Memory::DefaultHeapId, false, 0);
    }

    static inline int s_allowance = 0;
    Memory::OutOfMemoryHandlerFunction m_handler;
    std::unique_ptr<MemoryHint> m_hint;
};
