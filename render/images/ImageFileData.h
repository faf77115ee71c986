#pragma once

#include "data/files/File.h"

#include <cstdint>

// A whole image file loaded into memory (File::LoadIntoMemory), for a reader to decode in place with
// bounds checks. The memory file's block is read directly, not copied out through reads, so the file's
// bytes are held once.
//
//   const ImageFileData contents(file);
//   if (contents.IsLoaded()) Decode(contents.GetData(), contents.GetSize());
class ImageFileData
{
public:
    // Loads the whole file from its start; not loaded when the block cannot be allocated.
    explicit ImageFileData(File& file);

    bool IsLoaded() const { return m_memory.IsOpen(); }
    const std::uint8_t* GetData() const { return static_cast<const std::uint8_t*>(m_memory.GetMemoryData()); }
    std::uint32_t GetSize() const { return m_memory.GetSize(); }

private:
    File m_memory;
};
