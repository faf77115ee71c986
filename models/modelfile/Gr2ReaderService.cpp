/*
 * Supplies default behaviour that routes a buffer parse through the reader-based one.
 */
#include "models/modelfile/Gr2ReaderService.h"

#include "models/modelfile/Gr2MemoryReader.h"

Gr2ParsedFile* Gr2ReaderService::ReadEntireFileFromBuffer(std::int32_t size, const void* data)
{
    // Null data with size 0 still reaches the parse.
    if (size < 0 || (data == nullptr && size > 0))
        return nullptr;
    Gr2MemoryReader reader(data, size);
    return ReadEntireFileFromReader(reader);
}

const char* Gr2ReaderService::FindDamage(Gr2ParsedFile*, std::int32_t, const void*)
{
    return nullptr;
}
