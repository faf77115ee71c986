/*
 * Ties one push on a stack of the calling thread's memory context to a scope, with the matching
 * pop at its end.
 */
#include "foundation/memory/MemoryHint.h"

#include "foundation/memory/ThreadMemoryContext.h"

MemoryHint::MemoryHint(int heapId, int fallbackId)
    : m_stack(Stack::HeapHint), m_pushed(Memory::PushHeapHint(heapId, fallbackId))
{
}

// A heap hint of 3 pushes the pair 3, 3, so AllocateRouted skips its fallback attempt.
MemoryHint::MemoryHint(Stack stack, int value)
    : m_stack(stack),
      m_pushed(stack == Stack::HeapHint         ? Memory::PushHeapHint(value, value)
               : stack == Stack::AllocationKind ? Memory::PushAllocationKind(value)
                                                : Memory::PushMode(value))
{
}

MemoryHint::~MemoryHint()
{
    // A pop without a push would remove an enclosing hint's entry.
    if (!m_pushed)
        return;
    switch (m_stack)
    {
    case Stack::HeapHint:
        Memory::PopHeapHint();
        break;
    case Stack::AllocationKind:
        Memory::PopAllocationKind();
        break;
    default:
        Memory::PopMode();
        break;
    }
}
