#include "render/textures/TextureSideFile.h"

#include "foundation/diagnostics/Log.h"
#include "render/device/TextureFormat.h"
#include "render/images/BoundedByteCursor.h"

namespace
{
constexpr std::uint32_t FORMAT_OFFSET = 20;
constexpr std::uint32_t TABLE_ALIGNMENT = 8;
} // namespace

bool TextureSideFile::Parse(const std::uint8_t* data, std::uint32_t size, bool cube, const String& path)
{
    m_levels.clear();
    BoundedByteCursor input(data, size);
    const std::uint8_t* header = input.Take(HEADER_SIZE);
    if (header == nullptr)
    {
        Log("TextureSideFile: '%s' is shorter than its header (%u bytes)\n", path.GetCString(), size);
        return false;
    }
    m_format = ReadUInt32LittleEndian(header + FORMAT_OFFSET);
    m_width = ReadUInt32LittleEndian(header + FORMAT_OFFSET + 4);
    m_height = ReadUInt32LittleEndian(header + FORMAT_OFFSET + 8);
    m_levelCount = ReadUInt32LittleEndian(header + FORMAT_OFFSET + 12);
    m_flags = ReadUInt32LittleEndian(header + FORMAT_OFFSET + 16);
    Log("Info: Width: %d   Height: %d   Format: %s (%d)   MipLevels: %d   Flags: %d", m_width, m_height,
        GetFormatName(static_cast<D3DFORMAT>(m_format)), m_format, m_levelCount, m_flags);

    const std::uint64_t tableEntries = (std::uint64_t{m_levelCount} + TABLE_ALIGNMENT - 1) / TABLE_ALIGNMENT * TABLE_ALIGNMENT;
    // The table of level sizes is read where it lies in the file's block, not copied to an allocation of
    // its own: the block outlives the parse, and a level count from a damaged header then needs no
    // allocation of its size before the bound shows the table is not there.
    const std::uint8_t* table = input.Take(tableEntries * 4);
    if (table == nullptr)
    {
        Log("TextureSideFile: '%s' ends inside its table of %u level sizes\n", path.GetCString(), m_levelCount);
        return false;
    }
    const std::uint32_t stored = cube ? (m_levelCount > 0 ? 1u : 0u) : m_levelCount;
    m_levels.reserve(stored);
    for (std::uint32_t level = 0; level < stored; ++level)
    {
        const std::uint32_t levelSize = ReadUInt32LittleEndian(table + 4 * level);
        const std::uint8_t* levelData = input.Take(levelSize);
        if (levelData == nullptr)
        {
            Log("TextureSideFile: level %u of '%s' needs %u bytes, the file holds %u more\n", level, path.GetCString(),
                levelSize, input.GetRemaining());
            m_levels.clear();
            return false;
        }
        m_levels.push_back({levelData, levelSize});
    }
    return LevelZeroFillsTheTexture(cube, path);
}

// The device sets aside the whole texture the header names, whatever the file holds: a damaged file of a
// few bytes naming 8192-pixel faces would take 1.5 GiB for a cube. So level 0 must hold the pixels of the
// texture that will be made (a cube's six square faces of the width) at 4 bits each, the least any
// format stores. Sizes the device cannot take at all (none, or too large) are left for it to refuse.
bool TextureSideFile::LevelZeroFillsTheTexture(bool cube, const String& path)
{
    const std::uint64_t pixels =
        cube ? std::uint64_t{CUBE_FACES} * m_width * m_width : std::uint64_t{m_width} * m_height;
    const std::uint64_t leastBytes = (pixels + 1) / 2;
    const std::uint32_t levelSize = m_levels.empty() ? 0 : m_levels[0].size;
    if (levelSize < leastBytes)
    {
        Log("TextureSideFile: level 0 of '%s' holds %u bytes, its %llu pixels take at least %llu\n", path.GetCString(),
            levelSize, static_cast<unsigned long long>(pixels), static_cast<unsigned long long>(leastBytes));
        m_levels.clear();
        return false;
    }
    return true;
}
