#pragma once

#include "data/files/Decompressor.h"

// zlib streams (header and Adler-32 check included), inflated in one call.
class DecompressorZLib : public Decompressor
{
public:
    // True only when zlib reports success.
    bool Decompress(const void* source, std::uint32_t sourceSize, void* destination,
                    std::uint32_t* destinationSize) override;
};
