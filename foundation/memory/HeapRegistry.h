#pragma once

#include "foundation/memory/Memory.h"

// The registry's records for the allocator's own walks (Memory.h has the public interface).
int HeapRegistryCount();
// The DEFAULT heap while id DEFAULT's record holds it and no record has callbacks that could claim a
// pointer (the DEFAULT heap's ownership words then belong to it alone); else null.
inline std::atomic<Heap*> g_defaultHeapAlone{nullptr};
HeapEntry& HeapRegistryEntry(int index);
