/*
 * Checks that scanning XML text gives the same answer whichever instruction set does the work, by
 * running one text through several sets and comparing them with a reference scan. A seeded
 * generator makes the input, so a failure can be repeated from the seed or length it prints. A
 * scan fills a line index besides its result, and the indexes are compared offset by offset.
 * Further tests pin where the text ends and what a copying scan leaves in its target.
 */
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
    // Eleven characters with <, > and / listed twice, so markup makes up about six picks in
    // eleven. The array's own NUL is a twelfth byte, which the sizeof - 1 below keeps out; inside
    // the soup it would end the scanned text early.
    const char alphabet[] = "<>/\n a\"=<>/";
    std::string text;
    while (text.size() < length)
    {
        // Unsigned arithmetic wraps, so a seed gives the same text at every run. The pick takes
        // the top eight bits because the low bits of such a generator repeat after short cycles.
        seed = seed * 1664525u + 1013904223u;
        text += alphabet[(seed >> 24) % (sizeof(alphabet) - 1)];
    }
    return text;
}

// Whether the two indexes give every offset up to the text's end the same line and column.
testing::AssertionResult IndexLinesAlike(const XmlLineIndex& lines, const XmlLineIndex& expected, std::size_t length)
{
    for (std::size_t offset = 0; offset <= length; ++offset)
    {
        std::int32_t line = 0;
        std::int32_t column = 0;
        std::int32_t expectedLine = 0;
        std::int32_t expectedColumn = 0;
        lines.Find(offset, line, column);
        expected.Find(offset, expectedLine, expectedColumn);
        if (line != expectedLine || column != expectedColumn)
            return testing::AssertionFailure() << "line " << line << " column " << column << " instead of " << expectedLine
                                               << ", " << expectedColumn << " at " << offset;
    }
    return testing::AssertionSuccess();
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
        // Lengths 3017, 3034 and 3051 leave 9, 26 and 43 bytes after the last full 64-byte block,
        // so the tail is compared as well as the whole blocks.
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
                // Both scans read the same buffer, so the pointers can be compared directly.
                EXPECT_EQ(scan.tooDeep, expected.tooDeep) << seed;
                EXPECT_TRUE(IndexLinesAlike(lines, expectedLines, text.size())) << seed;
            }
        }
    }
}

TEST(XmlTextScan, TheTextEndsAtItsFirstNulInEveryInstructionSet)
{
    // Deeper than the limit after the NUL, wherever it falls in its block.
    std::string deep;
    // The <= opens one element more than the limit, and none is closed.
    for (std::size_t level = 0; level <= XML_MAXIMUM_NESTING_DEPTH; ++level)
        deep += "<e>\n";
    const XmlScanInstructions sets[] = {XmlScanInstructions::Sse2, XmlScanInstructions::Avx2,
                                        XmlScanInstructions::Avx512};
    // The NUL falls on the first byte of a block (0, 64), inside one (5, 65, 130) and on the last
    // byte (63).
    for (const std::size_t nulAt : {0u, 5u, 63u, 64u, 65u, 130u})
    {
        std::string text = ScanSoup(nulAt, 7).substr(0, nulAt);
        // The string's size counts the NUL and what follows, so the scan is given the full size
        // and has to find the end itself.
        text += '\0';
        text += deep;
        for (const XmlScanInstructions instructions : sets)
        {
            XmlLineIndex lines;
            const XmlTextScan scan =
                ScanXmlText(text.c_str(), text.size(), XML_MAXIMUM_NESTING_DEPTH, lines, instructions);
            EXPECT_EQ(scan.length, nulAt);
            EXPECT_EQ(scan.tooDeep, nullptr) << nulAt;
            // The shortest element, such as <a/>, takes four characters: 130 characters hold at
            // most 32 elements, and none fit before a NUL at 0.
            EXPECT_LE(scan.elementCount, nulAt / 4) << nulAt;
            std::int32_t line = 0;
            std::int32_t column = 0;
            lines.Find(nulAt, line, column);
            EXPECT_GE(line, 1) << nulAt;
            // Two index blocks past the end no line is known, which Find reports as -1.
            lines.Find(nulAt + 2 * XmlLineIndex::BLOCK_SIZE, line, column);
            EXPECT_EQ(line, -1) << nulAt;
        }
    }
}

TEST(XmlTextScan, ACopyingScanLeavesAnExactCopyAndReportsPositionsInIt)
{
    const XmlScanInstructions sets[] = {XmlScanInstructions::Sse2, XmlScanInstructions::Avx2,
                                        XmlScanInstructions::Avx512};
    const std::size_t limits[] = {std::numeric_limits<std::size_t>::max(), 3};
    for (const std::size_t length : {0u, 63u, 64u, 1000u})
    {
        const std::string text = ScanSoup(length, 11);
        for (const std::size_t limit : limits)
        {
            XmlLineIndex expectedLines;
            const XmlTextScan expected = ScanXmlText(text.c_str(), text.size(), limit, expectedLines);
            for (const XmlScanInstructions instructions : sets)
            {
                // Filled with x and one longer than the text, so the comparison below also proves
                // that the scan wrote the closing NUL, even for length 0.
                std::string copy(length + 1, 'x');
                XmlLineIndex lines;
                const XmlTextScan scan = ScanXmlTextCopy(text.c_str(), copy.data(), length, limit, lines, instructions);
                EXPECT_EQ(copy, text + '\0') << length;
                EXPECT_EQ(scan.elementCount, expected.elementCount) << length;
                EXPECT_EQ(scan.length, expected.length) << length;
                // The two scans point into different buffers, so offsets are compared, with -1 for
                // no position. A pointer into the source instead of the copy would fail here.
                EXPECT_EQ(scan.tooDeep != nullptr ? scan.tooDeep - copy.data() : -1,
                          expected.tooDeep != nullptr ? expected.tooDeep - text.c_str() : -1)
                    << length;
                EXPECT_TRUE(IndexLinesAlike(lines, expectedLines, length)) << length;
            }
        }
    }
}
