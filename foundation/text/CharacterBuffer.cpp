#include "foundation/text/CharacterBuffer.h"

#include "foundation/diagnostics/Log.h"

#include <cstdlib>

void ReportCharacterBufferFailure(const char* owner, std::size_t bytes)
{
    Log("%s: out of memory allocating %u bytes!\n", owner, static_cast<unsigned>(bytes));
    std::abort();
}
