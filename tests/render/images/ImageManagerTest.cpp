/*
 * Exercises the managers that choose an image reader or writer by file extension. Registration is
 * checked on the shared instances and on managers local to a test; the file tests write pictures
 * into a temporary folder through the writer manager, read them back through the reader manager
 * and compare colours. Failure shows as null or false, and a missing file with a known extension
 * is also logged.
 */
#include "render/images/ImageReaderManager.h"
#include "render/images/ImageWriterManager.h"

#include "foundation/math/Vector4.h"
#include "render/images/TgaReader.h"
#include "render/images/TgaWriter.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/render/images/ImageFiles.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
String PathOf(const TemporaryFolder& folder, const std::string& relative)
{
    return String((folder / relative).c_str());
}

// A 3 x 2 image of the depth with distinct colours; an 8-bit image gets a palette of its own.
Image TestPicture(std::int32_t bits)
{
    Image image;
    EXPECT_TRUE(image.Create(3, 2, bits));
    for (std::int32_t i = 0; i < 6; ++i)
    {
        const auto value = static_cast<std::uint8_t>(40 * i + 1);
        // The value runs from 1 to 201 in steps of 40, so nothing wraps and the six colours
        // differ. Alpha varies only at 32 bits; the other depths use 255.
        const Color32 color(value, static_cast<std::uint8_t>(255 - value), static_cast<std::uint8_t>(i), bits == 32 ? value : 255);
        if (bits == 8)
        {
            // The index is set before the colour because SetColor keeps the index and colours the
            // palette entry it points to. Indices 10 to 15 give each pixel its own entry, so no
            // colour overwrites another.
            image.SetRawValue(i % 3, i / 3, static_cast<std::uint32_t>(10 + i));
        }
        image.SetColor(i % 3, i / 3, color);
    }
    return image;
}
} // namespace

TEST(ImageManagers, TheEngineReadersAndWritersAreRegisteredByExtensionWithoutRegardToCase)
{
    const ImageReaderManager& readers = *ImageReaderManager::GetInstance();
    EXPECT_NE(readers.GetReader("tga"), nullptr);
    EXPECT_EQ(readers.GetReader("TGA"), readers.GetReader("tga"));
    EXPECT_NE(readers.GetReader("png"), nullptr);
    EXPECT_NE(readers.GetReader("png"), readers.GetReader("tga"));
    EXPECT_EQ(readers.GetReader("bmp"), nullptr);
    EXPECT_NE(ImageWriterManager::GetInstance()->GetWriter("Tga"), nullptr);
    EXPECT_EQ(ImageWriterManager::GetInstance()->GetWriter("png"), nullptr);
}

TEST(ImageManagers, RegisteringAnswersFalseAndTheFirstOfAnExtensionServesIt)
{
    ImageReaderManager readers;
    auto* firstReader = new TgaReader();
    // False comes back even for the reader that is accepted, so only the lookups below show which
    // registration took effect.
    EXPECT_FALSE(readers.RegisterReader(firstReader, "tga"));
    EXPECT_FALSE(readers.RegisterReader(new TgaReader(), "TGA"));
    EXPECT_FALSE(readers.RegisterReader(nullptr, "png"));
    EXPECT_EQ(readers.GetReader("tga"), firstReader);
    EXPECT_EQ(readers.GetReader("png"), nullptr);

    ImageWriterManager writers;
    auto* firstWriter = new TgaWriter();
    EXPECT_FALSE(writers.RegisterWriter(firstWriter, "tga"));
    EXPECT_FALSE(writers.RegisterWriter(nullptr, "png"));
    EXPECT_EQ(writers.GetWriter("TGA"), firstWriter);
    EXPECT_EQ(writers.GetWriter("png"), nullptr);
}

TEST(ImageManagers, WrittenTgaFilesOfEachDepthReadBackThroughAnUpperCaseExtension)
{
    TemporaryFolder folder;
    for (std::int32_t bits : {8, 24, 32})
    {
        const Image written = TestPicture(bits);
        const String path = PathOf(folder, "picture" + std::to_string(bits) + ".TGA");
        ASSERT_TRUE(ImageWriterManager::GetInstance()->WriteImage(path, written));
        const std::unique_ptr<Image> read = ImageReaderManager::GetInstance()->ReadImage(path);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetBitsPerPixel(), bits);
        EXPECT_EQ(Colors(*read), Colors(written)) << bits;
        if (bits == 8)
        {
            // Pixel (2, 1) is number 5 and was given index 10 + 5. The colour comparison alone
            // would also pass with a renumbered palette.
            EXPECT_EQ(read->GetRawValue(2, 1), 15u); // indices are kept
        }
    }
    // A smaller image replaces a larger file whole.
    const String path = PathOf(folder, "picture32.TGA");
    Image small;
    ASSERT_TRUE(small.Create(1, 1, 24));
    small.Fill(Vector4(1.0f, 1.0f, 1.0f, 1.0f));
    ASSERT_TRUE(ImageWriterManager::GetInstance()->WriteImage(path, small));
    // An 18-byte header without an ID, then one white pixel of three bytes: 21 bytes in all. Any
    // tail left over from the 32-bit picture would break the match.
    EXPECT_EQ(folder.ReadFile("picture32.TGA"), TgaHeaderBytes({2, 1, 1, 24, 0x20, 0, 0, 0, ""}) + "\xFF\xFF\xFF");
}

TEST(ImageManagers, DepthsWithoutAWriterAndNamesWithoutAReaderFail)
{
    TemporaryFolder folder;
    Image narrow;
    ASSERT_TRUE(narrow.Create(2, 2, 16));
    // The extension has a writer here, so it is the 16-bit depth that is refused; in the next call
    // the depth is fine and the extension is not.
    EXPECT_FALSE(ImageWriterManager::GetInstance()->WriteImage(PathOf(folder, "narrow.tga"), narrow));
    EXPECT_FALSE(ImageWriterManager::GetInstance()->WriteImage(PathOf(folder, "picture.bmp"), TestPicture(24)));
    EXPECT_FALSE(std::filesystem::exists(folder / "picture.bmp"));

    CapturedLog log;
    // The file really exists, so the null result comes from the extension having no reader.
    folder.WriteFile("picture.bmp", "BM");
    EXPECT_EQ(ImageReaderManager::GetInstance()->ReadImage(PathOf(folder, "picture.bmp")), nullptr);
    // This check has to precede the next read, which adds a message to the same log.
    EXPECT_THAT(log.Messages(), IsEmpty());
    const String missing = PathOf(folder, "missing.tga");
    EXPECT_EQ(ImageReaderManager::GetInstance()->ReadImage(missing), nullptr);
    EXPECT_TRUE(log.Contains(std::string("ImageReaderManager::ReadImage: Image not found ") + missing.GetCString()));
}
