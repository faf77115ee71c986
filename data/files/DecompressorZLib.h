#pragma once

#include "data/files/Decompressor.h"
#include "foundation/text/Parameterizable.h"

// zlib streams (header and Adler-32 check included), inflated in one call. It takes named parameters
// (Parameterizable) and reads none of them.
class DecompressorZLib : public Decompressor, public Parameterizable
{
public:
    // True only when zlib reports success.
    bool Decompress(const void* source, std::uint32_t sourceSize, void* destination,
                    std::uint32_t* destinationSize) override;
    // Deflate's best ratio is 1032 to 1.
    std::uint64_t GetMaximumUnpackedSize(std::uint32_t sourceSize) const override;
};
