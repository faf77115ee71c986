#pragma once

#include <cstdint>

namespace modelfile
{
struct ByteReader;

// A reader over a block of the caller's memory; the bytes stay the caller's and must outlive the reader.
// A read at the end delivers 0 bytes; a read beyond it is a parameter-check failure.
//
//   ByteReader* reader = OpenMemoryReader(static_cast<std::int32_t>(bytes.size()), bytes.data());

// Null, with a parameter-check failure, for a negative count or missing bytes (allowed for a count of 0).
ByteReader* OpenMemoryReader(std::int32_t byteCount, const void* bytes);
} // namespace modelfile
