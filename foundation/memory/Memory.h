#pragma once

#include "foundation/memory/Heap.h"
#include "foundation/memory/HeapCallbacks.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// One record of the heap registry.
struct HeapEntry
{
    std::int32_t id;
    Heap* heap;
    HeapCallbacks callbacks;
    std::int32_t mode;
};

// The engine allocator: every global operator new and delete ends here. Heaps are addressed by small ids;
// each request goes to the heap that the calling thread's current hint names (see ThreadMemoryContext.h),
// then to the hint's fallback heap, then to the out-of-memory handler.
namespace Memory
{
constexpr int DefaultHeapId = 0;
constexpr int TempHeapId = 1;
constexpr std::size_t MaximumHeaps = 16;
// A record's mode that defers to the calling thread's default mode.
constexpr int ModeFromThread = 2;
// The block the entry function installs for TEMP.
constexpr std::size_t TempBlockSize = 4 * 1024 * 1024;
// The granularity at which DEFAULT takes pages.
constexpr std::size_t DefaultHeapGranularity = 0x10000;

// Allocation kinds (see Heap::AllocateBottom and Heap::AllocateTop).
constexpr int AllocationKindNormal = 0;
constexpr int AllocationKindBottom = 1;
constexpr int AllocationKindTop = 2;

// Results of the out-of-memory handler.
constexpr int OutOfMemoryGiveUp = 0;
constexpr int OutOfMemoryRetry = 1;
constexpr int OutOfMemoryLastTry = 2;
constexpr int OutOfMemoryFailNow = 3;

// Called when a request failed in its heap and its fallback heap. It may change *heapId for the next
// attempt and answers with one of the results above (any other value retries like OutOfMemoryRetry).
// Its size is std::size_t like every request size below.
using OutOfMemoryHandlerFunction = int (*)(std::size_t size, int* heapId);
// Written by the engine on the main thread and read by every thread that allocates: like every value
// that crosses threads, it is atomic.
inline std::atomic<OutOfMemoryHandlerFunction> OutOfMemoryHandler{nullptr};

// Allocation. None throws; all return null on failure. file, line and isArray are for debugging builds.
// Sizes and alignments are std::size_t, not 32-bit unsigned: on a 64-bit machine a request may exceed
// 4 GiB, and a 32-bit size would wrap it to a small block the caller then overruns.
void* Allocate(std::size_t size, const char* file, int line, bool isArray, std::size_t alignment);
void Free(void* pointer, bool isArray);
std::size_t GetAllocationSize(const void* pointer);
Heap* GetOwnerHeap(const void* pointer);
// One attempt in one heap: no fallback, no handler.
void* AllocateFromHeap(std::size_t size, std::size_t alignment, int heapId, bool useThreadOverrides, int kind);
// The heap that owns the pointer, or null with *callbacksOut set to the callback table that claims it.
Heap* FindOwner(const void* pointer, bool useThreadOverrides, HeapCallbacks** callbacksOut);

// Registry. Records are never removed; registering more than MaximumHeaps ids is refused.
bool RegisterHeap(int id, Heap* heap, const HeapCallbacks& callbacks);
bool RegisterHeapObject(int id, Heap* heap);
bool RegisterHeapCallbacks(int id, const HeapCallbacks& callbacks);
void UnregisterHeap(int id);
int FindHeapIndex(int id);
bool IsHeapRegistered(int id);
// -1 (no heap's id) for an index outside the records: the table has no entry there to read.
int GetHeapIdAt(int index);
Heap* GetHeap(int id);
bool GetHeapCallbacks(int id, HeapCallbacks* out);
// "Unnamed" for a record without a heap object, null for an id that is not registered.
const char* GetHeapName(int id);
void GetHeapStatistics(int id, HeapStatistics* out);
void SetHeapMode(int id, int mode);
int GetHeapMode(int id);
void CheckHeaps();

// Life cycle and maintenance.
void Init();
// Installs, replaces or (size 0) removes the block behind TEMP. Allocations left in a removed block
// are abandoned.
void SetTempBuffer(void* block, std::size_t size);
std::size_t GetTempBufferSize();
void FlushHeaps();
// Removes the TEMP block, then hands every page of the heaps that holds no block in use back to the system.
void Shutdown();
// Started once, by the first allocation or the earliest static initialiser, whichever comes first.
void EnsureProcessStarted();
void ProcessStartup();
// The main thread's part of the exit, after every other static destructor: flushes the heaps, ends the
// main thread's memory context and shuts the memory system down.
void ProcessShutdown();

Heap& GetDefaultHeap();
Heap& GetTempHeap();
// True in builds where the built-in heaps hand every request to the C library.
bool UsesSystemAllocator();
} // namespace Memory
