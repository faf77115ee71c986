// Writes the seed corpus of the TGA reader's fuzz target into the folder named on the command line:
// files of every depth the TGA writer produces, and run-length, 16-bit and bottom-up files built by hand.
#include "foundation/math/Vector4.h"
#include "render/images/Image.h"
#include "render/images/ImageWriterManager.h"

#include <cstdio>
#include <string>

namespace
{
// A short write or a failed close reports failure, and the file is closed in both cases.
bool WriteBytes(const std::string& path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// Builds the 18-byte TGA header. Width and height fill only their low bytes, so neither may exceed
// 255. A map length above zero also sets the map flag and 24-bit map entries; the caller appends
// the map itself. Descriptor 0x20 marks rows stored top to bottom, 0x00 bottom to top.
std::string Header(int type, int width, int height, int depth, int descriptor, int mapLength)
{
    std::string bytes(18, '\0');
    bytes[1] = static_cast<char>(mapLength > 0 ? 1 : 0);
    bytes[2] = static_cast<char>(type);
    bytes[5] = static_cast<char>(mapLength & 0xFF);
    bytes[6] = static_cast<char>(mapLength >> 8);
    bytes[7] = static_cast<char>(mapLength > 0 ? 24 : 0);
    bytes[12] = static_cast<char>(width);
    bytes[14] = static_cast<char>(height);
    bytes[16] = static_cast<char>(depth);
    bytes[17] = static_cast<char>(descriptor);
    return bytes;
}

// The one pixel that differs from the fill keeps the picture from being uniform. A depth the image
// cannot be created with counts as a failed seed.
bool WriteImage(const std::string& path, std::int32_t bits)
{
    Image image;
    if (!image.Create(5, 3, bits))
    {
        return false;
    }
    image.Fill(Vector4(0.25f, 0.5f, 0.75f, 1.0f));
    image.SetColor(1, 1, Color32(255, 0, 0, 128));
    return ImageWriterManager::GetInstance()->WriteImage(path.c_str(), image);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    // Run-length: a run of 3 pixels crossing into the second row, then 3 raw pixels.
    const std::string runLength24 = Header(10, 3, 2, 24, 0x20, 0) + std::string("\x82\x01\x02\x03\x02", 5) +
                                    std::string(9, '\x40');
    // Two map entries of 3 bytes make the 6 bytes of 0x7F. Then 0x83 repeats index 1 four times
    // and 0x03 introduces four raw indices, 4 + 4 = 8 pixels for 4 x 2. The explicit length keeps
    // the zero bytes, which would otherwise end the string.
    const std::string runLength8 = Header(9, 4, 2, 8, 0x00, 2) + std::string(6, '\x7F') + std::string("\x83\x01\x03\x00\x01\x00\x01", 7);
    // Four pixels, low byte first: 0x7FFF, 0x8000, 0x001F and 0x03E0, so white, the top bit alone,
    // full blue and full green.
    const std::string raw16 = Header(2, 2, 2, 16, 0x00, 0) + std::string("\xFF\x7F\x00\x80\x1F\x00\xE0\x03", 8);
    // The first failure skips the remaining files, but those already written stay in the folder.
    const bool written = WriteImage(folder + "/indexed.tga", 8) && WriteImage(folder + "/rgb.tga", 24) &&
                         WriteImage(folder + "/rgba.tga", 32) && WriteBytes(folder + "/rle24.tga", runLength24) &&
                         WriteBytes(folder + "/rle8.tga", runLength8) && WriteBytes(folder + "/raw16.tga", raw16);
    if (!written)
    {
        std::fprintf(stderr, "could not write the seeds into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
