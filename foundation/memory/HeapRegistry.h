#pragma once

#include "foundation/memory/Memory.h"

// The registry's records for the allocator's own walks (Memory.h has the public interface).
int HeapRegistryCount();
HeapEntry& HeapRegistryEntry(int index);
