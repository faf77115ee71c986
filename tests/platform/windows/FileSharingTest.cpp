/*
 * Opens one file through two handles and expects the second open to succeed only when each side's
 * share mode permits the access the other asked for. A refusal must report a sharing violation and
 * leave the file's contents alone. A temporary file object supplies the path and reads the size
 * past the API under test.
 */
#include "platform/windows/FileApi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// A file with known bytes below the test's temporary directory, removed at the end.
class SharedFile
{
public:
    SharedFile() : m_path(std::filesystem::path(testing::TempDir()) / "velmora_file_sharing.bin")
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a test opens the file. The ten bytes are what the size check later counts.
        std::ofstream(m_path, std::ios::binary) << "0123456789";
    }
    ~SharedFile() { std::filesystem::remove(m_path); }
    // A copy would remove the same file a second time, and the first removal would take it from
    // under the other object.
    SharedFile(const SharedFile&) = delete;
    SharedFile& operator=(const SharedFile&) = delete;

    // The pointer belongs to m_path and is valid as long as this object lives.
    const char* Path() const { return m_path.c_str(); }
    std::uintmax_t Size() const { return std::filesystem::file_size(m_path); }

private:
    std::filesystem::path m_path;
};

constexpr std::uint32_t kRead = GENERIC_READ;
constexpr std::uint32_t kWrite = GENERIC_WRITE;
constexpr std::uint32_t kShareRead = FILE_SHARE_READ;
constexpr std::uint32_t kShareBoth = FILE_SHARE_READ | FILE_SHARE_WRITE;
} // namespace

TEST(FileSharing, ASecondOpenNeedsBothShareModesToAllowTheOthersAccess)
{
    struct Case
    {
        std::uint32_t firstAccess;
        std::uint32_t firstShare;
        std::uint32_t secondAccess;
        std::uint32_t secondShare;
        bool opens;
    };
    // Each row is checked in both directions. In the fifth, the writer shares reading, which the
    // second wants, and the second shares writing, which the first holds, so it opens. The fourth
    // differs only in the second share mode, which lacks writing, and fails.
    const Case cases[] = {
        {kRead, kShareRead, kRead, kShareRead, true},
        {kRead, 0, kRead, kShareRead, false},           // the first shares nothing
        {kRead, kShareRead, kRead, 0, false},           // the second would forbid the first's reading
        {kWrite, kShareRead, kRead, kShareRead, false}, // the second would forbid the first's writing
        {kWrite, kShareRead, kRead, kShareBoth, true},
        {kRead, kShareRead, kWrite, kShareBoth, false}, // the first forbids writing
        {kRead | kWrite, kShareBoth, kWrite, kShareBoth, true},
    };
    SharedFile file;
    for (const Case& test : cases)
    {
        HANDLE first = CreateFileA(file.Path(), test.firstAccess, test.firstShare, OPEN_EXISTING, 0);
        ASSERT_NE(first, nullptr);
        HANDLE second = CreateFileA(file.Path(), test.secondAccess, test.secondShare, OPEN_EXISTING, 0);
        EXPECT_EQ(second != nullptr, test.opens) << test.firstAccess << "/" << test.firstShare << " then "
                                                 << test.secondAccess << "/" << test.secondShare;
        if (second == nullptr)
            EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
        else
            CloseHandle(second);
        // Both handles must be closed before the next row, since a leftover one would take part in
        // its sharing check.
        CloseHandle(first);
    }
}

TEST(FileSharing, ARefusedCreateLeavesTheFileAndClosingFreesIt)
{
    SharedFile file;
    HANDLE reader = CreateFileA(file.Path(), kRead, kShareRead, OPEN_EXISTING, 0);
    ASSERT_NE(reader, nullptr);
    // CREATE_ALWAYS empties an existing file, so the sharing check has to come before the cut. The
    // reader shares reading alone, which refuses this writer.
    EXPECT_EQ(CreateFileA(file.Path(), kWrite, kShareBoth, CREATE_ALWAYS, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(file.Size(), 10u) << "not cut";

    CloseHandle(reader);
    // With the reader closed nothing conflicts any more, and this time the file is cut to 0 bytes.
    HANDLE writer = CreateFileA(file.Path(), kWrite, kShareRead, CREATE_ALWAYS, 0);
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(file.Size(), 0u);
    CloseHandle(writer);
}
