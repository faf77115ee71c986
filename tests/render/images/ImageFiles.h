#pragma once

#include "data/files/File.h"
#include "render/images/Image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Image files built byte by byte for the reader tests, and helpers to decode them from memory.

struct TgaHeaderFields
{
    std::uint8_t imageType = 2;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint8_t depth = 24;
    std::uint8_t descriptor = 0x20;
    std::uint8_t colorMapType = 0;
    std::uint16_t mapLength = 0;
    std::uint8_t mapEntryBits = 0;
    std::string id;
};

// The 18-byte header and the ID field.
inline std::string TgaHeaderBytes(const TgaHeaderFields& fields)
{
    std::string bytes(18, '\0');
    bytes[0] = static_cast<char>(fields.id.size());
    bytes[1] = static_cast<char>(fields.colorMapType);
    bytes[2] = static_cast<char>(fields.imageType);
    bytes[5] = static_cast<char>(fields.mapLength & 0xFF);
    bytes[6] = static_cast<char>(fields.mapLength >> 8);
    bytes[7] = static_cast<char>(fields.mapEntryBits);
    bytes[12] = static_cast<char>(fields.width & 0xFF);
    bytes[13] = static_cast<char>(fields.width >> 8);
    bytes[14] = static_cast<char>(fields.height & 0xFF);
    bytes[15] = static_cast<char>(fields.height >> 8);
    bytes[16] = static_cast<char>(fields.depth);
    bytes[17] = static_cast<char>(fields.descriptor);
    return bytes + fields.id;
}

inline std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values)
    {
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

// Decodes the bytes with the reader through a memory file.
template <typename Reader>
std::unique_ptr<Image> ReadFromMemory(const std::string& bytes)
{
    std::vector<char> copy(bytes.begin(), bytes.end());
    File file;
    file.OpenMemory(copy.data(), static_cast<std::uint32_t>(copy.size()), false);
    Reader reader;
    return reader.Read(file);
}

// Every pixel's colour as 0xRRGGBBAA, rows top first.
inline std::vector<std::uint32_t> Colors(const Image& image)
{
    std::vector<std::uint32_t> colors;
    for (std::int32_t y = 0; y < image.GetHeight(); ++y)
    {
        for (std::int32_t x = 0; x < image.GetWidth(); ++x)
        {
            colors.push_back(image.GetColor(x, y).GetPacked());
        }
    }
    return colors;
}
