#pragma once

#include <cstdint>

// The source of a model file's bytes. The container reader never touches files itself: it reads through
// a ByteReader, the common head of every reader kind (a reader appends its own fields behind it). Reads
// are positioned (any order, absolute byte offsets), deliver at most the count asked for, and answer how
// many bytes they delivered. A reader is closed exactly once, which frees it.
//
// Which reader opens a file name is decided by one process-wide open-reader hook: initially the default
// file reader over the platform layer's files; the engine replaces it at start-up with a reader over its
// own file system, before the first file is read.
//
//   ByteReader* reader = GetOpenReaderHook()("models/chair.gr2");
//   std::int32_t size = 0;
//   if (reader != nullptr && reader->QuerySize(reader, &size)) ...
//   reader->CloseReader(reader);

namespace modelfile
{
struct ByteReader;

// Releases what the reader holds and frees the reader itself.
using ByteReaderCloseFunction = void (*)(ByteReader* reader);
// Copies at most count bytes from position into destination; answers the number delivered.
using ByteReaderReadFunction = std::int32_t (*)(ByteReader* reader, std::int32_t position, std::int32_t count,
                                                void* destination);
// The total number of bytes; false when it cannot be told.
using ByteReaderQuerySizeFunction = bool (*)(ByteReader* reader, std::int32_t* size);

struct ByteReader
{
    ByteReaderCloseFunction CloseReader;
    ByteReaderReadFunction ReadBytes;
    ByteReaderQuerySizeFunction QuerySize;
};

// Opens a reader for a file name, or answers null.
using OpenReaderFunction = ByteReader* (*)(const char* fileName);

// Stores the three operations in the reader's head; all three are needed (else a parameter-check failure
// and false).
bool SetupReader(ByteReaderCloseFunction close, ByteReaderReadFunction readAtMost,
                 ByteReaderQuerySizeFunction getReaderSize, ByteReader* reader);

// The installed open-reader hook (OpenSystemFileReader until it is replaced); setting null puts the
// default back. The hook is set once at start-up; it is read from any thread.
OpenReaderFunction GetOpenReaderHook();
void SetOpenReaderHook(OpenReaderFunction hook);

// The reader source name and the origin under which the readers report to the runtime's log.
inline constexpr const char* ReaderSourceFile = "gr2_file_readers";
} // namespace modelfile
