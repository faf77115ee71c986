/*
 * Checks TextManager, which answers translated texts either by number and column or by sheet name,
 * row and column, and the size that TextSheet keeps. Texts come from a buffer or from files in a
 * temporary folder, and are read back as UTF-16. The manager is a singleton, so the fixture
 * unloads everything around each test. When several rows share a number the earliest one that has
 * the column answers, so leftovers of an earlier load would hide new texts.
 */
#include "data/xml/TextManager.h"
#include "data/xml/TextSheet.h"

#include "data/files/FileSystem.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/TempHeapBlock.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>


namespace
{
class TextManagerTest : public testing::Test
{
protected:
    TextManagerTest() { texts.UnloadAll(); }
    ~TextManagerTest() override { texts.UnloadAll(); }

    // Gives the parser a writable, NUL-terminated copy of the text. The copy is freed on return,
    // before any test reads a text, so the rows must not point into it.
    void Parse(const std::string& text, const char* group = "")
    {
        std::vector<char> buffer(text.begin(), text.end());
        buffer.push_back('\0');
        texts.ParseTextFile(buffer.data(), String(group));
    }

    // Copies the characters into a string so that comparisons look at the contents; two bare
    // pointers would be compared by address.
    std::u16string Get(std::int32_t id, std::int32_t column) const
    {
        return texts.GetText(id, column).GetWideCString();
    }

    TextManager& texts = *Singleton<TextManager>::GetInstance();
};
} // namespace

TEST_F(TextManagerTest, RowsHoldTheirFieldsByColumn)
{
    // The first field is the number, so texts start at column 1. The literal is split before the
    // "e" because the compiler would otherwise take that letter as a further digit of the hex
    // escape.
    Parse("100;plain;\"semi;colon \"\"quoted\"\"\"\r\n"
          "101;Gr\xC3\xBC\xC3\x9F" "e;;third\r\n"
          "102;last row without line break");
    EXPECT_EQ(Get(100, 1), u"plain");
    EXPECT_EQ(Get(100, 2), u"semi;colon \"quoted\"");
    EXPECT_EQ(Get(101, 1), u"Grüße");
    EXPECT_EQ(Get(101, 2), u"");
    // An empty field still counts as a text that is present, unlike a column the row does not
    // have.
    EXPECT_TRUE(texts.HasText(101, 2));
    EXPECT_EQ(Get(101, 3), u"third");
    EXPECT_EQ(Get(102, 1), u"last row without line break");
    EXPECT_TRUE(texts.GetText(100, 1).HasManagerMark());
}

TEST_F(TextManagerTest, LineFeedsAloneDoNotEndRows)
{
    Parse("1;a\n2;b\r\n");
    // The lone line feed is dropped, which joins "a" and "2" into one field. The 2 is thus never a
    // number of its own.
    EXPECT_EQ(Get(1, 1), u"a2");
    EXPECT_EQ(Get(1, 2), u"b");
    EXPECT_FALSE(texts.HasText(2, 1));
}

TEST_F(TextManagerTest, AnEmptyFirstFieldTakesThePreviousIdAndEarlierRowsAnswerFirst)
{
    Parse("5;first\r\n;second;only here\r\n");
    Parse("5;third\r\n");
    EXPECT_EQ(Get(5, 1), u"first");
    // The first row with number 5 has no column 2, so the search goes on to the next row with that
    // number. Column 1 exists in all three rows, and the oldest answers.
    EXPECT_EQ(Get(5, 2), u"only here");
    std::vector<const TextManager::Row*> rows;
    texts.GetRows(5, rows);
    ASSERT_EQ(rows.size(), 3u);
    // Entry 0 of a row is its first text, the one GetText calls column 1; the number is not among
    // the entries.
    EXPECT_EQ(std::u16string((*rows[2])[0].text.GetWideCString()), u"third");
}

TEST_F(TextManagerTest, ARowEndingWithAnEmptyFieldAtTheEndOfTheTextIsKept)
{
    // The text ends right after a separator, with neither a character nor a line break to close
    // the last field, and the row must not be lost for it.
    Parse("7;seven;");
    EXPECT_EQ(Get(7, 1), u"seven");
}

TEST_F(TextManagerTest, MissingTextsReadAsVisibleMarkers)
{
    Parse("12345;one\r\n");
    // Two different markers: a known number without the column gives the bare text, an unknown
    // number adds itself to it.
    EXPECT_EQ(Get(12345, 2), u"***TEXT*NOT*FOUND***");
    EXPECT_EQ(Get(12346, 1), u"***TEXT*NOT*FOUND*** (id: 12346)");
    EXPECT_FALSE(texts.HasText(12346, 1));
}

TEST_F(TextManagerTest, UnloadingAGroupRemovesItsRowsOnce)
{
    Parse("1;one\r\n2;two\r\n", "menu");
    Parse("3;three\r\n");
    // The empty name is what rows without a group carry, but it cannot be used to unload them; row
    // 3 is still there at the end.
    EXPECT_FALSE(texts.UnloadGroup(String("")));
    EXPECT_FALSE(texts.UnloadGroup(String("unknown")));
    EXPECT_TRUE(texts.UnloadGroup(String("menu")));
    EXPECT_FALSE(texts.UnloadGroup(String("menu")));
    EXPECT_FALSE(texts.HasText(1, 1));
    EXPECT_TRUE(texts.HasText(3, 1));
}

TEST_F(TextManagerTest, TextFilesLoadByFullPathAndMissingFilesAreLogged)
{
    TemporaryFolder folder;
    folder.WriteFile("german.csv", "200;Hallo\r\n");
    EXPECT_TRUE(texts.LoadTextFile(String((folder / "german.csv").c_str()), String(""), true));
    EXPECT_EQ(Get(200, 1), u"Hallo");

    CapturedLog log;
    const std::string missing = folder / "english.csv";
    EXPECT_FALSE(texts.LoadTextFile(String(missing.c_str()), String(""), true));
    // Only the last message is compared, so whatever is logged earlier about opening the file does
    // not matter.
    EXPECT_EQ(log.Messages().back(), "Couldn't load text sheet '" + missing + "'!");
}

// A sheet cut short inside a text, or one a NUL byte ends early, is reported with what was read; a whole
// one, also without its last line break, is not.
TEST_F(TextManagerTest, ASheetCutShortIsReportedAndKeepsTheRowsBeforeTheDamage)
{
    struct Case
    {
        std::string text;
        const char* problem;
        std::size_t rows;
    };
    // A row that is interrupted is kept here and counted, both at an open quote and at a NUL. The
    // NUL lies at offset 8 + 6 = 14, behind "2;zwei", and "3;drei" after it is not read. The last
    // case is 8 + 8 + 16 = 32 bytes long.
    const Case cases[] = {
        {"1;\"eins\"\r\n2;\"zw", "it ends inside a quoted text, cut short (2 rows read)", 2},
        {std::string("1;eins\r\n2;zwei\0\r\n3;drei\r\n", 24), "a NUL byte at offset 14 ends it early (2 rows read)", 2},
        {"1;eins\r\n2;\"zwei; und \"\"drei\"\"\"", nullptr, 2},
        // A whole file block: the NUL behind the data lies past the block's last byte.
        {"1;eins\r\n2;zwei\r\n3;abcdefghijklmn", nullptr, 3},
    };
    TemporaryFolder folder;
    const std::string path = folder / "german.csv";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The cases reuse the numbers 1 to 3, and earlier rows answer first and add to the count,
        // so each case needs an empty manager.
        texts.UnloadAll();
        folder.WriteFile("german.csv", c.text);
        CapturedLog log;
        EXPECT_TRUE(texts.LoadTextFile(String(path.c_str()), String(""), true));
        EXPECT_EQ(texts.GetRowCount(), c.rows);
        EXPECT_EQ(Get(1, 1), u"eins");
        EXPECT_EQ(log.Contains("is damaged"), c.problem != nullptr);
        if (c.problem != nullptr)
        {
            EXPECT_TRUE(log.Contains("Text sheet '" + path + "' is damaged: " + c.problem));
        }
    }
}

// The program loads its text sheet while the TEMP block is installed and keeps the texts after the
// block is gone.
TEST_F(TextManagerTest, OnlyTheFileAndItsBufferComeFromTheTempHeap)
{
    TemporaryFolder folder;
    folder.WriteFile("german.csv", "200;Hallo\r\n201;Tsch\xC3\xBC\xC3\x9F\r\n");
    // Captures only what the block's removal reports: messages captured during the load would be kept
    // in the TEMP block themselves.
    std::optional<CapturedLog> removal;
    {
        // The block is removed at the closing brace, when the capture started after the load is
        // already listening. That capture is declared outside the braces so that its messages can
        // still be read afterwards.
        TempHeapBlock temp(1 << 16);
        ASSERT_TRUE(texts.LoadTextFile(String((folder / "german.csv").c_str()), String(""), true));
        removal.emplace();
    }
    EXPECT_THAT(removal->Messages(), testing::IsEmpty()) << "nothing is left in the TEMP block";
    // Asks which heap owns the characters themselves: they must lie in the default heap, or they
    // would be gone with the block.
    EXPECT_EQ(Memory::GetOwnerHeap(texts.GetText(201, 1).GetWideCString()), &Memory::GetDefaultHeap());
    EXPECT_EQ(Get(201, 1), u"Tschüß");
}

TEST_F(TextManagerTest, SheetsAnswerByRowAndColumn)
{
    TemporaryFolder folder;
    folder.WriteFile("sheet_ENUS.csv", "a;;\"c;\"\"d\"\"\"\r\n# comment line\r\nx#note\r\ny\r\n\xE4\r\n\"p#q\"\r\n");
    FileSystem& files = *Singleton<FileSystem>::GetInstance();
    // LoadSheet is given just "sheet" and finds sheet_ENUS.csv in the folder that this shortcut
    // names.
    files.AddShortcut(String("[PP]"), String(folder.Path().string().c_str()));
    EXPECT_TRUE(texts.LoadSheet(String("labels"), String("sheet")));
    EXPECT_TRUE(texts.HasSheet(String("labels")));
    Text text;
    // Fills the shared Text object on each call, so the check of its mark below applies to the
    // cell fetched just before.
    const auto cell = [&](std::int32_t row, std::int32_t column) {
        texts.GetSheetText(text, String("labels"), row, column);
        return std::u16string(text.GetWideCString());
    };
    EXPECT_EQ(cell(0, 0), u"a");
    EXPECT_TRUE(text.HasManagerMark());
    EXPECT_EQ(cell(0, 2), u"c;\"d\"");
    // In a sheet an empty cell reads as not found, whereas an empty field in a text file is a
    // text.
    EXPECT_EQ(cell(0, 1), u"***NOT*FOUND***");
    // A comment swallows its line break too. The comment line leaves no row, and "x" joins the "y"
    // of the next line.
    EXPECT_EQ(cell(1, 0), u"xy");
    // Here the single byte E4 becomes U+00E4, while the text files above hold their umlauts as two
    // UTF-8 bytes.
    EXPECT_EQ(cell(2, 0), u"\u00E4");
    // Quotes do not keep a "#" from starting a comment.
    EXPECT_EQ(cell(3, 0), u"p");
    texts.GetSheetText(text, String("other"), 4, 2);
    // The marker names the column before the row, the reverse of the call's arguments.
    EXPECT_EQ(std::u16string(text.GetWideCString()), u"***TEXT*NOT*FOUND*** (#2, 4)");
    // The file system object is shared as well, and the folder behind the shortcut disappears with
    // this test.
    files.RemoveShortcut(String("[PP]"));
}

TEST(TextSheetTest, KeepsTheSizeOfTheFileItLoaded)
{
    TemporaryFolder folder;
    folder.WriteFile("sheet.csv", "a;b\r\nc\r\n");
    TextSheet sheet;
    EXPECT_EQ(sheet.GetFileSize(), 0u);
    ASSERT_TRUE(sheet.Load(String((folder / "sheet.csv").c_str())));
    // 3 + 2 + 1 + 2 = 8 bytes, line breaks included.
    EXPECT_EQ(sheet.GetFileSize(), 8u);
}
