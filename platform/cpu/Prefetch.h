#pragma once

#include <cstddef>

// Asks the processor for the cache lines of a range before they are used, for memory that one thread
// writes and another core reads in turn (a pose the main thread builds each frame and a worker skins
// from). Fetched one miss at a time as the work comes to them, such lines hold the work up once each;
// asked for up front, the transfers run side by side. Only hints: nothing is read or written and no
// address faults.
//
//   PrefetchForWriting(composites, boneCount * matrixBytes);   // then build the world matrices
//   PrefetchForReading(composites, boneCount * matrixBytes);   // then skin from them

// For reading: the lines come over shared.
void PrefetchForReading(const void* begin, std::size_t bytes);

// For writing: the lines come over owned, so a store to a line that another core has read since our last
// write need not first claim it. Does nothing on a processor without the instruction.
void PrefetchForWriting(const void* begin, std::size_t bytes);
