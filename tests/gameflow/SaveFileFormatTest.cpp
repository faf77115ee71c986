/*
 * Checks the bytes of a save file and how saving and loading answer to spoilt, missing or
 * oversized input. A file is 65,536 bytes: a 12-byte header of three little-endian words (magic
 * number, version, checksum) and a body of 65,524 bytes. The tests take an image from memory or
 * from the scratch folder, spoil single words or bytes of it and run it through SaveGame or the
 * header check. A call's return value and its last result are checked separately, since a load
 * that rejects its file still returns true.
 */
#include "foundation/core/ThreadingMode.h"
#include "tests/gameflow/SaveTestSupport.h"
#include "tests/support/CapturedLog.h"
#include "ui/loading/LoadingScreen.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

namespace
{
// Reads a little-endian word: the bytes DE C0 AD DE give 0xDEADC0DE. Nothing checks the range, so
// offset + 3 must lie inside the bytes.
std::uint32_t WordAt(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    // Each byte is widened to 32 unsigned bits before the shift; as a plain int, a top byte of
    // 0x80 or more would be shifted into the sign bit.
    return static_cast<std::uint32_t>(bytes[offset]) | (static_cast<std::uint32_t>(bytes[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) | (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

// The reverse of WordAt: the value 4 is stored as 04 00 00 00. The word must lie inside the bytes,
// which are not grown.
void PutWord(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value)
{
    for (int index = 0; index < 4; ++index)
        bytes[offset + static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(value >> (8 * index));
}

class SaveFileFormatTest : public ::testing::Test
{
protected:
    // Members are destroyed in reverse order, so the folder below goes while the inline mode still
    // holds.
    ScopedThreadingMode m_inline{ThreadingMode::Inline};
    ScratchSaveFolder m_folder{"format"};
};

TEST_F(SaveFileFormatTest, SavedFileHasTheHeaderTheBodyAndZeroPadding)
{
    ZMK3SaveData data;
    ASSERT_TRUE(SaveGame::GetInstance()->Save(&data));
    EXPECT_EQ(SaveGame::GetInstance()->GetLastResult(), 0);

    const std::vector<std::uint8_t> file = m_folder.Read();
    ASSERT_EQ(file.size(), 65536u);
    const std::uint8_t header[] = {0xDE, 0xC0, 0xAD, 0xDE, 0x05, 0x00, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(file.data(), header, sizeof(header)), 0);
    // The checksum covers all that follows the header, 65,536 - 12 = 65,524 bytes, so the zero
    // padding is protected as well as the document.
    EXPECT_EQ(WordAt(file, 8), crc32(0L, file.data() + 12, 65524));
    const std::uint8_t magic[] = {0x00, 0x6C, 0x6D, 0x62};
    EXPECT_EQ(std::memcmp(file.data() + 12, magic, sizeof(magic)), 0);
    // The document ends with its root section's end; zeros follow up to the end.
    std::size_t end = file.size();
    // Stops at 12, so a body of nothing but zeros cannot lead the search into the header; the size
    // check below then fails. The search finds the true end because the document's last byte is 1
    // and not 0.
    while (end > 12 && file[end - 1] == 0)
        --end;
    EXPECT_GT(end, 1000u);
    EXPECT_EQ(file[end - 1], 1) << "a section end closes the document";
    EXPECT_FALSE(m_folder.Exists("ZMK3.SAV.tmp"));
}

// One row per header: how the image is spoilt, the result, the message.
struct HeaderCase
{
    const char* name;
    // Works on a copy of a valid image. Emptying the copy stands for a missing file, as nothing is
    // then written.
    std::function<void(std::vector<std::uint8_t>&)> spoil;
    SaveResult result;
    // Null where the result must come without a mismatch message in the log.
    const char* message;
};

// Each spoilt header gives its own result and none of the body reaches the data. The image of
// zeros is wrong in its version too, yet gives MagicMismatch, so the magic number is checked
// first. In the version row the checksum still matches, as it covers only the body.
TEST_F(SaveFileFormatTest, HeaderCheckResultsKeepTheDefaults)
{
    ZMK3SaveData filled;
    FillSaveData(filled);
    const std::vector<std::uint8_t> valid = WriteSaveImage(filled);
    const HeaderCase cases[] = {
        {"all zero", [](auto& bytes) { std::fill(bytes.begin(), bytes.end(), 0); }, SaveResult::MagicMismatch,
         "Header magic number missmatch for save game 'ZMK3.SAV'."},
        {"version 4", [](auto& bytes) { PutWord(bytes, 4, 4); }, SaveResult::VersionMismatch,
         "Header version missmatch for save game 'ZMK3.SAV'."},
        {"flipped body byte", [](auto& bytes) { bytes[3000] ^= 0x10; }, SaveResult::ChecksumMismatch,
         "Header checksum missmatch for save game 'ZMK3.SAV'."},
        {"empty save checksum", [](auto& bytes) { PutWord(bytes, 8, 0x7CD807F1); }, SaveResult::EmptySave, nullptr},
        {"short", [](auto& bytes) { bytes.resize(65535); }, SaveResult::TransferFailed, nullptr},
        {"missing", [](auto& bytes) { bytes.clear(); }, SaveResult::TransferFailed, nullptr},
    };
    for (const HeaderCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        std::vector<std::uint8_t> image = valid;
        row.spoil(image);
        // The file of the row before has to go, or the "missing" row would load it.
        std::filesystem::remove(m_folder.File());
        if (!image.empty())
            m_folder.Write(image);
        ZMK3SaveData loaded;
        CapturedLog log;
        // True means that the load was carried out, not that the file was good; the verdict is in
        // the last result.
        ASSERT_TRUE(SaveGame::GetInstance()->Load(&loaded));
        EXPECT_EQ(SaveGame::GetInstance()->GetLastResult(), static_cast<std::int32_t>(row.result));
        EXPECT_FALSE(loaded.IsProfileInUse()) << "the defaults stay";
        EXPECT_EQ(loaded.GetStatisticCount(), 0u);
        const std::vector<std::string> messages = log.Messages();
        if (row.message != nullptr)
            EXPECT_EQ(std::count(messages.begin(), messages.end(), row.message), 1) << "the message, word for word";
        else
            EXPECT_FALSE(log.Contains("missmatch"));
    }
}

TEST_F(SaveFileFormatTest, EmptySaveChecksumSkipsTheChecksumAndTheLog)
{
    // The body is arbitrary filler and the checksum word is set by hand instead of being
    // calculated, so the result can only come from that word's special value.
    std::vector<std::uint8_t> image(65536, 0xAB);
    PutWord(image, 0, 0xDEADC0DE);
    PutWord(image, 4, 5);
    PutWord(image, 8, 0x7CD807F1);
    CapturedLog log;
    EXPECT_EQ(CheckSaveHeader(image.data(), image.data() + 12, 65524, "x"), SaveResult::EmptySave);
    EXPECT_TRUE(log.Messages().empty());
}

// Null data is turned away before any work is queued, so no file appears and the game is at once
// finished. The log lines are compared whole, with their line breaks.
TEST_F(SaveFileFormatTest, SaveAndLoadWithoutDataAreRefusedWithALogLine)
{
    SaveGame& game = *SaveGame::GetInstance();
    CapturedLog log;
    EXPECT_FALSE(game.Save(nullptr));
    EXPECT_FALSE(game.Load(nullptr));
    EXPECT_FALSE(m_folder.Exists("ZMK3.SAV"));
    EXPECT_TRUE(game.IsFinished()) << "nothing was queued";
    const std::vector<std::string> messages = log.Messages();
    for (const char* expected : {"SaveGame::Save: there is no save data; nothing is done\n",
                                 "SaveGame::Load: there is no save data; nothing is done\n"})
        EXPECT_EQ(std::count(messages.begin(), messages.end(), expected), 1) << expected;
}

TEST_F(SaveFileFormatTest, SaveIfRequestedWritesOnlyAfterARequestAndOnce)
{
    ZMK3SaveData::SetCurrent(new ZMK3SaveData());
    SaveGame::SaveIfRequested();
    EXPECT_FALSE(m_folder.Exists("ZMK3.SAV"));
    SaveGame::RequestSave();
    SaveGame::SaveIfRequested();
    EXPECT_TRUE(m_folder.Exists("ZMK3.SAV"));
    // With the file gone, a second write would show as a new file.
    std::filesystem::remove(m_folder.File());
    SaveGame::SaveIfRequested();
    EXPECT_FALSE(m_folder.Exists("ZMK3.SAV")) << "the request was cleared";
}

TEST_F(SaveFileFormatTest, BodyThatOverflowsTheWindowIsRefusedAndTheOldFileStays)
{
    ZMK3SaveData small;
    ASSERT_TRUE(SaveGame::GetInstance()->Save(&small));
    const std::vector<std::uint8_t> before = m_folder.Read();
    ZMK3SaveData huge;
    // The five-digit number keeps the names distinct, so no entry replaces another. A name has 34
    // characters, and 3000 * 34 = 102,000 is already more than the 65,524 bytes of the body.
    for (std::int32_t index = 0; index < 3000; ++index)
        huge.SetStatisticString(String::Format("a rather long statistic name %05d", index), "and its text");
    // Compared after the refusal: a save that cannot be put into its window must not ask for the
    // loading ring either.
    const std::int32_t ringBefore = LoadingScreen::GetInstance()->GetRingRequests();
    CapturedLog log;
    EXPECT_FALSE(SaveGame::GetInstance()->Save(&huge));
    EXPECT_TRUE(log.Contains("the save data cannot be written into the 65524 bytes"));
    EXPECT_EQ(m_folder.Read(), before);
    EXPECT_EQ(LoadingScreen::GetInstance()->GetRingRequests(), ringBefore);
}

// Pins the limit from both sides: a text of 259 characters is saved, one of 260 is refused as a
// whole and not cut short.
TEST_F(SaveFileFormatTest, TextLongerThanTheBodyFormatHoldsIsRefusedAndTheOldFileStays)
{
    ZMK3SaveData small;
    ASSERT_TRUE(SaveGame::GetInstance()->Save(&small));
    for (const std::uint32_t length : {259u, 260u})
    {
        SCOPED_TRACE(length);
        // Read anew in each round: after the save with 259 characters the file holds that text,
        // and this is the file the refused round must leave alone.
        const std::vector<std::uint8_t> before = m_folder.Read();
        ZMK3SaveData data;
        data.SetStatisticString("note", String(std::string(length, 'n').c_str()));
        CapturedLog log;
        EXPECT_EQ(SaveGame::GetInstance()->Save(&data), length == 259u);
        EXPECT_EQ(log.Contains("the save data cannot be written"), length == 260u);
        EXPECT_EQ(m_folder.Read() == before, length == 260u);
    }
}
} // namespace
