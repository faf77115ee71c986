/*
 * Encodes a window's pixels as a PNG file with zlib. SaveWindowAsPng gathers the rows, compresses
 * them as one block, builds the file in memory as signature, header, data and end chunk, and then
 * writes it out in one go. PutChunk frames each chunk, and PutU32 writes the numbers and pixels.
 */
#include "tests/foundation/diagnostics/WindowPng.h"

#include <cstdint>
#include <fstream>
#include <vector>
#include <zlib.h>

namespace
{
// Writes the highest byte first, as PNG requires: 640 (0x00000280) becomes 00 00 02 80.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data)
{
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so these two are joined first.
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutU32(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}
} // namespace

bool SaveWindowAsPng(const Window& window, const std::string& path)
{
    const auto width = static_cast<std::uint32_t>(window.GetWidth());
    const auto height = static_cast<std::uint32_t>(window.GetHeight());
    std::vector<std::uint8_t> rows;
    for (std::uint32_t y = 0; y < height; ++y)
    {
        rows.push_back(0); // no filter
        for (std::uint32_t x = 0; x < width; ++x)
            PutU32(rows, window.GetPixel(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)));
    }
    // compressBound gives the largest size needed; compress then replaces packedSize with the size
    // used, and the buffer is cut to it.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size())) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, width);
    PutU32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter, no interlace
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", {});
    std::ofstream stream(path, std::ios::binary);
    stream.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(stream);
}
