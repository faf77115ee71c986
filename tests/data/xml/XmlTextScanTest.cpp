#include "data/xml/XmlTextScan.h"

#include "data/xml/XmlLineIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace
{
// Markup-like soup: every character the scan looks for, in runs that cross its 64-byte blocks.
std::string ScanSoup(std::size_t length, std::uint32_t seed)
{
    const char alphabet[] = "<>/\n a\"=<>/";
    std::string text;
    while (text.size() < length)
    {
        seed = seed * 1664525u + 1013904223u;
        text += alphabet[(seed >> 24) % (sizeof(alphabet) - 1)];
    }
    return text;
}
} // namespace

TEST(XmlTextScan, EveryInstructionSetCountsAndIndexesAlike)
{
    const XmlScanInstructions wider[] = {XmlScanInstructions::Avx2, XmlScanInstructions::Avx512,
                                         XmlScanInstructions::Widest};
    // Without a limit the count is the bound the blocks give; with one the soup is read for its nesting.
    const std::size_t limits[] = {std::numeric_limits<std::size_t>::max(), 3};
    for (const std::uint32_t seed : {1u, 2u, 3u})
    {
        const std::string text = ScanSoup(3000 + seed * 17, seed);
        for (const std::size_t limit : limits)
        {
            XmlLineIndex expectedLines;
            const XmlTextScan expected =
                ScanXmlText(text.c_str(), text.size(), limit, expectedLines, XmlScanInstructions::Sse2);
            for (const XmlScanInstructions instructions : wider)
            {
                XmlLineIndex lines;
                const XmlTextScan scan = ScanXmlText(text.c_str(), text.size(), limit, lines, instructions);
                EXPECT_EQ(scan.elementCount, expected.elementCount) << seed;
                EXPECT_EQ(scan.depthBound, expected.depthBound) << seed;
                EXPECT_EQ(scan.tooDeep, expected.tooDeep) << seed;
                for (std::size_t offset = 0; offset <= text.size(); ++offset)
                {
                    std::int32_t line = 0;
                    std::int32_t column = 0;
                    std::int32_t expectedLine = 0;
                    std::int32_t expectedColumn = 0;
                    lines.Find(offset, line, column);
                    expectedLines.Find(offset, expectedLine, expectedColumn);
                    ASSERT_EQ(line, expectedLine) << seed << " at " << offset;
                    ASSERT_EQ(column, expectedColumn) << seed << " at " << offset;
                }
            }
        }
    }
}
