#pragma once

#include <cstdint>

// Inflates a block of compressed bytes. Decompressors are created by class name through
// FactoryRegistry<Decompressor> and used by one thread.
class Decompressor
{
public:
    virtual ~Decompressor() = default;

    // Inflates sourceSize bytes into the destination, which holds *destinationSize bytes; on success
    // *destinationSize becomes the number of bytes produced.
    virtual bool Decompress(const void* source, std::uint32_t sourceSize, void* destination,
                            std::uint32_t* destinationSize) = 0;

    // The most bytes sourceSize compressed bytes can inflate to, so that a damaged size is refused before
    // anything is allocated for it.
    virtual std::uint64_t GetMaximumUnpackedSize(std::uint32_t sourceSize) const = 0;
};
