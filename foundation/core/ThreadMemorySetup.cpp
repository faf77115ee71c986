#include "foundation/core/ThreadMemorySetup.h"

// The one place where threads meet the memory system: these call Memory::ThreadStartup with
// Memory::SetThreadStackSize (stack size), and Memory::ThreadShutdown, once the memory system is part
// of the build. Until then a thread needs no per-thread memory context.
void SetUpThreadMemory(std::size_t)
{
}

void TearDownThreadMemory()
{
}
