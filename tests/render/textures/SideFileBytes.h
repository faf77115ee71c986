#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Texture side files built byte by byte: the 64-byte header, the padded size table and the given
// level data.
struct SideFileFields
{
    std::uint32_t format = 21;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t levelCount = 0;
    std::uint32_t flags = 1;
    std::vector<std::uint32_t> levelSizes; // the table's first entries; the rest up to the padded size are 0
};

inline void AppendUInt32(std::string& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        bytes.push_back(static_cast<char>(value >> (8 * i)));
    }
}

inline std::string SideFileBytes(const SideFileFields& fields, const std::string& levelData)
{
    std::string bytes(20, '\x55');
    AppendUInt32(bytes, fields.format);
    AppendUInt32(bytes, fields.width);
    AppendUInt32(bytes, fields.height);
    AppendUInt32(bytes, fields.levelCount);
    AppendUInt32(bytes, fields.flags);
    bytes += std::string(24, '\x55');
    const std::size_t entries = (std::size_t{fields.levelCount} + 7) / 8 * 8;
    for (std::size_t i = 0; i < entries; ++i)
    {
        AppendUInt32(bytes, i < fields.levelSizes.size() ? fields.levelSizes[i] : 0);
    }
    return bytes + levelData;
}
