/*
 * Tests an index against [0, count) and logs each refusal; a count of 0 refuses every index.
 */
#include "models/stategraphhandles/IndexCheck.h"

#include "foundation/diagnostics/Log.h"

bool StateGraphIndexInRange(const char* function, std::int32_t index, std::int32_t count)
{
    if (index >= 0 && index < count)
        return true;
    Log("%s: Index %d is out of range (%d entries)!\n", function, index, count);
    return false;
}
