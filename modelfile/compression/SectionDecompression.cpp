#include "modelfile/compression/SectionDecompression.h"

#include "modelfile/compression/DecompressionCall.h"
#include "modelfile/compression/Lz0Decompression.h"
#include "modelfile/compression/Lz1Decompression.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <cstring>

namespace modelfile
{
namespace
{
constexpr const char* SourceFile = "gr2_file_compressor";

bool CopyPlain(const char* name, std::int32_t storedSize, const void* stored, std::int32_t expandedSize,
               void* expanded)
{
    if (expandedSize == 0)
        return true;
    // A null block, a negative size or no buffer for the expanded bytes would have the copy read or
    // write outside the caller's memory: a damaged section is refused with the runtime's parameter check.
    if (!DecompressionArgumentsValid(SourceFile, __LINE__, storedSize, stored, expandedSize, expanded))
        return false;
    // The stored bytes end where the section's stored size says: copying the expanded size from fewer
    // would read past them (the caller's buffer holds only what was stored).
    if (storedSize < expandedSize)
    {
        Log(RuntimeLogType::Error, LogOrigin::Compression, SourceFile, __LINE__,
            "%s: %d stored bytes cannot fill %d expanded bytes", name, storedSize, expandedSize);
        return false;
    }
    std::memcpy(expanded, stored, static_cast<std::size_t>(expandedSize));
    return true;
}

bool Unrecognized(std::int32_t compressionType)
{
    Log(RuntimeLogType::Error, LogOrigin::Compression, SourceFile, __LINE__, "Unrecognized compression type %d",
        compressionType);
    return false;
}
} // namespace

std::int32_t CompressedPaddingSize(std::int32_t compressionType)
{
    switch (compressionType)
    {
    case CompressionType::Lz0:
        return Lz0PaddingSize;
    case CompressionType::Lz1:
        return Lz1PaddingSize;
    default:
        return 0;
    }
}

bool DecompressSectionData(std::int32_t compressionType, bool byteReversed, std::int32_t storedSize, void* stored,
                           std::int32_t end32, std::int32_t end16, std::int32_t expandedSize, void* expanded)
{
    switch (compressionType)
    {
    case CompressionType::Plain:
        return CopyPlain("DecompressSectionData", storedSize, stored, expandedSize, expanded);
    case CompressionType::Lz0:
        return Lz0Decompress(byteReversed, storedSize, stored, end32, end16, expandedSize, expanded);
    case CompressionType::Lz1:
        return Lz1Decompress(byteReversed, storedSize, stored, end32, end16, expandedSize, expanded);
    default:
        return Unrecognized(compressionType);
    }
}

bool DecompressChunkData(std::int32_t compressionType, bool byteReversed, std::int32_t storedSize, void* stored,
                         std::int32_t expandedSize, void* expanded)
{
    switch (compressionType)
    {
    case CompressionType::Plain:
        return CopyPlain("DecompressChunkData", storedSize, stored, expandedSize, expanded);
    case CompressionType::Lz0:
        return Lz0DecompressChunk(byteReversed, storedSize, stored, expandedSize, expanded);
    case CompressionType::Lz1:
        return Lz1DecompressChunk(byteReversed, storedSize, stored, expandedSize, expanded);
    default:
        return Unrecognized(compressionType);
    }
}
} // namespace modelfile
