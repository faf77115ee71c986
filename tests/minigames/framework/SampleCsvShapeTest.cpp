// The sample-data generator writes a CSV table only when every row ends with CR LF, holds as many cells
// as the first and is UTF-8.
#include "tools/sampledata/SampleFolder.h"

#include <gtest/gtest.h>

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
