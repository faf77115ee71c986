#pragma once

#include <cstddef>
#include <cstdint>

// What every decompression entry of model-file sections does before it decodes, each reporting to the
// runtime's log under the caller's source file and line: the argument check, the check that the stored
// bytes hold the stream's header, and the working block from the runtime's allocation pair.
//
//   if (!DecompressionArgumentsValid("gr2_lz0_compression", __LINE__, storedSize, stored, expandedSize, expanded))
//       return false;

namespace modelfile
{
// Stored bytes present, sizes not negative, and an expanded buffer unless the expanded size is 0.
// Otherwise reports the parameter check failure.
bool DecompressionArgumentsValid(const char* sourceFile, std::int32_t line, std::int32_t storedSize,
                                 const void* stored, std::int32_t expandedSize, const void* expanded);

// Reports "<name>: %d stored bytes cannot hold the %d-byte header" when they cannot.
bool StoredBytesHoldHeader(const char* sourceFile, std::int32_t line, const char* name, std::int32_t storedSize,
                           std::int32_t headerSize);

// A temporary block of the size, aligned for any model set, or null after reporting
// "<codec> unable to alloc %d bytes".
void* AllocateWorkingBlock(const char* sourceFile, std::int32_t line, const char* codec, std::size_t size);
} // namespace modelfile
