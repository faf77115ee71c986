#include "foundation/memory/TempHeapBlock.h"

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
    Memory::SetTempBuffer(nullptr, 0);
    delete[] m_block;
}
