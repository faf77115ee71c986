#pragma once

#include "models/modelfile/Gr2ReaderService.h"

#include <cstdint>

// Reads model-file bytes from a buffer that the caller keeps alive while the reader is used.
class Gr2MemoryReader : public Gr2FileReader
{
public:
    Gr2MemoryReader(const void* data, std::int32_t size);

    std::int32_t Read(std::int32_t position, std::int32_t count, void* destination) override;

private:
    const std::uint8_t* m_data;
    std::int32_t m_size;
};
