/*
 * Checks how CsvTable turns semicolon-separated text into rows and cells, and what it logs about
 * missing or damaged input. Each test writes small files into its own TemporaryFolder, loads them
 * and compares cells, counts, line numbers or captured messages. Rows of several files gather in
 * one table, so a case that needs a fresh start builds a new table. The shuffle test also depends
 * on the global random generator, which has to be seeded before each shuffle.
 */
#include "data/xml/CsvTable.h"

#include "foundation/core/RandomGenerator.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing::ElementsAre;

namespace
{
// Copies the table into nested vectors so that gtest can compare it whole. Each row is walked by
// its own cell count, so rows of unequal length keep their shape and no cell outside the table is
// asked for, which would log a message.
std::vector<std::vector<std::string>> Cells(const CsvTable& table)
{
    std::vector<std::vector<std::string>> rows;
    for (std::int32_t row = 0; row < table.GetRowCount(); ++row)
    {
        rows.emplace_back();
        for (std::int32_t column = 0; column < table.GetCellCount(row); ++column)
            rows.back().emplace_back(table.GetCell(row, column));
    }
    return rows;
}

String CsvPath(const TemporaryFolder& folder, const char* name)
{
    return String((folder / name).c_str());
}

using Rows = std::vector<std::vector<std::string>>;
} // namespace

TEST(CsvTable, ParsesRowsCellsAndQuotes)
{
    struct Case
    {
        const char* text;
        Rows rows;
    };
    // Only CR LF ends a row. A lone line feed vanishes, which joins "b" and "c" to "bc", while a
    // lone CR stays in its cell. Quotes keep a semicolon from separating cells but do not keep CR
    // LF from ending the row. A blank line gives no row, yet a line holding just ";" gives two
    // empty cells.
    const Case cases[] = {
        {"a;b\r\nc;d", {{"a", "b"}, {"c", "d"}}},
        {"a;b\r\nc;d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"\"x;y\";\"say \"\"hi\"\"\"\r\n", {{"x;y", "say \"hi\""}}},
        {"\"two\r\nlines\";z", {{"two"}, {"lines", "z"}}},
        {"a;b\nc;d\r\n", {{"a", "bc", "d"}}},
        {";\r\n\r\nx\r\n", {{"", ""}, {"x"}}},
        {"a\rb;\xC3\xA4\r\n", {{"a\rb", "\xC3\xA4"}}},
        {"", {}},
    };
    TemporaryFolder folder;
    for (const Case& test : cases)
    {
        folder.WriteFile("table.csv", test.text);
        // The table has to be new for each case, because Load adds its rows to those already
        // there.
        CsvTable table;
        ASSERT_TRUE(table.Load(CsvPath(folder, "table.csv"), false)) << test.text;
        EXPECT_EQ(Cells(table), test.rows) << test.text;
    }
}

TEST(CsvTable, SkippingTheFirstRowDropsOnlyTheHeaderOfThatFile)
{
    TemporaryFolder folder;
    folder.WriteFile("one.csv", "head1\r\na\r\nb");
    folder.WriteFile("two.csv", "head2\r\nc");
    CsvTable table;
    EXPECT_EQ(table.GetLength(), 0);
    ASSERT_TRUE(table.Load(CsvPath(folder, "one.csv"), false));
    // one.csv holds 5 + 2 + 1 + 2 + 1 = 11 bytes and two.csv 8, so the expected 13 and 10 are each
    // two more than the file loaded last; the lengths are not added up.
    EXPECT_EQ(table.GetLength(), 13);
    ASSERT_TRUE(table.Load(CsvPath(folder, "two.csv"), true));
    EXPECT_EQ(table.GetLength(), 10);
    EXPECT_EQ(Cells(table), (Rows{{"head1"}, {"a"}, {"b"}, {"c"}}));
}

TEST(CsvTable, MissingFilesAndEmptyInputsFailOrCountZero)
{
    TemporaryFolder folder;
    CsvTable table;
    CapturedLog log;
    EXPECT_FALSE(table.Load(CsvPath(folder, "missing.csv"), false));
    // An empty list of candidates counts as a failure, just as a file that is missing does.
    EXPECT_FALSE(table.LoadFirst({}, false));
    EXPECT_EQ(table.GetRowCount(), 0);
    EXPECT_EQ(table.GetColumnCount(), 0);
    EXPECT_EQ(table.GetCellCount(0), 0);

    folder.WriteFile("first.csv", "a;b;c\r\n");
    // The existing file comes first in the list, so the missing one behind it does not spoil the
    // result.
    EXPECT_TRUE(table.LoadFirst({CsvPath(folder, "first.csv"), CsvPath(folder, "missing.csv")}, false));
    EXPECT_EQ(table.GetColumnCount(), 3);
}

TEST(CsvTable, AShortRowIsReportedWithItsFileAndLineInsteadOfReadPast)
{
    TemporaryFolder folder;
    folder.WriteFile("quiz.csv", "q;a;b\r\nshort\r\nwhat\nelse;x;y\r\n");
    CsvTable table;
    ASSERT_TRUE(table.Load(CsvPath(folder, "quiz.csv"), false));
    // The log is captured only after loading, so the list below holds nothing but the two failed
    // accesses, in the order they were made.
    CapturedLog log;
    EXPECT_STREQ(table.GetCell(2, 1), "x");
    EXPECT_STREQ(table.GetCell(1, 1), "");
    EXPECT_STREQ(table.GetCell(3, 0), "");
    const std::string path = folder / "quiz.csv";
    EXPECT_THAT(log.Messages(), ElementsAre("CsvTable: '" + path + "' line 2 has 1 cells, cell 1 asked for\n",
                                            "CsvTable: row 3 asked for, the table has 3 rows\n"));
    // A reader that reports a row itself names the same line.
    EXPECT_EQ(table.GetLine(1), 2);
    EXPECT_EQ(table.GetLine(2), 3);
    EXPECT_EQ(table.GetLine(3), 0);
}

// With logging off too, a player sees on standard error which line of which table was short.
TEST(CsvTable, AShortRowReachesStandardErrorWithLoggingOff)
{
    TemporaryFolder folder;
    folder.WriteFile("quiz.csv", "q;a;b\r\nshort\r\nx;y;z\r\n");
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // In this style gtest runs the test again from its start in a new process, which makes a
    // folder of its own. The pattern below therefore accepts whatever path stands before quiz.csv.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            EnableLogToStandardError(false);
            CsvTable table;
            const bool loaded = table.Load(CsvPath(folder, "quiz.csv"), false);
            const bool empty = table.GetCell(1, 2)[0] == '\0' && table.GetCell(3, 0)[0] == '\0';
            std::exit(loaded && empty ? 0 : 1);
        },
        ::testing::ExitedWithCode(0),
        "^velmora: CsvTable: '[^']*quiz\\.csv' line 2 has 1 cells, cell 2 asked for\n"
        "velmora: CsvTable: row 3 asked for, the table has 3 rows\n$");
    // The flag is global to the test program, so the earlier style is put back for the tests that
    // follow.
    GTEST_FLAG_SET(death_test_style, style);
}

// A table cut short or holding a NUL is read as far as it goes and reported once; a whole one, also
// without its last line break, or with a short row inside or as its last line, is not (tables such as the
// tutorial's and the voice-overs' have rows shorter than their first).
TEST(CsvTable, ATableCutShortIsReportedAndReadAsFarAsItGoes)
{
    struct Case
    {
        std::string text;
        const char* problem;
        std::int32_t rows;
    };
    // The missing line break is what tells a cut from a short row: "half;a" at the very end is
    // reported, "short;a" followed by CR LF is not. The NUL case passes its length of 14, since a
    // string built from the bare literal would stop at the NUL. The NUL sits at offset 7 + 3 = 10,
    // and the row it interrupts is not counted.
    const Case cases[] = {
        {"q;a;b\r\nx;y;z\r\nhalf;a", "its last row (line 3) has 2 of the 3 cells of its first, cut short", 3},
        {"q;a;b\r\nx;y;z\r\nshort;a\r\n", nullptr, 3},
        {"q;a;b\r\nx;\"y is cu", "it ends inside a quoted cell, cut short (2 rows read)", 2},
        {std::string("q;a;b\r\nx;y\0z\r\n", 14), "a NUL byte at offset 10 ends it early (1 rows read)", 1},
        {"q;a;b\r\nshort\r\nx;y;z", nullptr, 3},
        {"q;a;b\r\nx;\"y;1\";z\r\n", nullptr, 2},
    };
    TemporaryFolder folder;
    const std::string path = folder / "table.csv";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        folder.WriteFile("table.csv", c.text);
        CapturedLog log;
        CsvTable table;
        ASSERT_TRUE(table.Load(CsvPath(folder, "table.csv"), false));
        EXPECT_EQ(table.GetRowCount(), c.rows);
        EXPECT_EQ(log.Contains("is damaged"), c.problem != nullptr);
        if (c.problem != nullptr)
        {
            EXPECT_TRUE(log.Contains("CsvTable: '" + path + "' is damaged: " + c.problem));
        }
    }
}

TEST(CsvTable, ShuffleFollowsTheSeededEngineGenerator)
{
    TemporaryFolder folder;
    folder.WriteFile("rows.csv", "0\r\n1\r\n2\r\n3\r\n");
    // Seeds the shared generator anew on each call; otherwise the second shuffle would go on from
    // where the first left the sequence. The expected order agrees with remainders by row number
    // plus one: 41 % 2 = 1, 18467 % 3 = 2 and 6334 % 4 = 2.
    const auto shuffled = [&]() {
        CsvTable table;
        table.Load(CsvPath(folder, "rows.csv"), false);
        g_randomGenerator->SetSeed(1);
        table.ShuffleRows();
        return Cells(table);
    };
    // Seed 1 draws 41, 18467, 6334: rows 1 and 2 stay, row 3 changes place with row 2.
    EXPECT_EQ(shuffled(), (Rows{{"0"}, {"1"}, {"3"}, {"2"}}));
    EXPECT_EQ(shuffled(), shuffled());
}
