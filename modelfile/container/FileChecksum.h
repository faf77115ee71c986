#pragma once

#include <cstdint>

namespace modelfile
{
struct ByteReader;

// Checks a container's CRC against its bytes: the CRC-32 of the section array as stored, then of every
// byte from HeaderSize to the end of the file. The magic block and the header are not covered, so
// changing a header word such as ExtraTags keeps the check true. Every failure answers false.
//
//   if (!CheckFileCrcByName("models/chair.gr2")) ...the file is damaged

bool CheckFileCrc(ByteReader* reader);
// Opens the name through the open-reader hook ("Unable to open \"%s\" for reading").
bool CheckFileCrcByName(const char* fileName);
// Bytes and a positive count are required; a memory reader that cannot be had logs "Unable to memory
// buffer reading".
bool CheckFileCrcInMemory(std::int32_t byteCount, const void* bytes);
} // namespace modelfile
