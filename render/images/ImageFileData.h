#pragma once

#include <cstdint>

class File;

// A whole image file read into memory from its start, for a reader to decode with bounds checks.
//
// The decoders walk the file's bytes as one block (the TGA reader's cursor, libpng's read callback). A
// memory file (File::LoadIntoMemory) keeps its block to itself and hands its bytes out only by copying
// them through reads, which would hold every image file twice; FileUtil::ReadToEnd, our one reader of
// whole files, gives the same 32-byte aligned block of the whole file directly.
class ImageFileData
{
public:
    // Empty (no data, size 0) when the block cannot be allocated.
    explicit ImageFileData(File& file);
    ~ImageFileData();
    ImageFileData(const ImageFileData&) = delete;
    ImageFileData& operator=(const ImageFileData&) = delete;

    bool IsLoaded() const { return m_data != nullptr; }
    const std::uint8_t* GetData() const { return m_data; }
    std::uint32_t GetSize() const { return m_size; }

private:
    std::uint8_t* m_data;
    std::uint32_t m_size = 0;
};
