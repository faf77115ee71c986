/*
 * Keeps the fatal out-of-memory report of AllocateCharacters outside the template, in one place.
 */
#include "foundation/text/CharacterBuffer.h"

#include "foundation/diagnostics/FatalError.h"

void ReportCharacterBufferFailure(const char* owner, std::size_t bytes)
{
    ReportFatalError("%s: out of memory allocating %llu bytes!", owner, static_cast<unsigned long long>(bytes));
}
