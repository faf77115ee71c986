#pragma once

#include "data/files/InputStream.h"

// Reads from a block of memory. The position never leaves [0, size]: a read copies size - position
// bytes at most, which past the end would wrap to a count far beyond the block, and a skip by a count
// from damaged data could wrap the 32-bit position back into the block, so that later reads would give
// earlier bytes again instead of nothing.
class MemoryInputStream final : public InputStream
{
public:
    // With owns set the block, which must come from AllocateFileBlock, is freed with the stream.
    MemoryInputStream(const void* data, std::uint32_t size, bool owns = false);
    ~MemoryInputStream() override;

    bool IsEOF() const override;
    bool Read(void* buffer, std::uint32_t length) override;
    // Moves the position forward, at most to the end; false when the stream ran out, as the generic
    // skip reports it.
    bool Skip(std::uint32_t count) override;
    std::uint32_t GetSize() const override;
    std::uint32_t Tell() const override;
    // Sets the position, at most to the end.
    void Seek(std::uint32_t position);

private:
    const unsigned char* m_data;
    std::uint32_t m_size;
    bool m_owns;
    std::uint32_t m_position = 0;
};
