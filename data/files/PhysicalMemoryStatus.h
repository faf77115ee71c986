#pragma once

#include <cstdint>

// The low 32 bits of the total and available physical memory in bytes; both 0 and false when the
// figures cannot be read.
bool GetPhysicalMemoryStatus(std::uint32_t* total, std::uint32_t* available);
