/*
 * Checks that the global new and delete operators in their plain, nothrow, aligned and
 * file-and-line forms draw on the engine's heaps. Ownership is asked of the pointer itself, so the
 * tests can tell which heap served an allocation, including one made before main. A second test
 * sets a thread hint that redirects allocations to another registered heap, and frees them once
 * the hint is gone.
 */
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryOperators.h"
#include "tests/foundation/memory/HeapTestSupport.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

namespace
{
// Allocated while static objects are constructed, before main.
const std::string* const g_builtBeforeMain = new std::string(100, 'x');

// An alignment of 64 is above what plain operator new promises, so new and delete expressions for
// this type choose the overloads that take an alignment.
struct alignas(64) CacheLine
{
    char bytes[64];
};

TEST(GlobalOperators, EveryFormAllocatesFromTheEngineHeaps)
{
    Heap* const expected = &Memory::GetDefaultHeap();
    EXPECT_EQ(Memory::GetOwnerHeap(g_builtBeforeMain), expected);

    int* single = new int(3);
    int* array = new int[300];
    int* nothrow = new (std::nothrow) int(4);
    int* nothrowArray = new (std::nothrow) int[3];
    CacheLine* overAligned = new CacheLine;
    CacheLine* overAlignedArray = new CacheLine[3];
    // The argument's type selects the operator new overload, so the alignment is a named unsigned
    // and not an int literal.
    const unsigned lineAlignment = 256;
    int* engineAligned = new (lineAlignment) int(5);
    int* engineAlignedArray = new (Alignment{128}) int[3];
    int* traced = new (__FILE__, __LINE__) int(6);
    int* tracedArray = new (__FILE__, __LINE__) int[3];

    for (const void* pointer : {static_cast<const void*>(single), static_cast<const void*>(array),
                                static_cast<const void*>(nothrow), static_cast<const void*>(nothrowArray),
                                static_cast<const void*>(overAligned), static_cast<const void*>(overAlignedArray),
                                static_cast<const void*>(engineAligned), static_cast<const void*>(engineAlignedArray),
                                static_cast<const void*>(traced), static_cast<const void*>(tracedArray)})
    {
        EXPECT_EQ(Memory::GetOwnerHeap(pointer), expected);
        EXPECT_TRUE(IsAligned(pointer, Heap::DefaultAlignment));
    }
    EXPECT_TRUE(IsAligned(overAligned, 64));
    EXPECT_TRUE(IsAligned(overAlignedArray, 64));
    EXPECT_TRUE(IsAligned(engineAligned, 256));
    EXPECT_TRUE(IsAligned(engineAlignedArray, 128));

    // Only a drop is required, not an exact amount, because pool chunks count as used until a
    // trim. The 300 ints take 1,200 bytes, well above the 512-byte pool limit.
    const std::size_t usedBefore = Memory::GetDefaultHeap().GetUsedSize();
    delete single; // sized delete
    delete[] array;
    delete nothrow;
    delete[] nothrowArray;
    delete overAligned; // sized and aligned delete
    delete[] overAlignedArray;
    // A delete expression cannot pass extra arguments, so the forms with an alignment or a file
    // and line are called by name. That skips destructors, which int does not have.
    operator delete(engineAligned, lineAlignment);
    operator delete[](engineAlignedArray, Alignment{128});
    operator delete(traced, __FILE__, __LINE__);
    operator delete[](tracedArray, __FILE__, __LINE__);
    EXPECT_LT(Memory::GetDefaultHeap().GetUsedSize(), usedBefore);
}

TEST(GlobalOperators, FollowTheThreadsHint)
{
    BlockHeap block(1 << 16);
    RegisteredHeap registered(5, &block.heap());
    std::string* text = nullptr;
    {
        MemoryHint hint(5, Memory::DefaultHeapId);
        // At 200 characters the text does not fit inside the string object, so this makes two
        // allocations, the object and its characters, and both are checked below.
        text = new std::string(200, 'y');
    }
    EXPECT_EQ(Memory::GetOwnerHeap(text), &block.heap());
    EXPECT_EQ(Memory::GetOwnerHeap(text->data()), &block.heap());
    // The hint has ended by now, so the right heap has to be found from the pointer.
    delete text;
    block.heap().Trim();
    EXPECT_EQ(block.heap().GetUsedSize(), 0u);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(GlobalOperators, TheSystemAllocatorLetsAddressSanitizerSeeEveryBuffer)
{
    ASSERT_TRUE(Memory::UsesSystemAllocator());
    // The write goes one byte past the 24 allocated. The volatile pointer keeps the compiler from
    // removing the buffer and the write as dead code.
    EXPECT_DEATH(
        {
            char* volatile buffer = new char[24];
            buffer[24] = 1;
            delete[] buffer;
        },
        "heap-buffer-overflow");
}
#endif
} // namespace
