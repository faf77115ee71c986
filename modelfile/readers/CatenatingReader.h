#pragma once

#include <cstdint>

namespace modelfile
{
struct ByteReader;

// A reader that presents several readers as one: each sub-reader starts at the running size rounded up to
// a multiple of the alignment, and the gaps (and the tail up to the last multiple) read as zeros. The
// sub-readers stay the caller's: closing the catenating reader does not close them, and they must outlive
// it. Every operation first checks the reader's tag, so a reader of another kind is refused.
//
//   ByteReader* parts[] = {header, body};
//   ByteReader* whole = OpenCatenatingReader(2, parts, 4);

inline constexpr std::uint32_t CatenatingReaderTag = 0x2BADC73Au;

// Null, with a parameter-check failure, for a count below 1, missing readers, a negative alignment or a
// whole of 2^31 bytes or more; null with "Unable to obtain reader size in CatenatingReader" when a
// sub-reader cannot tell its size. An alignment of 0 means 1.
ByteReader* OpenCatenatingReader(std::int32_t readerCount, ByteReader* const* readers, std::int32_t alignment);
} // namespace modelfile
