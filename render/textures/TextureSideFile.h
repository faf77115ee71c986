#pragma once

#include "foundation/text/String.h"

class File;

#include <cstdint>
#include <vector>

// The prepared form of a texture (".q7"): a 64-byte little-endian header, a table of level sizes and
// the level data, already in the device's memory layout for the format.
//
//   offset 20 format (a D3DFORMAT), 24 width, 28 height (six times the face height in a cube file),
//   32 level count, 36 flags (bits 7 and 8 select the level layout); the other header bytes are not used.
//   offset 64: (level count rounded up to a multiple of 8) 32-bit byte counts; entries past the level
//   count are padding.
//   then the levels, level 0 first, back to back. The single-block layout (flags & 0x180 == 0x100)
//   stores the same bytes as one block for the whole chain, so it is read the same way.
//   A cube file uses only the first table entry: level 0 of the six faces, +X, -X, +Y, -Y, +Z, -Z.
class TextureSideFile
{
public:
    static constexpr std::uint32_t HEADER_SIZE = 64;
    static constexpr std::uint32_t LAYOUT_MASK = 0x180;
    static constexpr std::uint32_t SINGLE_BLOCK_LAYOUT = 0x100;
    static constexpr std::uint32_t CUBE_FACES = 6;

    // Reads the header from the start of the file, logs its fields (the "Info:" line) and reads the size
    // table, leaving the file at level 0's data, which the caller reads level by level. False, with a
    // message naming the path, when the file is shorter than its header and table, a level's data runs
    // past the end of the file, or level 0 holds fewer bytes than the texture's pixels take at 4 bits each
    // (a cube: six faces of width x width). Otherwise the fields are taken as they stand: a size, level
    // count or format the device cannot take fails when the texture is created.
    bool Parse(File& file, bool cube, const String& path);

    std::uint32_t GetFormat() const { return m_format; }
    std::uint32_t GetWidth() const { return m_width; }
    std::uint32_t GetHeight() const { return m_height; }
    std::uint32_t GetLevelCount() const { return m_levelCount; }
    std::uint32_t GetFlags() const { return m_flags; }

    // The levels that hold data: the level count, or 1 in a cube file.
    std::uint32_t GetStoredLevelCount() const { return static_cast<std::uint32_t>(m_levelSizes.size()); }
    std::uint32_t GetLevelSize(std::uint32_t level) const { return m_levelSizes[level]; }

private:
    bool ReadLevelSizes(File& file, bool cube, const String& path);
    bool LevelZeroFillsTheTexture(bool cube, const String& path);

    std::uint32_t m_format = 0;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    std::uint32_t m_levelCount = 0;
    std::uint32_t m_flags = 0;
    std::vector<std::uint32_t> m_levelSizes;
};
