// Every form of the global operator new and delete goes to the engine allocator. Programs link the whole
// foundation library (see cmake/Subsystem.cmake), so no form is left to the C++ runtime.
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryOperators.h"
#include "foundation/memory/ThreadCacheFastPath.h"

#include <new>

namespace
{
// The lambda is the fallback route and captures nothing: size and alignment come back to it as
// arguments. The false it passes marks a single object, the counterpart of Release with isArray
// false.
[[gnu::always_inline]] inline void* AllocateObject(std::size_t size, std::size_t alignment)
{
    return Memory::AllocateFromThreadCacheOr(size, alignment, [](std::size_t routedSize, std::size_t routedAlignment) {
        return Memory::Allocate(routedSize, nullptr, 0, false, routedAlignment);
    });
}

// Differs from AllocateObject only in the array flag, so memory from here belongs to the delete[]
// forms.
[[gnu::always_inline]] inline void* AllocateArray(std::size_t size, std::size_t alignment)
{
    return Memory::AllocateFromThreadCacheOr(size, alignment, [](std::size_t routedSize, std::size_t routedAlignment) {
        return Memory::Allocate(routedSize, nullptr, 0, true, routedAlignment);
    });
}

// Every delete form ends here. The array flag reaches only the fallback, Memory::Free.
[[gnu::always_inline]] inline void Release(void* pointer, bool isArray)
{
    // Deleting null must do nothing in C++, so null is stopped before either route sees it.
    if (pointer != nullptr)
        Memory::FreeToThreadCacheOr(pointer, [isArray](void* routed) { Memory::Free(routed, isArray); });
}

// Used by the forms whose caller names no alignment.
constexpr std::size_t PlainAlignment = Heap::DefaultAlignment;
} // namespace

// Allocation never throws: a failed request returns null and callers test it (built with -fcheck-new).
void* operator new(std::size_t size)
{
    return AllocateObject(size, PlainAlignment);
}

void* operator new[](std::size_t size)
{
    return AllocateArray(size, PlainAlignment);
}

// Shares the plain form's path, since both report failure by returning null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocateObject(size, PlainAlignment);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocateArray(size, PlainAlignment);
}

// The compiler selects this form for types aligned more strictly than plain new guarantees.
// align_val_t is a scoped enumeration, hence the explicit cast.
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AllocateObject(size, static_cast<std::size_t>(alignment));
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return AllocateArray(size, static_cast<std::size_t>(alignment));
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateObject(size, static_cast<std::size_t>(alignment));
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateArray(size, static_cast<std::size_t>(alignment));
}

// Here the Alignment object converts implicitly to the size_t parameter.
void* operator new(std::size_t size, const Alignment& alignment)
{
    return AllocateObject(size, alignment);
}

void* operator new[](std::size_t size, const Alignment& alignment)
{
    return AllocateArray(size, alignment);
}

// The text and number are ignored. This form calls Memory::Allocate directly, yet its blocks are
// released by an ordinary delete, so Release must cope with blocks from both routes.
void* operator new(std::size_t size, const char*, int)
{
    return Memory::Allocate(size, nullptr, 0, false, PlainAlignment);
}

void* operator new[](std::size_t size, const char*, int)
{
    return Memory::Allocate(size, nullptr, 0, true, PlainAlignment);
}

void operator delete(void* pointer) noexcept
{
    Release(pointer, false);
}

void operator delete[](void* pointer) noexcept
{
    Release(pointer, true);
}

// A delete expression does not choose this form; the compiler calls it when a constructor throws
// inside a matching nothrow new.
void operator delete(void* pointer, const std::nothrow_t&) noexcept
{
    Release(pointer, false);
}

void operator delete[](void* pointer, const std::nothrow_t&) noexcept
{
    Release(pointer, true);
}

// The size is ignored, because Release works from the pointer alone.
void operator delete(void* pointer, std::size_t) noexcept
{
    Release(pointer, false);
}

void operator delete[](void* pointer, std::size_t) noexcept
{
    Release(pointer, true);
}

// The alignment given at allocation is not needed to release the block either.
void operator delete(void* pointer, std::align_val_t) noexcept
{
    Release(pointer, false);
}

void operator delete[](void* pointer, std::align_val_t) noexcept
{
    Release(pointer, true);
}

void operator delete(void* pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    Release(pointer, false);
}

void operator delete[](void* pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    Release(pointer, true);
}

// Chosen for over-aligned types when the compiler also passes the size; both extras are dropped.
void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept
{
    Release(pointer, false);
}

void operator delete[](void* pointer, std::size_t, std::align_val_t) noexcept
{
    Release(pointer, true);
}

// Pairs with the Alignment form of new. Without a matching delete, a throwing constructor would
// leak the block.
void operator delete(void* pointer, const Alignment&) noexcept
{
    Release(pointer, false);
}

void operator delete[](void* pointer, const Alignment&) noexcept
{
    Release(pointer, true);
}

// Gives the text-and-number form of new the same cleanup when a constructor throws.
void operator delete(void* pointer, const char*, int) noexcept
{
    Release(pointer, false);
}

// The array flag stays true here, matching what new[] with these arguments passed to
// Memory::Allocate.
void operator delete[](void* pointer, const char*, int) noexcept
{
    Release(pointer, true);
}
