#pragma once

// Tells whether an address lies in the program's own read-only data: the non-writable loaded segments
// of the main executable, where the compiler places string literals and other constant data.
//
// The segments are located on first use and cached for the life of the process. Stack and heap
// addresses never fall inside them. When no segment can be found, nothing counts as read-only.
bool IsProgramReadOnlyData(const void* address);
