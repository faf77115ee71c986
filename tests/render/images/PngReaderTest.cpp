/*
 * Feeds PNG files built in memory to PngReader and checks the depth, pixels and palette of the
 * image, or the refusal and its logged message. Good files come from EncodePng, which writes a
 * PngPicture through libpng; damaged ones are made by cutting, flipping or inserting bytes at
 * known chunk offsets. For the sample set, the expected colours come from libpng's own simplified
 * reading, adjusted where the reader deliberately differs.
 */
#include "render/images/PngReader.h"

#include "tests/data/files/TemporaryFolder.h"
#include "tests/render/images/ImageFiles.h"
#include "tests/render/images/PngSampleFiles.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/CapturedStandardError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <png.h>

using ::testing::ElementsAre;

namespace
{
// libpng's own decoding into RGBA, as 0xRRGGBBAA rows top first; empty when libpng refuses the file.
// 16-bit samples are taken as sRGB values like 8-bit ones, not as linear light.
std::vector<std::uint32_t> DecodeWithLibpng(const std::string& bytes)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0)
    {
        return {};
    }
    // Format and flags are set after the begin call, since that call fills the structure from the
    // file's header and would overwrite them.
    image.format = PNG_FORMAT_RGBA;
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, which is what lets the loop below walk the
    // buffer four bytes at a time. The call also releases what the begin call allocated, whether
    // it succeeds or fails, so neither return needs a cleanup.
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0)
    {
        return {};
    }
    std::vector<std::uint32_t> colors;
    for (std::size_t i = 0; i < pixels.size(); i += 4)
    {
        // The bytes are widened before shifting: promoted to a signed int, a red of 128 or more
        // would not fit after a shift by 24.
        colors.push_back(std::uint32_t{pixels[i]} << 24 | std::uint32_t{pixels[i + 1]} << 16 |
                         std::uint32_t{pixels[i + 2]} << 8 | pixels[i + 3]);
    }
    return colors;
}
} // namespace

TEST(PngReader, EachColourTypeOfEightBitsBecomesItsImageDepth)
{
    const std::unique_ptr<Image> grey = ReadFromMemory<PngReader>(EncodePng({2, 1, 8, PNG_COLOR_TYPE_GRAY, {7, 200}}));
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->GetBitsPerPixel(), 8);
    EXPECT_THAT(std::vector<std::uint32_t>({grey->GetRawValue(0, 0), grey->GetRawValue(1, 0)}), ElementsAre(7u, 200u));
    // Grey files become indexed images whose palette is a grey ramp, so the sample itself serves
    // as the index: 200 selects (200, 200, 200).
    for (std::int32_t i = 0; i < 256; ++i)
    {
        const auto value = static_cast<std::uint8_t>(i);
        EXPECT_EQ(grey->GetPalette()[i], Color32(value, value, value, 255));
    }

    const std::unique_ptr<Image> rgb =
        ReadFromMemory<PngReader>(EncodePng({1, 2, 8, PNG_COLOR_TYPE_RGB, {1, 2, 3, 4, 5, 6}}));
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->GetBitsPerPixel(), 24);
    EXPECT_THAT(Colors(*rgb), ElementsAre(0x010203FFu, 0x040506FFu));

    // The indices run 1, 0, so the second palette entry has to come out first: 40, 50, 60 is
    // 0x28323C. Entries past the file's two stay opaque black.
    const std::unique_ptr<Image> indexed =
        ReadFromMemory<PngReader>(EncodePng({2, 1, 8, PNG_COLOR_TYPE_PALETTE, {1, 0}, {{10, 20, 30}, {40, 50, 60}}}));
    ASSERT_NE(indexed, nullptr);
    EXPECT_EQ(indexed->GetBitsPerPixel(), 8);
    EXPECT_THAT(Colors(*indexed), ElementsAre(0x28323CFFu, 0x0A141EFFu));
    EXPECT_EQ(indexed->GetPalette()[2], Color32(0, 0, 0, 255));

    // An indexed image cannot hold alpha per pixel, so grey with alpha widens to 32 bits with the
    // grey repeated: 9 and 100 become 0x09090964.
    const std::unique_ptr<Image> greyAlpha =
        ReadFromMemory<PngReader>(EncodePng({2, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {9, 100, 250, 7}}));
    ASSERT_NE(greyAlpha, nullptr);
    EXPECT_EQ(greyAlpha->GetBitsPerPixel(), 32);
    EXPECT_THAT(Colors(*greyAlpha), ElementsAre(0x09090964u, 0xFAFAFA07u));

    const std::unique_ptr<Image> rgba =
        ReadFromMemory<PngReader>(EncodePng({1, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA, {1, 2, 3, 4}}));
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->GetBitsPerPixel(), 32);
    EXPECT_THAT(Colors(*rgba), ElementsAre(0x01020304u));
}

TEST(PngReader, InterlacedFilesGiveTheSamePixels)
{
    // Adam7 interlacing works in 8 x 8 tiles, so a 9 x 9 picture also exercises tiles cut off at
    // the right and bottom edges.
    PngPicture picture{9, 9, 8, PNG_COLOR_TYPE_RGB, {}};
    for (std::uint16_t y = 0; y < 9; ++y)
    {
        for (std::uint16_t x = 0; x < 9; ++x)
        {
            const std::uint16_t pixel[] = {static_cast<std::uint16_t>(x * 20), static_cast<std::uint16_t>(y * 20),
                                           static_cast<std::uint16_t>(x + y)};
            picture.samples.insert(picture.samples.end(), std::begin(pixel), std::end(pixel));
        }
    }
    const std::unique_ptr<Image> plain = ReadFromMemory<PngReader>(EncodePng(picture));
    picture.interlaced = true;
    const std::unique_ptr<Image> interlaced = ReadFromMemory<PngReader>(EncodePng(picture));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(interlaced, nullptr);
    EXPECT_EQ(Colors(*interlaced), Colors(*plain));
    // Guards against both readings being wrong in the same way: at (8, 3) the samples are 8 * 20,
    // 3 * 20 and 8 + 3.
    EXPECT_EQ(plain->GetColor(8, 3), Color32(160, 60, 11, 255));
}

// Transparency chunks, bit depths other than 8 and interlacing: the image keeps the depth of its colour
// type, and its colours are libpng's, opaque where libpng applies a transparency chunk (the reader does
// not). A file that ends badly after its pixels is refused. libpng's simplified reading gets interlaced
// 16-bit files wrong (their pixels differ from the same picture stored plainly), so the colours expected
// of an interlaced file are those of its picture stored plainly.
TEST(PngReader, EveryBitDepthAndTransparencyDecodesLikeLibpng)
{
    for (const PngSample& sample : PngSamples())
    {
        SCOPED_TRACE(sample.name);
        const std::unique_ptr<Image> image = ReadFromMemory<PngReader>(EncodePng(sample.picture));
        // Samples with a bad ending have their pixel data intact, so a null image shows that the
        // reader goes on to check the end chunk after the last row.
        if (sample.picture.ending != PngEnding::Complete)
        {
            EXPECT_EQ(image, nullptr);
            continue;
        }
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetBitsPerPixel(), sample.bitsPerPixel);
        PngPicture plain = sample.picture;
        plain.interlaced = false;
        std::vector<std::uint32_t> expected = DecodeWithLibpng(EncodePng(plain));
        // An empty result would mean that libpng refused the file, leaving nothing to compare
        // with.
        ASSERT_FALSE(expected.empty());
        // Files with a real alpha channel skip this step and must match libpng's alpha exactly.
        // With a transparency chunk, a palette alpha of 0x7F or a keyed pixel's 0 is raised to
        // 0xFF, as the reader leaves those pixels opaque.
        if (!plain.paletteAlpha.empty() || plain.colorKey.has_value())
        {
            for (std::uint32_t& color : expected)
            {
                color |= 0xFFu;
            }
        }
        EXPECT_EQ(Colors(*image), expected);
    }
}

TEST(PngReader, PaletteAlphasAndColourKeysLeaveEveryPixelOpaque)
{
    // Two alphas for three entries is valid: PNG treats entries beyond the transparency chunk as
    // opaque. The depth staying at 8 shows that the chunk does not widen the image.
    const std::unique_ptr<Image> indexed = ReadFromMemory<PngReader>(EncodePng(
        {3, 1, 8, PNG_COLOR_TYPE_PALETTE, {0, 1, 2}, {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}}, {0x7F, 0x00}}));
    ASSERT_NE(indexed, nullptr);
    EXPECT_EQ(indexed->GetBitsPerPixel(), 8);
    EXPECT_THAT(Colors(*indexed), ElementsAre(0x0A141EFFu, 0x28323CFFu, 0x46505AFFu));

    PngPicture keyed{3, 1, 8, PNG_COLOR_TYPE_RGB, {1, 2, 3, 1, 2, 4, 1, 2, 3}};
    // The fields are palette index, red, green, blue and grey. The key (1, 2, 3) matches the first
    // and third pixels, while the middle one differs by one in blue.
    keyed.colorKey = png_color_16{0, 1, 2, 3, 0};
    const std::unique_ptr<Image> rgb = ReadFromMemory<PngReader>(EncodePng(keyed));
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->GetBitsPerPixel(), 24);
    EXPECT_THAT(Colors(*rgb), ElementsAre(0x010203FFu, 0x010204FFu, 0x010203FFu));
}

TEST(PngReader, DamagedFilesAreRefusedWithAMessageAsLibpngRefusesThem)
{
    const std::string valid = EncodePng({1, 1, 8, PNG_COLOR_TYPE_RGB, {1, 2, 3}});
    // The end chunk takes 12 bytes (length, type and checksum, no data) and the checksum of the
    // pixel chunk before it another 4.
    constexpr std::size_t END_CHUNK_AND_LAST_CRC = 16;
    std::string badHeaderCrc = valid;
    // The header's checksum starts at offset 29: 8 bytes of signature, 4 of length, 4 of type and
    // 13 of header data. Flipping a bit guarantees a different value, whatever the checksum was.
    badHeaderCrc[29] = static_cast<char>(badHeaderCrc[29] ^ 1);
    const struct
    {
        std::string bytes;
        const char* message;
    } cases[] = {
        {valid.substr(0, 40), "PngReader::Read: Read Error\n"},
        // The pixels are all there, but their chunk is cut before its checksum.
        {valid.substr(0, valid.size() - END_CHUNK_AND_LAST_CRC), "PngReader::Read: Read Error\n"},
        {badHeaderCrc, "PngReader::Read: IHDR: CRC error\n"},
        {"not a PNG file at all", "PngReader::Read: Not a PNG file\n"},
    };
    for (const auto& refused : cases)
    {
        // Created anew for each case, so that a message logged for an earlier file cannot satisfy
        // a later check.
        CapturedLog log;
        EXPECT_EQ(ReadFromMemory<PngReader>(refused.bytes), nullptr) << refused.message;
        EXPECT_TRUE(log.Contains(refused.message)) << refused.message;
        EXPECT_TRUE(DecodeWithLibpng(refused.bytes).empty()) << refused.message;
    }

    // Every pixel there, and what follows them missing or damaged: an error all the same.
    const PngPicture complete{2, 1, 8, PNG_COLOR_TYPE_RGB, {1, 2, 3, 4, 5, 6}};
    const struct
    {
        PngEnding ending;
        const char* message;
    } endings[] = {
        {PngEnding::EndChunkMissing, "PngReader::Read: Read Error\n"},
        {PngEnding::EndChunkDamaged, "PngReader::Read: IEND: CRC error\n"},
    };
    for (const auto& ending : endings)
    {
        CapturedLog log;
        EXPECT_EQ(ReadFromMemory<PngReader>(EncodePng(EndingWith(complete, ending.ending))), nullptr) << ending.message;
        EXPECT_TRUE(log.Contains(ending.message)) << ending.message;
    }
}

// A damaged ancillary chunk is stepped over with the picture decoded whole, and libpng's warning about it
// reaches standard error.
TEST(PngReader, ADamagedTextChunkIsSteppedOverWithLibpngsWarningOnStandardError)
{
    constexpr std::size_t END_CHUNK_SIZE = 12;
    std::string bytes = EncodePng({1, 1, 8, PNG_COLOR_TYPE_RGB, {1, 2, 3}});
    // Length 3, the type, then keyword "a", a zero separator and text "b", followed by a wrong
    // checksum. The lower-case first letter of the type marks the chunk as ancillary; that is why
    // libpng warns here, while the same damage in IHDR or IEND is an error.
    const std::string textWithBadCrc = Bytes({0, 0, 0, 3, 't', 'E', 'X', 't', 'a', 0, 'b', 0xDE, 0xAD, 0xBE, 0xEF});
    bytes.insert(bytes.size() - END_CHUNK_SIZE, textWithBadCrc);

    const TemporaryFolder folder;
    // Declared after the folder, so it is destroyed first, while the folder holding its file still
    // exists.
    CapturedStandardError captured(folder / "stderr.txt");
    const std::unique_ptr<Image> image = ReadFromMemory<PngReader>(bytes);
    // Finish comes after the read, so that the warning is in the text, and before the assertion
    // that may leave the test.
    const std::string shown = captured.Finish();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetBitsPerPixel(), 24);
    EXPECT_NE(shown.find("libpng warning: tEXt: CRC error"), std::string::npos) << shown;
}

TEST(PngReader, AHeaderLargerThanAnImageMayBeIsRefusedAsTooLarge)
{
    // A header and the start of the pixel chunk: the size is settled before any pixel is read.
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, AppendPngBytes, FlushNothing);
    // At four bytes a pixel this is 10,000,000,000 bytes, past any 32-bit size. Both sides stay
    // below libpng's default limit of 1,000,000, so the refusal has to come from the reader's own
    // check.
    png_set_IHDR(png, info, 50000, 50000, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_destroy_write_struct(&png, &info);
    // Reading the header information goes on until a pixel chunk begins, so one must be present.
    // The 20 zero bytes are the 16 declared bytes of data and 4 of checksum.
    bytes += Bytes({0, 0, 0, 16, 'I', 'D', 'A', 'T'}) + std::string(20, '\0');

    CapturedLog log;
    EXPECT_EQ(ReadFromMemory<PngReader>(bytes), nullptr);
    EXPECT_TRUE(log.Contains("PngReader::Read: a 50000x50000 image is too large\n"));
}
