#include "foundation/memory/ThreadArenaSlot.h"

#include "foundation/memory/ThreadExitKey.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <pthread.h>

constinit thread_local std::size_t ThreadArenaSlot::t_takenSlot = 0;

namespace
{
// How many living threads hold each slot. Slots are taken once per thread, so one lock will do; it is
// never destroyed, since threads may end after static objects are gone.
constinit std::mutex g_slotLock;
constinit std::size_t g_holders[ThreadArenaSlot::SlotCount] = {};
} // namespace

std::size_t ThreadArenaSlot::Take()
{
    std::size_t slot = 0;
    {
        std::lock_guard<std::mutex> guard(g_slotLock);
        // The heap itself goes only to a thread that finds it unheld; arenas are shared when need be.
        slot = g_holders[0] == 0 ? 0 : static_cast<std::size_t>(std::min_element(g_holders + 1, std::end(g_holders)) - g_holders);
        ++g_holders[slot];
    }
    // The key's destructor runs when the thread ends, after the thread's C++ objects are destroyed; a
    // thread that allocates after that takes a slot again and gives it back once more. The key holds
    // the slot + 1, never null.
    pthread_setspecific(ThreadExitKey<&ThreadArenaSlot::GiveBackAtThreadExit>(), reinterpret_cast<void*>(slot + 1));
    return slot;
}

void ThreadArenaSlot::GiveBackAtThreadExit(void* slot)
{
    const std::size_t given = reinterpret_cast<std::uintptr_t>(slot) - 1;
    {
        std::lock_guard<std::mutex> guard(g_slotLock);
        --g_holders[given];
    }
    t_takenSlot = 0;
}
