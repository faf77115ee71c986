#pragma once

#include "foundation/memory/HeapCallbacks.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"

#include <cstddef>
#include <memory>

// While it lives, the calling thread's allocations go to a heap that never has room (with no
// out-of-memory handler to find some), so every request fails. Nothing in its scope may need memory to
// report the failure: a captured log, for one, cannot store the message there.
//
//   { NoRoomScope noRoom; EXPECT_FALSE(reader.SerializeBlob("b", data, size)); }
class NoRoomScope
{
public:
    static constexpr int ID = 13;

    NoRoomScope() : m_handler(Memory::OutOfMemoryHandler.exchange(nullptr))
    {
        Memory::RegisterHeapCallbacks(ID, HeapCallbacks{&Refuse, nullptr, nullptr, nullptr, nullptr, nullptr});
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
    static void* Refuse(std::size_t, std::size_t) { return nullptr; }

    Memory::OutOfMemoryHandlerFunction m_handler;
    std::unique_ptr<MemoryHint> m_hint;
};
