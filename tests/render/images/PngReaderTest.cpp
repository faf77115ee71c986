#include "render/images/PngReader.h"

#include "tests/render/images/ImageFiles.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <png.h>

using ::testing::ElementsAre;

namespace
{
extern "C" void AppendToString(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

extern "C" void FlushNothing(png_structp) {}

struct PngPicture
{
    std::uint32_t width;
    std::uint32_t height;
    int bitDepth;
    int colorType;
    std::vector<std::string> rows;
    std::vector<png_color> palette;
    bool interlaced = false;
};

// Encodes the picture with libpng.
std::string EncodePng(const PngPicture& picture)
{
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, AppendToString, FlushNothing);
    png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colorType,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!picture.palette.empty())
    {
        png_set_PLTE(png, info, picture.palette.data(), static_cast<int>(picture.palette.size()));
    }
    std::vector<png_bytep> rows;
    std::vector<std::string> copies = picture.rows;
    for (std::string& row : copies)
    {
        rows.push_back(reinterpret_cast<png_bytep>(row.data()));
    }
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}
} // namespace

TEST(PngReader, EachColourTypeOfEightBitsBecomesItsImageDepth)
{
    const std::unique_ptr<Image> grey = ReadFromMemory<PngReader>(EncodePng({2, 1, 8, PNG_COLOR_TYPE_GRAY, {Bytes({7, 200})}, {}}));
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->GetBitsPerPixel(), 8);
    EXPECT_THAT(std::vector<std::uint32_t>({grey->GetRawValue(0, 0), grey->GetRawValue(1, 0)}), ElementsAre(7u, 200u));
    for (std::int32_t i = 0; i < 256; ++i)
    {
        const auto value = static_cast<std::uint8_t>(i);
        EXPECT_EQ(grey->GetPalette()[i], Color32(value, value, value, 255));
    }

    const std::unique_ptr<Image> rgb =
        ReadFromMemory<PngReader>(EncodePng({1, 2, 8, PNG_COLOR_TYPE_RGB, {Bytes({1, 2, 3}), Bytes({4, 5, 6})}, {}}));
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->GetBitsPerPixel(), 24);
    EXPECT_THAT(Colors(*rgb), ElementsAre(0x010203FFu, 0x040506FFu));

    const std::unique_ptr<Image> indexed = ReadFromMemory<PngReader>(
        EncodePng({2, 1, 8, PNG_COLOR_TYPE_PALETTE, {Bytes({1, 0})}, {{10, 20, 30}, {40, 50, 60}}}));
    ASSERT_NE(indexed, nullptr);
    EXPECT_EQ(indexed->GetBitsPerPixel(), 8);
    EXPECT_THAT(Colors(*indexed), ElementsAre(0x28323CFFu, 0x0A141EFFu));
    EXPECT_EQ(indexed->GetPalette()[2], Color32(0, 0, 0, 255));

    const std::unique_ptr<Image> greyAlpha =
        ReadFromMemory<PngReader>(EncodePng({2, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {Bytes({9, 100, 250, 7})}, {}}));
    ASSERT_NE(greyAlpha, nullptr);
    EXPECT_EQ(greyAlpha->GetBitsPerPixel(), 32);
    EXPECT_THAT(Colors(*greyAlpha), ElementsAre(0x09090964u, 0xFAFAFA07u));

    const std::unique_ptr<Image> rgba =
        ReadFromMemory<PngReader>(EncodePng({1, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA, {Bytes({1, 2, 3, 4})}, {}}));
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->GetBitsPerPixel(), 32);
    EXPECT_THAT(Colors(*rgba), ElementsAre(0x01020304u));
}

TEST(PngReader, InterlacedFilesGiveTheSamePixels)
{
    PngPicture picture{9, 9, 8, PNG_COLOR_TYPE_RGB, {}, {}};
    for (std::uint32_t y = 0; y < 9; ++y)
    {
        std::string row;
        for (std::uint32_t x = 0; x < 9; ++x)
        {
            row += Bytes({static_cast<int>(x * 20), static_cast<int>(y * 20), static_cast<int>(x + y)});
        }
        picture.rows.push_back(row);
    }
    const std::unique_ptr<Image> plain = ReadFromMemory<PngReader>(EncodePng(picture));
    picture.interlaced = true;
    const std::unique_ptr<Image> interlaced = ReadFromMemory<PngReader>(EncodePng(picture));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(interlaced, nullptr);
    EXPECT_EQ(Colors(*interlaced), Colors(*plain));
    EXPECT_EQ(plain->GetColor(8, 3), Color32(160, 60, 11, 255));
}

TEST(PngReader, OtherBitDepthsAndDamagedFilesAreRefusedWithAMessage)
{
    const std::string valid = EncodePng({1, 1, 8, PNG_COLOR_TYPE_RGB, {Bytes({1, 2, 3})}, {}});
    const struct
    {
        std::string bytes;
        const char* message;
    } cases[] = {
        {EncodePng({1, 1, 16, PNG_COLOR_TYPE_RGB, {std::string(6, '\x10')}, {}}),
         "PngReader::Read: images of colour type 2 with 16 bits per channel are not supported\n"},
        {EncodePng({4, 1, 4, PNG_COLOR_TYPE_PALETTE, {Bytes({0x01, 0x10})}, {{1, 2, 3}, {4, 5, 6}}}),
         "PngReader::Read: images of colour type 3 with 4 bits per channel are not supported\n"},
        {EncodePng({8, 1, 1, PNG_COLOR_TYPE_GRAY, {Bytes({0x5A})}, {}}),
         "PngReader::Read: images of colour type 0 with 1 bits per channel are not supported\n"},
        {valid.substr(0, 40), "PngReader::Read: Read Error\n"},
        {"not a PNG file at all", "PngReader::Read: Not a PNG file\n"},
    };
    for (const auto& refused : cases)
    {
        CapturedLog log;
        EXPECT_EQ(ReadFromMemory<PngReader>(refused.bytes), nullptr) << refused.message;
        EXPECT_TRUE(log.Contains(refused.message)) << refused.message;
    }
}
