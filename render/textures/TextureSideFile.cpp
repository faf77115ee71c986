#include "render/textures/TextureSideFile.h"

#include "data/files/File.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "platform/common/ByteOrder.h"
#include "render/device/TextureFormat.h"

namespace
{
constexpr std::uint32_t FORMAT_OFFSET = 20;
constexpr std::uint32_t TABLE_ALIGNMENT = 8;

std::uint32_t BytesLeft(const File& file)
{
    return file.GetSize() - file.Tell();
}
} // namespace

bool TextureSideFile::Parse(File& file, bool cube, const String& path)
{
    m_levelSizes.clear();
    std::uint8_t header[HEADER_SIZE];
    if (file.Read(header, HEADER_SIZE) != HEADER_SIZE)
    {
        Log("TextureSideFile: '%s' is shorter than its header (%u bytes)\n", path.GetCString(), file.GetSize());
        return false;
    }
    m_format = ReadUInt32LittleEndian(header + FORMAT_OFFSET);
    m_width = ReadUInt32LittleEndian(header + FORMAT_OFFSET + 4);
    m_height = ReadUInt32LittleEndian(header + FORMAT_OFFSET + 8);
    m_levelCount = ReadUInt32LittleEndian(header + FORMAT_OFFSET + 12);
    m_flags = ReadUInt32LittleEndian(header + FORMAT_OFFSET + 16);
    Log("Info: Width: %d   Height: %d   Format: %s (%d)   MipLevels: %d   Flags: %d", m_width, m_height,
        GetFormatName(static_cast<D3DFORMAT>(m_format)), m_format, m_levelCount, m_flags);
    return ReadLevelSizes(file, cube, path) && LevelZeroFillsTheTexture(cube, path);
}

bool TextureSideFile::ReadLevelSizes(File& file, bool cube, const String& path)
{
    const std::uint64_t tableBytes = (std::uint64_t{m_levelCount} + TABLE_ALIGNMENT - 1) / TABLE_ALIGNMENT * TABLE_ALIGNMENT * 4;
    // Measured against the bytes left before the table is allocated: a damaged level count would ask for
    // up to 16 GiB.
    if (tableBytes > BytesLeft(file))
    {
        Log("TextureSideFile: '%s' ends inside its table of %u level sizes\n", path.GetCString(), m_levelCount);
        return false;
    }
    std::vector<std::uint8_t> table;
    {
        MemoryHint hint(Memory::TempHeapId, Memory::DefaultHeapId);
        table.resize(tableBytes);
    }
    file.Read(table.data(), static_cast<std::uint32_t>(tableBytes));
    // The levels must lie within the file before a texture of the header's size is made for them.
    std::uint32_t left = BytesLeft(file);
    const std::uint32_t stored = cube ? (m_levelCount > 0 ? 1u : 0u) : m_levelCount;
    m_levelSizes.reserve(stored);
    for (std::uint32_t level = 0; level < stored; ++level)
    {
        const std::uint32_t levelSize = ReadUInt32LittleEndian(table.data() + 4 * level);
        if (levelSize > left)
        {
            Log("TextureSideFile: level %u of '%s' needs %u bytes, the file holds %u more\n", level, path.GetCString(),
                levelSize, left);
            m_levelSizes.clear();
            return false;
        }
        left -= levelSize;
        m_levelSizes.push_back(levelSize);
    }
    return true;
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
    const std::uint32_t levelSize = m_levelSizes.empty() ? 0 : m_levelSizes[0];
    if (levelSize < leastBytes)
    {
        Log("TextureSideFile: level 0 of '%s' holds %u bytes, its %llu pixels take at least %llu\n", path.GetCString(),
            levelSize, static_cast<unsigned long long>(pixels), static_cast<unsigned long long>(leastBytes));
        m_levelSizes.clear();
        return false;
    }
    return true;
}
