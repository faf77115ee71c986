/*
 * Inflates a whole zlib stream with one library call and bounds the output from the compressed
 * size alone.
 */
#include "data/files/DecompressorZLib.h"

#include <zlib.h>

namespace
{
constexpr std::uint64_t kDeflateMaximumRatio = 1032;
} // namespace

bool DecompressorZLib::Decompress(const void* source, std::uint32_t sourceSize, void* destination,
                                  std::uint32_t* destinationSize)
{
    // In: the destination's capacity; out: the bytes produced.
    uLongf produced = *destinationSize;
    const int result = uncompress(static_cast<Bytef*>(destination), &produced, static_cast<const Bytef*>(source),
                                  static_cast<uLong>(sourceSize));
    *destinationSize = static_cast<std::uint32_t>(produced);
    return result == Z_OK;
}

std::uint64_t DecompressorZLib::GetMaximumUnpackedSize(std::uint32_t sourceSize) const
{
    // Widened before multiplying, since 4194304 compressed bytes already give 4328521728, past 32
    // bits.
    return std::uint64_t{sourceSize} * kDeflateMaximumRatio;
}
