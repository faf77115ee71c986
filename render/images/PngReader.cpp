#include "render/images/PngReader.h"

#include "foundation/diagnostics/Log.h"
#include "render/images/ImageFileData.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

namespace
{
struct PngSource
{
    const std::uint8_t* data;
    std::uint32_t size;
    std::uint32_t position;
};

extern "C" {
static void ReadFromMemory(png_structp png, png_bytep buffer, png_size_t length)
{
    PngSource* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->size - source->position)
    {
        png_error(png, "Read Error");
    }
    std::memcpy(buffer, source->data + source->position, length);
    source->position += static_cast<std::uint32_t>(length);
}

// libpng's own handlers would write to standard error; errors go to the engine's log instead.
static void LogError(png_structp png, png_const_charp message)
{
    Log("PngReader::Read: %s\n", message);
    png_longjmp(png, 1);
}

static void IgnoreWarning(png_structp, png_const_charp) {}
}

// Bits per pixel of the image for a colour type of 8 bits per channel; 0 for other colour types.
std::int32_t ImageDepthFor(int colorType)
{
    switch (colorType)
    {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
        return 8;
    case PNG_COLOR_TYPE_RGB:
        return 24;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 32;
    default:
        return 0;
    }
}

void FillPalette(png_structp png, png_infop info, int colorType, Image& image)
{
    Color32* palette = image.GetPalette();
    if (colorType == PNG_COLOR_TYPE_GRAY)
    {
        for (std::int32_t i = 0; i < image.GetPaletteSize(); ++i)
        {
            const auto grey = static_cast<std::uint8_t>(i);
            palette[i] = Color32(grey, grey, grey, 255);
        }
        return;
    }
    png_colorp entries = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &entries, &count) != 0)
    {
        for (int i = 0; i < count && i < image.GetPaletteSize(); ++i)
        {
            palette[i] = Color32(entries[i].red, entries[i].green, entries[i].blue, 255);
        }
    }
}

// Rows of grey and alpha, (g, a) per pixel at the start of each row, become (g, g, g, a) in place.
void ExpandGreyAlpha(Image& image)
{
    for (std::int32_t y = 0; y < image.GetHeight(); ++y)
    {
        std::uint8_t* row = image.GetRow(y);
        for (std::int32_t x = image.GetWidth() - 1; x >= 0; --x)
        {
            const std::uint8_t grey = row[2 * x];
            const std::uint8_t alpha = row[2 * x + 1];
            row[4 * x] = grey;
            row[4 * x + 1] = grey;
            row[4 * x + 2] = grey;
            row[4 * x + 3] = alpha;
        }
    }
}

// Decodes into the image, rows straight into the image's rows. libpng leaves this function by a long
// jump on any error, so nothing here may need a destructor; false then.
bool Decode(png_structp png, png_infop info, Image& image)
{
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        return false;
    }
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    const int colorType = png_get_color_type(png, info);
    const std::int32_t depth = ImageDepthFor(colorType);
    if (bitDepth != 8 || depth == 0)
    {
        Log("PngReader::Read: images of colour type %d with %d bits per channel are not supported\n", colorType,
            bitDepth);
        return false;
    }
    if (!image.Create(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), depth))
    {
        Log("PngReader::Read: could not allocate a %ux%u image\n", width, height);
        return false;
    }
    FillPalette(png, info, colorType, image);

    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    for (int pass = 0; pass < passes; ++pass)
    {
        for (png_uint_32 y = 0; y < height; ++y)
        {
            png_read_row(png, image.GetRow(static_cast<std::int32_t>(y)), nullptr);
        }
    }
    png_read_end(png, nullptr);
    if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
    {
        ExpandGreyAlpha(image);
    }
    return true;
}
} // namespace

std::unique_ptr<Image> PngReader::Read(File& file)
{
    const ImageFileData contents(file);
    if (!contents.IsLoaded())
    {
        Log("PngReader::Read: could not load the file into memory\n");
        return nullptr;
    }
    std::unique_ptr<Image> image(new (std::nothrow) Image());
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, LogError, IgnoreWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (image == nullptr || info == nullptr)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        Log("PngReader::Read: could not set up the decoder\n");
        return nullptr;
    }
    PngSource source{contents.GetData(), contents.GetSize(), 0};
    png_set_read_fn(png, &source, ReadFromMemory);
    png_set_sig_bytes(png, 0);
    const bool decoded = Decode(png, info, *image);
    png_destroy_read_struct(&png, &info, nullptr);
    return decoded ? std::move(image) : nullptr;
}
