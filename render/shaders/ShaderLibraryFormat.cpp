/*
 * Converts the library header between its struct and its 40 bytes, one little-endian word at a
 * time; the reading and the writing list name the ten fields in the same file order and must
 * change together.
 */
#include "render/shaders/ShaderLibraryFormat.h"

#include "platform/common/ByteOrder.h"

void ShaderLibraryFormat::AppendWord(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    // Lowest byte first whatever the machine's own order: 0x0DF0AD0B is appended as 0B AD F0 0D.
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

ShaderLibraryFormat::Header ShaderLibraryFormat::ReadHeader(const std::uint8_t* bytes)
{
    Header header;
    // Position in this table sets the file offset: entry 9, the permutation table offset, is read
    // from bytes 36 to 39.
    std::uint32_t* fields[] = {&header.magic,   &header.version,       &header.platform,         &header.reserved0,
                               &header.reserved4, &header.profile,     &header.target,           &header.variableCount,
                               &header.permutationCount, &header.permutationTableOffset};
    for (std::uint32_t index = 0; index < 10; ++index)
        *fields[index] = ReadUInt32LittleEndian(bytes + 4 * index);
    return header;
}

void ShaderLibraryFormat::AppendHeader(std::vector<std::uint8_t>& bytes, const Header& header)
{
    for (const std::uint32_t field : {header.magic, header.version, header.platform, header.reserved0, header.reserved4,
                                      header.profile, header.target, header.variableCount, header.permutationCount,
                                      header.permutationTableOffset})
        AppendWord(bytes, field);
}
