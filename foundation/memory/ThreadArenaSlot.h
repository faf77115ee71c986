#pragma once

#include <cstddef>

// Which arena serves the calling thread's general blocks in every heap that has arenas: slot 0 is the heap
// itself, slot k its arena k − 1. A thread takes a slot when it first asks and gives it back when it
// ends. The heap itself goes to a thread that finds it unheld (the program's main thread, asking first,
// keeps it); any other thread takes the arena the fewest living threads hold, the lowest of them on a tie.
// So threads alive at once spread over the arenas, and a thread started after another ended takes over
// that thread's arena, its memory already resident, instead of growing a fresh one.
//
//   Heap* arena = slot == 0 ? this : m_arenas + (slot - 1);   // slot = ThreadArenaSlot::Current()
class ThreadArenaSlot
{
public:
    static constexpr std::size_t SlotCount = 9;

    // The calling thread's slot, taken on the first call.
    static std::size_t Current()
    {
        if (t_takenSlot == 0) [[unlikely]]
            t_takenSlot = Take() + 1;
        return t_takenSlot - 1;
    }

private:
    static std::size_t Take();
    static void GiveBackAtThreadExit(void* slot);

    // Slot + 1, so that 0 means none taken yet.
    static constinit thread_local std::size_t t_takenSlot;
};
