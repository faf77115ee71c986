#pragma once

#include "data/files/FileImpl.h"

// A file over a block of memory. It never grows: writes stop at the end of the block. Every transfer
// completes at once. The position stays within [0, size], whatever a seek asks for: a transfer moves
// size - position bytes at most, which past the end would wrap to a count far beyond the block, and a
// position before the start is one past the end for a 32-bit position.
class MemoryFileImpl final : public FileImpl
{
public:
    MemoryFileImpl() = default;

    // With owns set, Close frees the block, which must come from AllocateFileBlock.
    void Attach(void* data, std::uint32_t size, bool owns);

    bool Close() override;
    bool IsOpen() const override;
    int BeginRead(void* buffer, std::uint32_t length) override;
    int BeginWrite(const void* data, std::uint32_t length) override;
    int Poll() override;
    std::uint32_t GetTransferred() const override;
    bool IsEOF() const override;
    std::uint32_t Tell() const override;
    // Origin SeekOrigin::End moves to size - offset.
    void Seek(std::int32_t offset, int origin) override;
    std::uint32_t GetSize() const override;

    // The block itself, for a reader that decodes the bytes in place.
    const unsigned char* GetData() const { return m_data; }

private:
    // The bytes left from the position to the end, at most length.
    std::uint32_t Available(std::uint32_t length) const;

    std::uint32_t m_transferred = 0;
    unsigned char* m_data = nullptr;
    std::uint32_t m_size = 0;
    bool m_owns = false;
    std::uint32_t m_position = 0;
};
