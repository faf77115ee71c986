#include "foundation/memory/TempHeapBlock.h"

#include "foundation/diagnostics/Log.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"

TempHeapBlock::TempHeapBlock(std::size_t size)
{
    {
        MemoryHint hint(Memory::DefaultHeapId, Memory::DefaultHeapId);
        m_block = new char[size];
    }
    if (m_block != nullptr)
        Memory::SetTempBuffer(m_block, size);
}

TempHeapBlock::~TempHeapBlock()
{
    if (m_block == nullptr)
        return;
    // Objects that outlive the entry function (singletons, the stand-ins' records) may still hold TEMP
    // memory and free it at exit: the block then stays installed until the process ends, when the
    // allocator's shutdown removes it, instead of having those frees reach a removed heap.
    if (const std::size_t held = Memory::GetTempAllocationCount(); held > 0)
    {
        Log("TempHeapBlock: %u allocations still in heap TEMP; the block stays until the process ends\n",
            static_cast<unsigned>(held));
        return;
    }
    Memory::SetTempBuffer(nullptr, 0);
    delete[] m_block;
}
