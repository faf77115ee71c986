#pragma once

#include "foundation/core/NonCopyable.h"

// Directs the calling thread's allocations while the scope lives. Hints nest; a hint never affects
// another thread.
//
//   MemoryHint hint(Memory::TempHeapId, Memory::DefaultHeapId); // a loader's temporary buffer
class MemoryHint : public NonCopyable
{
public:
    // Which of the thread's stacks a hint stands on; any value other than the first two is the mode stack.
    enum class Stack
    {
        HeapHint = 0,
        AllocationKind = 1,
        Mode = 2,
    };

    MemoryHint(int heapId, int fallbackId);
    // An allocation kind or a mode (a heap hint given this way falls back to its own heap).
    MemoryHint(Stack stack, int value);
    ~MemoryHint() override;

private:
    Stack m_stack;
    // False when the stack was full: the destructor then leaves the stack alone.
    bool m_pushed;
};
