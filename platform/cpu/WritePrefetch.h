#pragma once

#include <cstddef>

// Asks the processor to take the cache lines of a range for writing before the stores come. Memory that
// one thread writes and another core reads in turn (a pose this thread builds each frame and a worker
// skins from) sits shared in the reader's cache when the writer comes back to it; every store to such a
// line must first claim it, and claimed one by one those claims hold up the writer's stores. Asked for
// up front, they run side by side while the writer does other work. Only a hint: nothing is read or
// written, no address faults, and it does nothing on a processor without the instruction.
//
//   PrefetchForWriting(composites, boneCount * matrixBytes);   // then build the world matrices
void PrefetchForWriting(const void* begin, std::size_t bytes);
