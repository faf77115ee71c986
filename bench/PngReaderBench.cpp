/*
 * Measures how long one generated PNG, held in memory, takes to decode through the engine's reader
 * and through libpng's simplified API. EncodePicture builds the picture and compresses it with
 * libpng into a string. Each benchmark calls it once before its timed loop, so the encoding stays
 * out of the measurement. Both report throughput in decoded RGBA bytes, which makes their rates
 * comparable at the same edge.
 */
#include "data/files/File.h"
#include "render/images/PngReader.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
extern "C" void AppendToString(png_structp png, png_bytep data, png_size_t length)
{
    // libpng hands over the output in pieces, so each one is appended to the string registered in
    // png_set_write_fn.
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// With a null flush function libpng would fall back to its default, which treats the io pointer as
// a FILE.
extern "C" void FlushNothing(png_structp) {}

// A square RGBA picture of the given edge: smooth gradients with some noise, so that it compresses
// like a photograph rather than like a flat colour.
std::string EncodePicture(std::uint32_t edge)
{
    std::vector<std::uint8_t> pixels(std::size_t{edge} * edge * 4);
    std::uint32_t noise = 12345;
    for (std::uint32_t y = 0; y < edge; ++y)
    {
        for (std::uint32_t x = 0; x < edge; ++x)
        {
            // The fixed seed gives the same picture on each call; bits 16 to 18 are used because
            // the low bits of such a generator repeat quickly.
            noise = noise * 214013u + 2531011u;
            std::uint8_t* pixel = &pixels[(std::size_t{y} * edge + x) * 4];
            pixel[0] = static_cast<std::uint8_t>(x * 255 / edge + ((noise >> 16) & 7));
            pixel[1] = static_cast<std::uint8_t>(y * 255 / edge);
            pixel[2] = static_cast<std::uint8_t>((x + y) * 127 / edge);
            pixel[3] = 255;
        }
    }
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, AppendToString, FlushNothing);
    png_set_IHDR(png, info, edge, edge, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_bytep> rows(edge);
    for (std::uint32_t y = 0; y < edge; ++y)
    {
        // The rows point into pixels, so both vectors must live until png_write_png returns.
        rows[y] = &pixels[std::size_t{y} * edge * 4];
    }
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// The engine's reader over a memory file: load, decode, image in the engine's layout.
void BM_PngReader(benchmark::State& state)
{
    const auto edge = static_cast<std::uint32_t>(state.range(0));
    std::string bytes = EncodePicture(edge);
    PngReader reader;
    for (auto _ : state)
    {
        // A new File per iteration starts the read at the first byte again.
        File file;
        file.OpenMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), false);
        std::unique_ptr<Image> image = reader.Read(file);
        benchmark::DoNotOptimize(image.get());
        if (image == nullptr)
        {
            state.SkipWithError("the reader failed");
            break;
        }
    }
    // The cast comes first to multiply in 64 bits: at edge 2048 a picture is 16,777,216 bytes, and
    // 256 iterations already exceed 32 bits.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * edge * edge * 4);
}

// libpng's simplified API from the same bytes into one RGBA buffer.
void BM_LibpngSimplified(benchmark::State& state)
{
    const auto edge = static_cast<std::uint32_t>(state.range(0));
    const std::string bytes = EncodePicture(edge);
    for (auto _ : state)
    {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0)
        {
            state.SkipWithError("libpng could not read the header");
            break;
        }
        // Setting the format after the header is read requests conversion to RGBA; PNG_IMAGE_SIZE
        // depends on it, so the buffer is sized afterwards.
        image.format = PNG_FORMAT_RGBA;
        std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * edge * edge * 4);
}
} // namespace

BENCHMARK(BM_PngReader)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibpngSimplified)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);
