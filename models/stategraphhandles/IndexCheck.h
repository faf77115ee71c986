#pragma once

#include <cstdint>

// Whether an index a game caller passes to a state-graph handle lies in [0, count); when it does not, the
// handle's function is named in the log line "<function>: Index <index> is out of range (<count>
// entries)!".
bool StateGraphIndexInRange(const char* function, std::int32_t index, std::int32_t count);
