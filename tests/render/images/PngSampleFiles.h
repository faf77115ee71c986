#pragma once

// Small PNG files written through libpng's writer: every colour type, bit depth and transparency form
// that the PNG reader expands, interlaced files and files that end badly after their pixel data. The
// PNG reader's tests compare its images with libpng's own decoding of them; its fuzz target starts
// from them.
//
//   for (const PngSample& sample : PngSamples()) Check(EncodePng(sample.picture), sample.bitsPerPixel);

#include <png.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What follows the pixel data in the file.
enum class PngEnding
{
    Complete,
    EndChunkMissing,
    EndChunkDamaged
};

struct PngPicture
{
    std::uint32_t width;
    std::uint32_t height;
    int bitDepth;
    int colorType;
    // Row by row, the channels of a pixel together; each sample fits the bit depth.
    std::vector<std::uint16_t> samples;
    std::vector<png_color> palette{};
    // The transparency chunk: alphas of the first palette entries, or the colour key of grey and RGB.
    std::vector<png_byte> paletteAlpha{};
    std::optional<png_color_16> colorKey{};
    bool interlaced = false;
    PngEnding ending = PngEnding::Complete;
};

struct PngSample
{
    std::string name;
    PngPicture picture;
    // Of the image the PNG reader makes from it.
    std::int32_t bitsPerPixel;
};

inline int PngChannels(int colorType)
{
    const int colors = (colorType & PNG_COLOR_MASK_COLOR) != 0 && colorType != PNG_COLOR_TYPE_PALETTE ? 3 : 1;
    return colors + ((colorType & PNG_COLOR_MASK_ALPHA) != 0 ? 1 : 0);
}

// One row as the file stores it: samples of fewer than 8 bits packed high bits first, 16-bit samples
// big-endian.
inline std::string PackPngRow(const PngPicture& picture, std::uint32_t y)
{
    const std::size_t count = std::size_t{picture.width} * PngChannels(picture.colorType);
    std::string row((count * picture.bitDepth + 7) / 8, '\0');
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::uint16_t sample = picture.samples[y * count + i];
        if (picture.bitDepth == 16)
        {
            row[2 * i] = static_cast<char>(sample >> 8);
            row[2 * i + 1] = static_cast<char>(sample & 0xFF);
            continue;
        }
        const std::size_t bit = i * picture.bitDepth;
        const int shift = 8 - picture.bitDepth - static_cast<int>(bit % 8);
        row[bit / 8] = static_cast<char>(row[bit / 8] | (sample << shift));
    }
    return row;
}

extern "C" inline void AppendPngBytes(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

extern "C" inline void FlushNothing(png_structp) {}

// Encodes the picture with libpng, then cuts or damages the end chunk as the picture asks.
inline std::string EncodePng(const PngPicture& picture)
{
    constexpr std::size_t END_CHUNK_SIZE = 12;
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, AppendPngBytes, FlushNothing);
    png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colorType,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!picture.palette.empty())
    {
        png_set_PLTE(png, info, picture.palette.data(), static_cast<int>(picture.palette.size()));
    }
    if (!picture.paletteAlpha.empty() || picture.colorKey.has_value())
    {
        png_set_tRNS(png, info, picture.paletteAlpha.data(), static_cast<int>(picture.paletteAlpha.size()),
                     picture.colorKey.has_value() ? &*picture.colorKey : nullptr);
    }
    std::vector<std::string> rows;
    std::vector<png_bytep> rowPointers;
    for (std::uint32_t y = 0; y < picture.height; ++y)
    {
        rows.push_back(PackPngRow(picture, y));
    }
    for (std::string& row : rows)
    {
        rowPointers.push_back(reinterpret_cast<png_bytep>(row.data()));
    }
    png_set_rows(png, info, rowPointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    if (picture.ending == PngEnding::EndChunkMissing)
    {
        bytes.resize(bytes.size() - END_CHUNK_SIZE);
    }
    else if (picture.ending == PngEnding::EndChunkDamaged)
    {
        bytes.back() = static_cast<char>(bytes.back() ^ 0x5A);
    }
    return bytes;
}

// A picture whose samples spread over the first `levels` values, varying by pixel and channel; a
// palette picture gets `levels` distinct palette entries.
inline PngPicture SpreadPngPicture(std::uint32_t width, std::uint32_t height, int bitDepth, int colorType,
                                   std::uint32_t levels)
{
    PngPicture picture{width, height, bitDepth, colorType, {}};
    const std::uint32_t channels = static_cast<std::uint32_t>(PngChannels(colorType));
    for (std::uint32_t y = 0; y < height; ++y)
    {
        for (std::uint32_t x = 0; x < width * channels; ++x)
        {
            const std::uint32_t mixed = (x * 2654435761u) ^ (y * 2246822519u);
            picture.samples.push_back(static_cast<std::uint16_t>((mixed >> 7) % levels));
        }
    }
    if (colorType == PNG_COLOR_TYPE_PALETTE)
    {
        for (std::uint32_t i = 0; i < levels; ++i)
        {
            picture.palette.push_back({static_cast<png_byte>(i * 37), static_cast<png_byte>(i * 91 + 5),
                                       static_cast<png_byte>(255 - i * 13)});
        }
    }
    return picture;
}

// Makes the colour of pixel (x, y) of a grey or RGB picture its transparent colour key.
inline PngPicture WithColorKeyOf(PngPicture picture, std::uint32_t x, std::uint32_t y)
{
    const std::uint32_t channels = static_cast<std::uint32_t>(PngChannels(picture.colorType));
    const std::uint16_t* pixel = &picture.samples[(y * picture.width + x) * channels];
    png_color_16 key{};
    if (channels == 1)
    {
        key.gray = pixel[0];
    }
    else
    {
        key.red = pixel[0];
        key.green = pixel[1];
        key.blue = pixel[2];
    }
    picture.colorKey = key;
    return picture;
}

inline PngPicture WithPaletteAlpha(PngPicture picture, std::vector<png_byte> alphas)
{
    picture.paletteAlpha = std::move(alphas);
    return picture;
}

inline PngPicture Interlaced(PngPicture picture)
{
    picture.interlaced = true;
    return picture;
}

inline PngPicture EndingWith(PngPicture picture, PngEnding ending)
{
    picture.ending = ending;
    return picture;
}

inline std::vector<PngSample> PngSamples()
{
    // Two 16-bit greys that scale to the same 8-bit grey, only one of them the colour key (which the
    // reader does not apply).
    const PngPicture nearGreys = WithColorKeyOf({3, 1, 16, PNG_COLOR_TYPE_GRAY, {0x1234, 0x1200, 0x1234}}, 0, 0);
    return {
        {"palette8-alpha",
         WithPaletteAlpha(SpreadPngPicture(6, 4, 8, PNG_COLOR_TYPE_PALETTE, 6), {0x7F, 0x00, 0xFF, 0x10}), 8},
        {"grey8-key", WithColorKeyOf(SpreadPngPicture(6, 4, 8, PNG_COLOR_TYPE_GRAY, 5), 1, 0), 8},
        {"rgb8-key", WithColorKeyOf(SpreadPngPicture(6, 4, 8, PNG_COLOR_TYPE_RGB, 3), 1, 0), 24},
        {"palette1", SpreadPngPicture(11, 3, 1, PNG_COLOR_TYPE_PALETTE, 2), 8},
        {"palette2-alpha", WithPaletteAlpha(SpreadPngPicture(7, 3, 2, PNG_COLOR_TYPE_PALETTE, 4), {0x00, 0x80}), 8},
        {"palette4", SpreadPngPicture(5, 3, 4, PNG_COLOR_TYPE_PALETTE, 16), 8},
        {"grey1", SpreadPngPicture(13, 2, 1, PNG_COLOR_TYPE_GRAY, 2), 8},
        {"grey2", SpreadPngPicture(7, 2, 2, PNG_COLOR_TYPE_GRAY, 4), 8},
        {"grey4", SpreadPngPicture(5, 3, 4, PNG_COLOR_TYPE_GRAY, 16), 8},
        {"grey2-key", WithColorKeyOf(SpreadPngPicture(7, 2, 2, PNG_COLOR_TYPE_GRAY, 4), 1, 0), 8},
        {"grey16", SpreadPngPicture(5, 3, 16, PNG_COLOR_TYPE_GRAY, 65536), 8},
        {"grey16-key", nearGreys, 8},
        {"grey-alpha16", SpreadPngPicture(5, 3, 16, PNG_COLOR_TYPE_GRAY_ALPHA, 65536), 32},
        {"rgb16", SpreadPngPicture(5, 3, 16, PNG_COLOR_TYPE_RGB, 65536), 24},
        {"rgb16-key", WithColorKeyOf(SpreadPngPicture(5, 3, 16, PNG_COLOR_TYPE_RGB, 65536), 2, 1), 24},
        {"rgba16", SpreadPngPicture(5, 3, 16, PNG_COLOR_TYPE_RGB_ALPHA, 65536), 32},
        {"interlaced-palette2", Interlaced(SpreadPngPicture(9, 9, 2, PNG_COLOR_TYPE_PALETTE, 4)), 8},
        {"interlaced-rgba16", Interlaced(SpreadPngPicture(9, 9, 16, PNG_COLOR_TYPE_RGB_ALPHA, 65536)), 32},
        {"rgb8-end-missing",
         EndingWith(SpreadPngPicture(6, 4, 8, PNG_COLOR_TYPE_RGB, 256), PngEnding::EndChunkMissing), 24},
        {"palette8-end-damaged",
         EndingWith(SpreadPngPicture(6, 4, 8, PNG_COLOR_TYPE_PALETTE, 6), PngEnding::EndChunkDamaged), 8},
    };
}
