#include "render/images/PngReader.h"

#include "foundation/diagnostics/Log.h"
#include "render/images/ImageFileData.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

// Problems with data reach standard error, even with logging off: every refusal of this reader (a file
// that does not load, a header larger than an image may be, rows that do not fit, a libpng error such
// as "Read Error" for a file that ends early) goes out through LogDataProblem, the one channel for them,
// which writes each line once and logs it too. A heap that cannot give the pixels of an image within the
// bound is no fault of the file: that line goes to the log only.
namespace
{
constexpr std::size_t ERROR_TEXT_SIZE = 256;
constexpr int SIXTEEN_BITS = 16;

// The in-memory file libpng reads, and what the decoding left behind for the report.
struct PngDecoding
{
    const std::uint8_t* data;
    std::uint32_t size;
    std::uint32_t position;
    // libpng's last error message; empty when none came.
    char error[ERROR_TEXT_SIZE];
};

extern "C" {
static void ReadFromMemory(png_structp png, png_bytep buffer, png_size_t length)
{
    PngDecoding* decoding = static_cast<PngDecoding*>(png_get_io_ptr(png));
    if (length > decoding->size - decoding->position)
    {
        png_error(png, "Read Error");
    }
    std::memcpy(buffer, decoding->data + decoding->position, length);
    decoding->position += static_cast<std::uint32_t>(length);
}

// libpng's own handler would print its message on standard error itself, a second line beside ours and
// outside the one channel for problems with data; so the handler keeps it, and PngReader::Read reports
// it once through that channel after the structures are gone (libpng may format it on its stack). Its
// warnings (a damaged ancillary chunk it steps over, the picture still decoded) keep libpng's own
// handler, which prints them on standard error.
static void KeepError(png_structp png, png_const_charp message)
{
    PngDecoding* decoding = static_cast<PngDecoding*>(png_get_error_ptr(png));
    std::snprintf(decoding->error, sizeof decoding->error, "%s", message);
    png_longjmp(png, 1);
}
}

// Bits per pixel of the image for a colour type.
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

// Asks libpng for rows in the image's layout: one byte per channel and per palette index, grey spread to
// red, green and blue when the image has alpha. A transparency chunk is not applied: grey and RGB stay
// without alpha and palette colours stay opaque. Returns the image's bits per pixel.
//
// Files of 8 bits per channel need none of these and decode as without transformations. Files of 1, 2,
// 4 or 16 bits do: untransformed, their rows are not in the image's layout (a 16-bit RGB row is twice
// the image's pitch), and copying them would give a wrong picture or run past the image's rows. The
// transformations png_read_png offers cannot expand grey samples without also expanding palettes and
// transparency, so the rows are read one by one after png_read_info.
std::int32_t RequestImageLayout(png_structp png, png_infop info)
{
    const int colorType = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) == SIXTEEN_BITS)
    {
        png_set_scale_16(png);
    }
    if (colorType == PNG_COLOR_TYPE_PALETTE)
    {
        png_set_packing(png);
    }
    else if (colorType == PNG_COLOR_TYPE_GRAY)
    {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
    {
        png_set_gray_to_rgb(png);
    }
    return ImageDepthFor(colorType);
}

void FillPalette(png_structp png, png_infop info, Image& image)
{
    Color32* palette = image.GetPalette();
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_GRAY)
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
    if (png_get_PLTE(png, info, &entries, &count) == 0)
    {
        return;
    }
    for (int i = 0; i < count && i < image.GetPaletteSize(); ++i)
    {
        palette[i] = Color32(entries[i].red, entries[i].green, entries[i].blue, 255);
    }
}

// Decodes into the image, rows straight into the image's rows, and reads the rest of the file to its end
// chunk. libpng leaves this function by a long jump on any error, so nothing here may need a destructor.
// True when the whole file decoded without error.
bool Decode(png_structp png, png_infop info, Image& image)
{
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        return false;
    }
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const std::int32_t depth = RequestImageLayout(png, info);
    if (!Image::IsWithinStorageLimit(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), depth))
    {
        LogDataProblem("PngReader::Read: a %ux%u image is too large\n", width, height);
        return false;
    }
    if (!image.Create(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), depth))
    {
        Log("PngReader::Read: could not allocate a %ux%u image\n", width, height);
        return false;
    }
    if (image.GetPalette() != nullptr)
    {
        FillPalette(png, info, image);
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(image.GetPitch()))
    {
        LogDataProblem("PngReader::Read: rows of colour type %d with %d bits per channel do not fit a %d-bit image\n",
            png_get_color_type(png, info), png_get_bit_depth(png, info), depth);
        return false;
    }
    for (int pass = 0; pass < passes; ++pass)
    {
        for (png_uint_32 y = 0; y < height; ++y)
        {
            png_read_row(png, image.GetRow(static_cast<std::int32_t>(y)), nullptr);
        }
    }
    png_read_end(png, nullptr);
    return true;
}
} // namespace

std::unique_ptr<Image> PngReader::Read(File& file)
{
    const ImageFileData contents(file);
    if (!contents.IsLoaded())
    {
        LogDataProblem("PngReader::Read: could not load the file into memory\n");
        return nullptr;
    }
    PngDecoding decoding{contents.GetData(), contents.GetSize(), 0, {}};
    std::unique_ptr<Image> image(new (std::nothrow) Image());
    // The version of the libpng the program is built with: libpng refuses to start for a version text of
    // another release than its own, and the system's libpng is not 1.4.2.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoding, KeepError, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (image == nullptr || info == nullptr)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        Log("PngReader::Read: could not set up the decoder\n");
        return nullptr;
    }
    png_set_read_fn(png, &decoding, ReadFromMemory);
    png_set_sig_bytes(png, 0);
    const bool decoded = Decode(png, info, *image);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoded && decoding.error[0] != '\0')
    {
        LogDataProblem("PngReader::Read: %s\n", decoding.error);
    }
    return decoded ? std::move(image) : nullptr;
}
