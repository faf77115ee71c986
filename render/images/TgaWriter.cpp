/*
 * Checks that the image fits the format, then writes header, colour map (8-bit images only) and
 * pixel rows to the file in that order. TgaWriter::Write picks the steps by bit depth and joins
 * them with &&, so the first short write ends the sequence and gives false; what went into the
 * file before it is not taken back here. The helpers share no state beyond the file's write
 * position, so their order is the layout of the file.
 */
#include "render/images/TgaWriter.h"

#include "data/files/File.h"
#include "render/images/Image.h"
#include "render/images/TgaFormat.h"

#include <array>
#include <utility>
#include <vector>

namespace
{
// Stores the low byte first, as TGA numbers are kept, whatever the machine's byte order: 640
// (0x0280) becomes 0x80, 0x02. Only the low 16 bits survive, so Write rejects larger sizes
// beforehand.
void PutUInt16(std::uint8_t* bytes, std::int32_t value)
{
    bytes[0] = static_cast<std::uint8_t>(value);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

bool WriteHeader(File& file, const Image& image, bool colorMapped)
{
    // Zeroed first, so the fields not set below (identifier length, first map entry, image origin)
    // stay 0, and so does the whole map description of a true-colour file.
    std::array<std::uint8_t, TgaFormat::HEADER_SIZE> header{};
    header[1] = colorMapped ? 1 : 0;
    header[2] = colorMapped ? TgaFormat::TYPE_COLOR_MAPPED : TgaFormat::TYPE_TRUE_COLOR;
    if (colorMapped)
    {
        PutUInt16(&header[5], TgaFormat::MAXIMUM_MAP_ENTRIES);
        header[7] = 24;
    }
    PutUInt16(&header[12], image.GetWidth());
    PutUInt16(&header[14], image.GetHeight());
    header[16] = static_cast<std::uint8_t>(image.GetBitsPerPixel());
    // Must agree with WriteRows, which starts at row 0, the top row; with another origin here the
    // picture would be shown flipped.
    header[17] = TgaFormat::DESCRIPTOR_TOP_LEFT;
    return file.Write(header.data(), TgaFormat::HEADER_SIZE) == TgaFormat::HEADER_SIZE;
}

bool WriteColorMap(File& file, const Image& image)
{
    // The header promises a full map, so all 256 x 3 = 768 bytes are written; entries past the
    // image's palette stay black. The pixel rows would be read from the wrong offset if the map
    // were shorter.
    std::array<std::uint8_t, TgaFormat::MAXIMUM_MAP_ENTRIES * 3> map{};
    for (std::int32_t i = 0; i < image.GetPaletteSize(); ++i)
    {
        const Color32 color = image.GetPalette()[i];
        map[3 * i] = color.GetBlue();
        map[3 * i + 1] = color.GetGreen();
        map[3 * i + 2] = color.GetRed();
    }
    return file.Write(map.data(), map.size()) == map.size();
}

// Each row as it is stored, or with its first and third byte of every pixel exchanged (red, green,
// blue become blue, green, red).
bool WriteRows(File& file, const Image& image, std::uint32_t swappedPixelBytes)
{
    const auto pitch = static_cast<std::uint32_t>(image.GetPitch());
    std::vector<std::uint8_t> row(pitch);
    for (std::int32_t y = 0; y < image.GetHeight(); ++y)
    {
        const std::uint8_t* source = image.GetRow(y);
        row.assign(source, source + pitch);
        // A step of 0 skips the loop, which leaves palette indices alone. Otherwise the bound
        // keeps row[x + 2] inside the row: with 3 bytes per pixel and a pitch of 6, x takes 0 and
        // 3. In 32-bit pixels the second and fourth byte stay in place.
        for (std::uint32_t x = 0; swappedPixelBytes > 0 && x + swappedPixelBytes <= pitch; x += swappedPixelBytes)
        {
            std::swap(row[x], row[x + 2]);
        }
        if (file.Write(row.data(), pitch) != pitch)
        {
            return false;
        }
    }
    return true;
}
} // namespace

bool TgaWriter::Write(const Image& image, File& file)
{
    // The header keeps width and height in 16 bits: a larger image would be written under a wrong size.
    // An image without pixel storage (freed) has no rows to read.
    const bool hasPixels = image.GetPixels() != nullptr || image.GetWidth() == 0 || image.GetHeight() == 0;
    if (!hasPixels || image.GetWidth() > 0xFFFF || image.GetHeight() > 0xFFFF)
    {
        return false;
    }
    switch (image.GetBitsPerPixel())
    {
    case 8:
        return WriteHeader(file, image, true) && WriteColorMap(file, image) && WriteRows(file, image, 0);
    case 24:
        return WriteHeader(file, image, false) && WriteRows(file, image, 3);
    case 32:
        return WriteHeader(file, image, false) && WriteRows(file, image, 4);
    default:
        return false;
    }
}
