#include "foundation/core/Singleton.h"

#include "foundation/memory/Memory.h"
#include "foundation/memory/ThreadMemoryContext.h"

SingletonCreationScope::SingletonCreationScope()
{
    // A thread the engine did not start may create a manager before it has allocated anything.
    if (!Memory::IsThreadInitialised())
        Memory::ThreadStartup();
    m_pushed = Memory::PushHeapHint(Memory::DefaultHeapId, Memory::DefaultHeapId);
}

SingletonCreationScope::~SingletonCreationScope()
{
    if (m_pushed)
        Memory::PopHeapHint();
}
