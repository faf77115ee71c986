#include "render/images/TgaReader.h"

#include "foundation/diagnostics/Log.h"
#include "render/images/BoundedByteCursor.h"
#include "render/images/ImageFileData.h"
#include "render/images/TgaFormat.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <utility>

// Two rules hold for every line of this reader. Problems with data reach standard error, even with
// logging off: each refusal below goes out through LogDataProblem, so a player learns why a picture is
// missing (a heap that cannot give the pixels of an image within the bound is no fault of the file:
// that line goes to the log only). And readers of outside bytes never read or write out of bounds on
// damaged input: every take from the file's bytes is checked against their end, so a short or damaged
// file (header, ID, colour map, pixels, run-length packets) is refused with a clear message instead of
// decoding into undefined pixels.
namespace
{
struct TgaHeader
{
    std::uint8_t idLength;
    std::uint8_t colorMapType;
    std::uint8_t imageType;
    std::uint16_t mapLength;
    std::uint8_t mapEntryBits;
    std::uint16_t width;
    std::uint16_t height;
    std::uint8_t pixelDepth;
    std::uint8_t descriptor;
};

TgaHeader ParseHeader(const std::uint8_t* bytes)
{
    TgaHeader header;
    header.idLength = bytes[0];
    header.colorMapType = bytes[1];
    header.imageType = bytes[2];
    header.mapLength = ReadUInt16LittleEndian(bytes + 5);
    header.mapEntryBits = bytes[7];
    header.width = ReadUInt16LittleEndian(bytes + 12);
    header.height = ReadUInt16LittleEndian(bytes + 14);
    header.pixelDepth = bytes[16];
    header.descriptor = bytes[17];
    return header;
}

bool IsColorMapped(const TgaHeader& header)
{
    return header.imageType == TgaFormat::TYPE_COLOR_MAPPED || header.imageType == TgaFormat::TYPE_COLOR_MAPPED_RLE;
}

bool IsRunLength(const TgaHeader& header)
{
    return header.imageType == TgaFormat::TYPE_COLOR_MAPPED_RLE || header.imageType == TgaFormat::TYPE_TRUE_COLOR_RLE;
}

bool IsSupported(const TgaHeader& header)
{
    if (IsColorMapped(header))
    {
        return header.pixelDepth == 8;
    }
    if (header.imageType == TgaFormat::TYPE_TRUE_COLOR || header.imageType == TgaFormat::TYPE_TRUE_COLOR_RLE)
    {
        return header.pixelDepth == 16 || header.pixelDepth == 24 || header.pixelDepth == 32;
    }
    return false;
}

// Reads the colour map of a colour-mapped image into the palette (entries past the map stay opaque
// black). A true-colour file may carry a colour map too (colour-map type 1): its bytes lie between the ID
// field and the pixels, so they are skipped; reading the pixels from where the map starts would shift
// every pixel of such a file by the map's size.
bool ReadColorMap(const TgaHeader& header, BoundedByteCursor& input,
                  std::array<Color32, TgaFormat::MAXIMUM_MAP_ENTRIES>& palette)
{
    if (!IsColorMapped(header))
    {
        const std::uint64_t mapBytes =
            header.colorMapType != 0 ? std::uint64_t{header.mapLength} * ((header.mapEntryBits + 7u) / 8u) : 0;
        if (!input.Skip(mapBytes))
        {
            LogDataProblem("TgaReader::Read: the file ends inside its colour map\n");
            return false;
        }
        return true;
    }
    if (header.mapLength > TgaFormat::MAXIMUM_MAP_ENTRIES)
    {
        LogDataProblem("TgaReader::Read: colour map of %d entries, at most %d are allowed\n", header.mapLength,
            TgaFormat::MAXIMUM_MAP_ENTRIES);
        return false;
    }
    if (header.mapLength > 0 && header.mapEntryBits != 24 && header.mapEntryBits != 32)
    {
        LogDataProblem("TgaReader::Read: colour-map entries of %d bits are not supported\n", header.mapEntryBits);
        return false;
    }
    const std::uint32_t entryBytes = header.mapEntryBits / 8u;
    const std::uint8_t* map = input.Take(std::uint64_t{header.mapLength} * entryBytes);
    if (map == nullptr)
    {
        LogDataProblem("TgaReader::Read: the file ends inside its colour map\n");
        return false;
    }
    for (std::uint32_t i = 0; i < header.mapLength; ++i)
    {
        const std::uint8_t* entry = map + i * entryBytes;
        palette[i] = Color32(entry[2], entry[1], entry[0], entryBytes == 4 ? entry[3] : 255);
    }
    return true;
}

bool ReadRunLengthPixels(BoundedByteCursor& input, std::uint8_t* pixels, std::uint64_t pixelCount, std::uint32_t pixelBytes)
{
    std::uint64_t done = 0;
    while (done < pixelCount)
    {
        std::uint8_t packet = 0;
        if (!input.TakeUInt8(packet))
        {
            LogDataProblem("TgaReader::Read: the file ends inside its pixel data\n");
            return false;
        }
        const std::uint32_t count = (packet & ~TgaFormat::PACKET_RUN & 0xFFu) + 1u;
        if (count > pixelCount - done)
        {
            LogDataProblem("TgaReader::Read: a run-length packet runs past the end of the image\n");
            return false;
        }
        std::uint8_t* target = pixels + done * pixelBytes;
        const bool run = (packet & TgaFormat::PACKET_RUN) != 0;
        const std::uint8_t* source = input.Take(std::uint64_t{run ? 1u : count} * pixelBytes);
        if (source == nullptr)
        {
            LogDataProblem("TgaReader::Read: the file ends inside its pixel data\n");
            return false;
        }
        if (run)
        {
            for (std::uint32_t i = 0; i < count; ++i)
            {
                std::memcpy(target + i * pixelBytes, source, pixelBytes);
            }
        }
        else
        {
            std::memcpy(target, source, std::size_t{count} * pixelBytes);
        }
        done += count;
    }
    return true;
}

// From the file's order into the image's: blue, green, red (, alpha) become red, green, blue (, alpha);
// a 16-bit ARRRRRGGGGGBBBBB word becomes RRRRRGGG GGBBBBB1.
void ConvertPixels(std::uint8_t* pixels, std::uint64_t pixelCount, std::uint32_t pixelBytes)
{
    if (pixelBytes == 2)
    {
        for (std::uint64_t i = 0; i < pixelCount; ++i)
        {
            std::uint8_t* pixel = pixels + 2 * i;
            const std::uint32_t value = ((ReadUInt16LittleEndian(pixel) & 0x7FFFu) << 1) | 1u;
            pixel[0] = static_cast<std::uint8_t>(value >> 8);
            pixel[1] = static_cast<std::uint8_t>(value);
        }
    }
    else if (pixelBytes >= 3)
    {
        for (std::uint64_t i = 0; i < pixelCount; ++i)
        {
            std::uint8_t* pixel = pixels + i * pixelBytes;
            std::swap(pixel[0], pixel[2]);
        }
    }
}

std::unique_ptr<Image> Decode(const std::uint8_t* data, std::uint32_t size)
{
    BoundedByteCursor input(data, size);
    const std::uint8_t* headerBytes = input.Take(TgaFormat::HEADER_SIZE);
    if (headerBytes == nullptr)
    {
        LogDataProblem("TgaReader::Read: the file of %u bytes is shorter than a TGA header\n", size);
        return nullptr;
    }
    const TgaHeader header = ParseHeader(headerBytes);
    if (!IsSupported(header))
    {
        LogDataProblem("TgaReader::Read: images of type %d with %d bits per pixel are not supported\n", header.imageType,
            header.pixelDepth);
        return nullptr;
    }
    if (!input.Skip(header.idLength))
    {
        LogDataProblem("TgaReader::Read: the file ends inside its image ID\n");
        return nullptr;
    }

    std::array<Color32, TgaFormat::MAXIMUM_MAP_ENTRIES> palette{};
    if (!ReadColorMap(header, input, palette))
    {
        return nullptr;
    }

    // Checked before anything is allocated: raw data must be in the file whole, and a run-length packet
    // of at least two bytes gives at most 128 pixels.
    const std::uint32_t pixelBytes = header.pixelDepth / 8u;
    const std::uint64_t pixelCount = std::uint64_t{header.width} * header.height;
    const std::uint64_t leastBytes =
        IsRunLength(header) ? (pixelCount + TgaFormat::MAXIMUM_PACKET_PIXELS - 1) / TgaFormat::MAXIMUM_PACKET_PIXELS * 2
                            : pixelCount * pixelBytes;
    if (leastBytes > input.GetRemaining())
    {
        LogDataProblem("TgaReader::Read: the file is too short for a %dx%d image\n", header.width, header.height);
        return nullptr;
    }

    if (!Image::IsWithinStorageLimit(header.width, header.height, header.pixelDepth))
    {
        LogDataProblem("TgaReader::Read: a %dx%d image is too large\n", header.width, header.height);
        return nullptr;
    }
    std::unique_ptr<Image> image(new (std::nothrow) Image());
    if (image == nullptr || !image->Create(header.width, header.height, header.pixelDepth))
    {
        Log("TgaReader::Read: could not allocate a %dx%d image\n", header.width, header.height);
        return nullptr;
    }
    if (IsColorMapped(header))
    {
        std::copy(palette.begin(), palette.end(), image->GetPalette());
    }
    // Rows of whole-byte depths lie back to back: the pixels are one run.
    std::uint8_t* pixels = image->GetPixels();
    if (IsRunLength(header))
    {
        if (!ReadRunLengthPixels(input, pixels, pixelCount, pixelBytes))
        {
            return nullptr;
        }
    }
    else if (pixelCount > 0)
    {
        std::memcpy(pixels, input.Take(pixelCount * pixelBytes), pixelCount * pixelBytes);
    }
    ConvertPixels(pixels, pixelCount, pixelBytes);
    if ((header.descriptor & TgaFormat::DESCRIPTOR_TOP_LEFT) == 0)
    {
        image->FlipVertical();
    }
    return image;
}
} // namespace

std::unique_ptr<Image> TgaReader::Read(File& file)
{
    const ImageFileData contents(file);
    if (!contents.IsLoaded())
    {
        LogDataProblem("TgaReader::Read: could not load the file into memory\n");
        return nullptr;
    }
    return Decode(contents.GetData(), contents.GetSize());
}
