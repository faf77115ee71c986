// The sample-data generator writes a CSV table only when every row ends with CR LF, holds as many cells
// as the first and is UTF-8; the games' own rows of the shared tables are written so.
#include "tests/data/files/TemporaryFolder.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleGames.h"
#include "tools/sampleminigames/SampleMiniGameData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

TEST(SampleCsvShapeTest, ATableIsWrittenOnlyWithEqualRowsCrLfAndUtf8)
{
    struct Case
    {
        std::string text;
        const char* problem;
    };
    const Case cases[] = {
        {"", ""},
        {"id;text\r\n1;\"a;b\"\r\n2;\"say \"\"hi\"\"\r\nthere\"\r\n", ""},
        {"1;Gr\xC3\xBC\xC3\x9F" "e\r\n", ""},
        {"a;b\r\nc\r\n", "row 2 has 1 cells, the first 2"},
        {"a;b\r\nc;d;e\r\n", "row 2 has 3 cells, the first 2"},
        {"a;b\nc;d\r\n", "row 1 does not end with CR LF"},
        {"a;b\r\nc;d", "row 2 does not end with CR LF"},
        {"a;b\rc;d\r\n", "row 1 does not end with CR LF"},
        {"a;\"b\r\n", "row 1 does not end with CR LF"},
        {"a;\xFF\r\n", "row 1 is not UTF-8"},
        {"a;\xC3\r\n", "row 1 is not UTF-8"},
    };
    for (const Case& test : cases)
    {
        std::string problem;
        EXPECT_EQ(CheckCsvShape(test.text, problem), std::string(test.problem).empty()) << test.text;
        EXPECT_EQ(problem, test.problem) << test.text;
    }
}

namespace
{
bool WriteNoFolder(const SampleFolder& /*folder*/)
{
    return true;
}

const SampleGameRegistration sampleCsvGame{"SampleCsvShapeMiniGame",
                                           &WriteNoFolder,
                                           {{2500, "Ziel: \"Mitte\"; schnell!"}, {2501, "Gr\xC3\xBC\xC3\x9F"}},
                                           {{"2500", "pc", "3", "Zielen; dann schie\xC3\x9F" "en", "0", ""}}};
} // namespace

TEST(SampleCsvShapeTest, AGamesRowsJoinTheSharedTablesQuotedWhereTheyMustBe)
{
    const std::string texts = SampleGameTextRows();
    EXPECT_NE(texts.find("2500;\"Ziel: \"\"Mitte\"\"; schnell!\"\r\n"), std::string::npos) << texts;
    EXPECT_NE(texts.find("2501;\"Gr\xC3\xBC\xC3\x9F\"\r\n"), std::string::npos) << texts;
    const std::string pages = SampleGameTutorialRows();
    EXPECT_NE(pages.find("2500;pc;3;\"Zielen; dann schie\xC3\x9F" "en\";0;\r\n"), std::string::npos) << pages;
    std::string problem;
    EXPECT_TRUE(CheckCsvShape("0;\"x\"\r\n" + texts, problem)) << problem;
    EXPECT_TRUE(CheckCsvShape("ID;Platform;Icon 1;Text 1;Icon 2;Text 2\r\n" + pages, problem)) << problem;
}

// The show's copy of the sample data: the sample minigames' pages join the shipped ones under keys of
// their own, the table keeps its shape, and one sample game has its tutorial picture; a copy without a
// table is refused.
TEST(SampleCsvShapeTest, TheSampleMiniGamesTutorialPagesJoinTheShowsTable)
{
    TemporaryFolder root;
    const SampleFolder folder(root.Path());
    EXPECT_FALSE(WriteSampleMiniGameTutorials(folder));

    const std::string shipped = "ID;Platform;Icon 1;Text 1;Icon 2;Text 2\r\n100;pc;3;Leertaste;0;\r\n";
    ASSERT_TRUE(folder.WriteText(kSampleTutorialTable, shipped));
    ASSERT_TRUE(WriteSampleMiniGameTutorials(folder));
    std::ifstream in(root.Path() / kSampleTutorialTable, std::ios::binary);
    const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(table.find("\n100;pc;3;Leertaste"), std::string::npos) << table;
    EXPECT_NE(table.find("\n2600;pc;3;Probe 0"), std::string::npos) << table;
    EXPECT_NE(table.find("\n4100;pc;3;Probe 15"), std::string::npos) << table;
    std::string problem;
    EXPECT_TRUE(CheckCsvShape(table, problem)) << problem;
    EXPECT_TRUE(std::filesystem::is_regular_file(root.Path() / kSampleTutorialPictures / "SampleAction01MiniGame_01.tga"));
}
