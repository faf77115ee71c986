// Writes the seed corpus of the texture-load fuzz target into the folder named on the command line,
// each file behind the byte that selects its kind: side files of a 2D texture (full chain, block
// compressed) and of a cube, a TGA image from the TGA writer and PNG images from libpng's writer, and
// the images of a cube's six faces and of a volume's slices stacked from top to bottom.
#include "foundation/math/Vector4.h"
#include "fuzz/SeedCorpus.h"
#include "render/images/Image.h"
#include "render/images/ImageWriterManager.h"
#include "tests/render/images/PngSampleFiles.h"
#include "tests/render/textures/SideFileBytes.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
constexpr char kSideFile = 0;
constexpr char kCubeSideFile = 1;
constexpr char kTgaImage = 2;
constexpr char kPngImage = 3;
constexpr char kCubeTgaImage = 4;
constexpr char kCubePngImage = 5;
constexpr char kVolumeTgaImage = 6;
constexpr std::int32_t kCubeFaces = 6;
constexpr std::int32_t kVolumeSlices = 128;
constexpr std::uint32_t kDxt1 = 0x31545844;

bool WriteSeed(const std::string& path, char kind, const std::string& bytes)
{
    const std::string seed = kind + bytes;
    return WriteSeedFile(path, seed.data(), seed.size());
}

std::string TgaBytes(std::int32_t width, std::int32_t height)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / ("velmora_tga_seed_" + std::to_string(getpid()) + ".tga");
    Image image;
    image.Create(width, height, 32);
    for (std::int32_t y = 0; y < height; ++y)
        image.SetColor(y % width, y, Color32(static_cast<std::uint8_t>(y * 30), 7, 200, 255));
    std::stringstream bytes;
    if (ImageWriterManager::GetInstance()->WriteImage(String(path.c_str()), image))
        bytes << std::ifstream(path, std::ios::binary).rdbuf();
    std::filesystem::remove(path);
    return bytes.str();
}
} // namespace

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const std::string base = std::string(folder) + "/";
    const std::string tga = TgaBytes(8, 4);
    const std::string faces = TgaBytes(4, 4 * kCubeFaces);
    const std::string slices = TgaBytes(2, 2 * kVolumeSlices);
    bool written = !tga.empty() && !faces.empty() && !slices.empty() && WriteSeed(base + "image.tga", kTgaImage, tga) &&
                   WriteSeed(base + "faces.tga", kCubeTgaImage, faces) &&
                   WriteSeed(base + "slices.tga", kVolumeTgaImage, slices) &&
                   WriteSeed(base + "levels.q7", kSideFile, SideFileBytes({21, 4, 4, 3, 1, {64, 16, 4}}, std::string(84, 'a'))) &&
                   WriteSeed(base + "block.q7", kSideFile, SideFileBytes({kDxt1, 8, 8, 4, 0x101, {32, 8, 8, 8}}, std::string(56, 'b'))) &&
                   WriteSeed(base + "cube.q7", kCubeSideFile, SideFileBytes({21, 2, 12, 2, 1, {96, 24}}, std::string(96, 'c')));
    int index = 0;
    for (const PngSample& sample : PngSamples())
    {
        const std::string png = EncodePng(sample.picture);
        written = written && WriteSeed(base + "image" + std::to_string(index) + ".png", kPngImage, png) &&
                  WriteSeed(base + "faces" + std::to_string(index) + ".png", kCubePngImage, png);
        ++index;
    }
    return written ? 0 : 1;
}
