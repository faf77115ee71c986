/*
 * Puts pictures of the sample data into files below the data folder. TGA pictures are computed
 * pixel by pixel from a shader and handed to the engine's image writers; PNG pictures come as
 * finished bytes and go through libpng. Both ways create the missing folders first. The default
 * textures are TGA pictures with a constant shader.
 */
#include "tools/sampledata/SampleImages.h"

#include "foundation/text/String.h"
#include "render/images/Image.h"
#include "render/images/ImageWriterManager.h"
#include "tools/sampledata/SampleFolder.h"

#include <png.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace
{
constexpr std::int32_t kTrueColourBits = 32;
constexpr std::int32_t kDefaultTextureEdge = 4;
constexpr std::int32_t kCubeFaces = 6;
} // namespace

std::uint8_t PictureByte(float value)
{
    // The cast drops the fraction: 0.5 gives 127.5 and so 127, 0.999 gives 254.
    return static_cast<std::uint8_t>(255.0f * std::clamp(value, 0.0f, 1.0f));
}

bool WriteTgaPicture(const SampleFolder& folder, const std::string& path, std::int32_t width, std::int32_t height,
                     const PictureShader& shader)
{
    Image image;
    if (!image.Create(width, height, kTrueColourBits))
        return false;
    for (std::int32_t y = 0; y < height; ++y)
    {
        // Dividing by the edge less one puts the last pixel at 1: a width of 4 gives u = 0, 1/3,
        // 2/3, 1. Both edges must therefore be at least 2.
        for (std::int32_t x = 0; x < width; ++x)
            image.SetColor(x, y, shader(static_cast<float>(x) / static_cast<float>(width - 1),
                                        static_cast<float>(y) / static_cast<float>(height - 1)));
    }
    const std::filesystem::path file = folder.GetRoot() / path;
    std::filesystem::create_directories(file.parent_path());
    if (!ImageWriterManager::GetInstance()->WriteImage(String(file.string().c_str()), image))
    {
        std::cerr << "sampledata: cannot write " << file.string() << "\n";
        return false;
    }
    return true;
}

bool WriteDefaultTextures(const SampleFolder& folder, const std::string& textureFolder)
{
    const auto plain = [](Color32 colour) { return [colour](float, float) { return colour; }; };
    const std::int32_t edge = kDefaultTextureEdge;
    return WriteTgaPicture(folder, textureFolder + "default_litem.tga", edge, edge, plain(Color32(255, 255, 255))) &&
           WriteTgaPicture(folder, textureFolder + "default_spec.tga", edge, edge, plain(Color32(40, 40, 40))) &&
           WriteTgaPicture(folder, textureFolder + "default_norm.tga", edge, edge, plain(Color32(128, 128, 255))) &&
           WriteTgaPicture(folder, textureFolder + "default_cubemap.tga", edge, kCubeFaces * edge,
                           plain(Color32(96, 96, 96)));
}

bool WritePngPicture(const SampleFolder& folder, const std::string& path, std::int32_t width, std::int32_t height,
                     const std::vector<std::uint8_t>& rgba)
{
    const std::filesystem::path file = folder.GetRoot() / path;
    std::filesystem::create_directories(file.parent_path());
    // libpng's simplified interface wants the structure zeroed and its version set before the
    // call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // The zeros ask for no conversion to 8 bits and for rows without padding, so rgba must hold
    // width * height * 4 bytes. A result of 0 is a failure, with the reason left in message.
    if (png_image_write_to_file(&image, file.string().c_str(), 0, rgba.data(), 0, nullptr) == 0)
    {
        std::cerr << "sampledata: cannot write " << file.string() << ": " << image.message << "\n";
        return false;
    }
    return true;
}
