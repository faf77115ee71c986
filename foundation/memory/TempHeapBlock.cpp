#include "foundation/memory/TempHeapBlock.h"

#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"

TempHeapBlock::TempHeapBlock(std::size_t size)
{
    {
        MemoryHint hint(Memory::DefaultHeapId, Memory::DefaultHeapId);
        m_block = new char[size];
    }
    // The allocator answers a request it cannot serve with null. Installed, a null block would make TEMP
    // carve its blocks from address zero and crash the first TEMP request; left out, TEMP stays without a
    // block and its requests go to DEFAULT, as they do before any block is installed.
    if (m_block != nullptr)
        Memory::SetTempBuffer(m_block, size);
}

TempHeapBlock::~TempHeapBlock()
{
    // No block was installed (see the constructor), so there is none to remove or free.
    if (m_block == nullptr)
        return;
    Memory::SetTempBuffer(nullptr, 0);
    delete[] m_block;
}
