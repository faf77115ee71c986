/*
 * Assembles TGA files byte by byte and checks that TgaReader turns equivalent files into the same
 * image and refuses broken ones with a specific message. Picture fills in the header fields,
 * TgaHeaderBytes serialises them, and the tests append ID, colour map and pixel data in the order
 * the format lays them out. Pixels are compared through Colors, so blue-first file bytes are
 * checked against red-first values.
 */
#include "render/images/TgaReader.h"

#include "tests/render/images/ImageFiles.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
// A 3 x 2 picture, top row first: red, green, blue / white, black, grey.
const std::vector<std::uint32_t> PICTURE = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFFF, 0x000000FF, 0x808080FF};
// File order is blue, green, red, so 0, 0, 255 is a red pixel.
const std::string TOP_ROW_24 = Bytes({0, 0, 255, 0, 255, 0, 255, 0, 0});
const std::string BOTTOM_ROW_24 = Bytes({255, 255, 255, 0, 0, 0, 128, 128, 128});

// Descriptor 0x20 marks the top row as stored first; with 0x00 the bottom row comes first. Types 1
// and 2 are colour-mapped and true-colour pixels, and adding 8 gives their run-length forms 9 and
// 10.
TgaHeaderFields Picture(std::uint8_t type, std::uint8_t depth, std::uint8_t descriptor)
{
    TgaHeaderFields fields;
    fields.imageType = type;
    fields.width = 3;
    fields.height = 2;
    fields.depth = depth;
    fields.descriptor = descriptor;
    return fields;
}
} // namespace

TEST(TgaReader, BottomUpTopDownAndRunLengthFormsOfOnePictureGiveIdenticalImages)
{
    TgaHeaderFields withId = Picture(2, 24, 0x20);
    withId.id = "an image ID";
    withId.colorMapType = 1; // a map in a true-colour file is skipped
    // Two entries of 16 bits occupy 4 bytes, the 1, 2, 3, 4 placed after the header and ID below.
    // A wrong skip would shift the pixels that follow. The entry size is accepted here because the
    // map goes unused; a colour-mapped image with the same size is refused.
    withId.mapLength = 2;
    withId.mapEntryBits = 16;
    // Packets cross the row boundary: a run of one pixel, three raw pixels, two runs of one pixel.
    const std::string runLength = Bytes({0x80}) + TOP_ROW_24.substr(0, 3) + Bytes({0x02}) + TOP_ROW_24.substr(3) +
                                  BOTTOM_ROW_24.substr(0, 3) + Bytes({0x80}) + BOTTOM_ROW_24.substr(3, 3) +
                                  Bytes({0x80}) + BOTTOM_ROW_24.substr(6, 3);
    const std::string files[] = {
        TgaHeaderBytes(Picture(2, 24, 0x20)) + TOP_ROW_24 + BOTTOM_ROW_24,
        TgaHeaderBytes(Picture(2, 24, 0x00)) + BOTTOM_ROW_24 + TOP_ROW_24,
        TgaHeaderBytes(withId) + Bytes({1, 2, 3, 4}) + TOP_ROW_24 + BOTTOM_ROW_24,
        TgaHeaderBytes(Picture(10, 24, 0x20)) + runLength,
    };
    for (const std::string& bytes : files)
    {
        const std::unique_ptr<Image> image = ReadFromMemory<TgaReader>(bytes);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetBitsPerPixel(), 24);
        // Three pixels of 3 bytes, with no padding at the end of the row.
        EXPECT_EQ(image->GetPitch(), 9);
        EXPECT_EQ(Colors(*image), PICTURE);
    }
}

TEST(TgaReader, ThirtyTwoAndSixteenBitPixelsBecomeImageOrder)
{
    // Bytes 3, 2, 1, 4 are blue, green, red and alpha, hence 0x01020304. The zeros complete the 24
    // bytes that six pixels need.
    const std::unique_ptr<Image> wide = ReadFromMemory<TgaReader>(
        TgaHeaderBytes(Picture(2, 32, 0x20)) + Bytes({3, 2, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0}) + std::string(12, '\0'));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->GetBitsPerPixel(), 32);
    EXPECT_EQ(wide->GetColor(0, 0).GetPacked(), 0x01020304u);

    TgaHeaderFields fields = Picture(2, 16, 0x20);
    fields.width = 2;
    fields.height = 1;
    // 0x7FFF: all colour bits, alpha bit clear; 0x8000: alpha bit only.
    const std::unique_ptr<Image> narrow = ReadFromMemory<TgaReader>(TgaHeaderBytes(fields) + Bytes({0xFF, 0x7F, 0x00, 0x80}));
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(narrow->GetBitsPerPixel(), 16);
    // Both pixels come out opaque, although the alpha bit is clear in one and set in the other:
    // the file's bit is not carried over.
    EXPECT_THAT(Colors(*narrow), ElementsAre(0xF8F8F8FFu, 0x000000FFu));
    // The file's second byte, 0x7F, has become 0xFF, since the stored pixel has its alpha bit set.
    EXPECT_EQ(narrow->GetRow(0)[0], 0xFF);
    EXPECT_EQ(narrow->GetRow(0)[1], 0xFF);
}

TEST(TgaReader, ColourMappedImagesTakeTheirPaletteFromTheMap)
{
    TgaHeaderFields fields = Picture(1, 8, 0x20);
    fields.colorMapType = 1;
    fields.mapLength = 2;
    fields.mapEntryBits = 24;
    const std::string map = Bytes({0, 0, 255, 255, 0, 0}); // red, blue
    const std::string indices = Bytes({0, 1, 2, 1, 0, 0});

    const std::unique_ptr<Image> raw = ReadFromMemory<TgaReader>(TgaHeaderBytes(fields) + map + indices);
    fields.imageType = 9;
    // Unpacks to the same indices as the raw file: three raw (0, 1, 2), one raw (1), then a run of
    // two (0, 0).
    const std::unique_ptr<Image> runLength =
        ReadFromMemory<TgaReader>(TgaHeaderBytes(fields) + map + Bytes({0x02, 0, 1, 2, 0x00, 1, 0x81, 0}));
    // Pointers are listed because a braced list copies its elements and a unique_ptr cannot be
    // copied.
    for (const std::unique_ptr<Image>* image : {&raw, &runLength})
    {
        ASSERT_NE(*image, nullptr);
        EXPECT_EQ((*image)->GetBitsPerPixel(), 8);
        EXPECT_EQ((*image)->GetPaletteSize(), 256);
        // Index 2 lies beyond the map: opaque black.
        EXPECT_EQ(Colors(**image),
                  (std::vector<std::uint32_t>{0xFF0000FF, 0x0000FFFF, 0x000000FF, 0x0000FFFF, 0xFF0000FF, 0xFF0000FF}));
    }
}

TEST(TgaReader, DamagedAndUnsupportedFilesAreRefusedWithAMessage)
{
    TgaHeaderFields bigMap = Picture(1, 8, 0x20);
    bigMap.colorMapType = 1;
    // One more than an 8-bit index can address. The case supplies the full 257 * 3 map bytes and
    // six indices, so the file's length gives no reason to refuse it.
    bigMap.mapLength = 257;
    bigMap.mapEntryBits = 24;
    TgaHeaderFields shortMap = bigMap;
    // Four entries of 3 bytes need 12 bytes; the case supplies 11.
    shortMap.mapLength = 4;
    TgaHeaderFields oddMap = shortMap;
    // Its case has 4 * 2 map bytes and 6 indices, exactly the 14 needed, which leaves the entry
    // size as the fault.
    oddMap.mapEntryBits = 16;
    TgaHeaderFields huge = Picture(10, 32, 0x20);
    // About 4.3 billion pixels would need over 33 million packets even at 128 pixels each, so 64
    // bytes cannot hold them. The message expected is about length, although the image is also too
    // large: the length is checked first.
    huge.width = 0xFFFF;
    huge.height = 0xFFFF;
    // 18 header bytes and 18 pixel bytes, so 17 is one byte short of a header and 35 one short of
    // the picture.
    const std::string full = TgaHeaderBytes(Picture(2, 24, 0x20)) + TOP_ROW_24 + BOTTOM_ROW_24;

    const struct
    {
        std::string bytes;
        const char* message;
    } cases[] = {
        {full.substr(0, 17), "TgaReader::Read: the file of 17 bytes is shorter than a TGA header\n"},
        {full.substr(0, full.size() - 1), "TgaReader::Read: the file is too short for a 3x2 image\n"},
        {TgaHeaderBytes(Picture(3, 8, 0x20)) + std::string(6, '\0'),
         "TgaReader::Read: images of type 3 with 8 bits per pixel are not supported\n"},
        {TgaHeaderBytes(Picture(2, 8, 0x20)) + std::string(6, '\0'),
         "TgaReader::Read: images of type 2 with 8 bits per pixel are not supported\n"},
        {TgaHeaderBytes(bigMap) + std::string(257 * 3 + 6, '\0'),
         "TgaReader::Read: colour map of 257 entries, at most 256 are allowed\n"},
        {TgaHeaderBytes(shortMap) + std::string(11, '\0'), "TgaReader::Read: the file ends inside its colour map\n"},
        {TgaHeaderBytes(oddMap) + std::string(14, '\0'), "TgaReader::Read: colour-map entries of 16 bits are not supported\n"},
        // Six pixels, but the second packet asks for 128 more.
        {TgaHeaderBytes(Picture(10, 24, 0x20)) + Bytes({0x81}) + TOP_ROW_24.substr(0, 3) + Bytes({0xFF}) +
             TOP_ROW_24.substr(0, 3),
         "TgaReader::Read: a run-length packet runs past the end of the image\n"},
        {TgaHeaderBytes(Picture(10, 24, 0x20)) + Bytes({0x05}) + TOP_ROW_24 + BOTTOM_ROW_24.substr(0, 8),
         "TgaReader::Read: the file ends inside its pixel data\n"},
        {TgaHeaderBytes(huge) + std::string(64, '\x7F'), "TgaReader::Read: the file is too short for a 65535x65535 image\n"},
    };
    for (const auto& damaged : cases)
    {
        CapturedLog log;
        EXPECT_EQ(ReadFromMemory<TgaReader>(damaged.bytes), nullptr) << damaged.message;
        EXPECT_TRUE(log.Contains(damaged.message)) << damaged.message;
    }
}

TEST(TgaReader, AHeaderLargerThanAnImageMayBeIsRefusedAsTooLarge)
{
    // 65535 x 8193 pixels of four bytes are just over the bound; run-length packets of 128 pixels make a
    // file long enough to hold them.
    TgaHeaderFields huge = Picture(10, 32, 0x20);
    huge.width = 0xFFFF;
    // 8192 rows would take 2,147,450,880 bytes, just under 2^31; one more row brings it to
    // 2,147,713,020.
    huge.height = 8193;
    // Rounds up to 4,194,752 packets. The file must be this long, or it would be refused as too
    // short before its size is judged.
    const std::uint64_t packets = (std::uint64_t{huge.width} * huge.height + 127) / 128;
    // 0xFF is a run of 127 + 1 pixels, followed by the one four-byte pixel it repeats. Five bytes
    // stand for 512, which keeps the file near 21 MB.
    const std::string packet = Bytes({0xFF, 1, 2, 3, 4});
    std::string bytes = TgaHeaderBytes(huge);
    bytes.reserve(bytes.size() + packets * packet.size());
    for (std::uint64_t i = 0; i < packets; ++i)
    {
        bytes += packet;
    }

    CapturedLog log;
    EXPECT_EQ(ReadFromMemory<TgaReader>(bytes), nullptr);
    EXPECT_TRUE(log.Contains("TgaReader::Read: a 65535x8193 image is too large\n"));
}
