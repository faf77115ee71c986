#pragma once

#include <cstdint>

namespace modelfile
{
struct ByteReader;

// The default file reader: positioned reads over a file of the platform layer, opened for reading while
// others may read it too. Sizes of 2^31 bytes or more are refused (reads and sizes are 32-bit). The
// initial open-reader hook.
//
//   ByteReader* reader = OpenSystemFileReader("data/model.gr2");   // null when the file does not exist

// Largest file the reader reports a size for.
inline constexpr std::int64_t MaximumReaderFileSize = 0x7FFFFFFF;

ByteReader* OpenSystemFileReader(const char* fileName);
} // namespace modelfile
