#pragma once

#include "foundation/memory/Memory.h"

#include <cstddef>

// The block behind the TEMP heap for the life of the entry function: allocated in DEFAULT and installed
// at construction, removed and freed at destruction, unless TEMP still holds allocations then (of
// objects that end after the entry function): the block then stays installed until the process ends.
//
//   int main() { TempHeapBlock tempBlock; ... }
class TempHeapBlock
{
public:
    explicit TempHeapBlock(std::size_t size = Memory::TempBlockSize);
    ~TempHeapBlock();
    TempHeapBlock(const TempHeapBlock&) = delete;
    TempHeapBlock& operator=(const TempHeapBlock&) = delete;

private:
    char* m_block;
};
