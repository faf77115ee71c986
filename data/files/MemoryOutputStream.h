#pragma once

#include "data/files/OutputStream.h"

// Writes into a byte buffer that grows as needed, to the larger of 1.5 times its capacity and the
// size needed. A write fails only when the buffer cannot grow.
class MemoryOutputStream final : public OutputStream
{
public:
    MemoryOutputStream() = default;
    ~MemoryOutputStream() override;

    std::uint32_t Tell() const override;
    // The bytes written so far (Tell of them); null before the first write.
    const unsigned char* GetData() const { return m_data; }

protected:
    bool WriteBytes(const void* data, std::uint32_t length) override;

private:
    unsigned char* m_data = nullptr;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = 0;
};
