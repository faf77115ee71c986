/*
 * Checks the two steps that turn debug text into geometry, neither of which needs a device here.
 * LayoutDebugText fills a DebugGlyphList with codes and positions and returns the height of the
 * text; WriteGlyphVertices then expands one glyph into two textured triangles. Positions are half
 * a pixel up and left of the requested point.
 */
#include "render/immediate/DebugGlyphList.h"
#include "render/immediate/DebugGlyphVertices.h"
#include "render/immediate/DebugTextLayout.h"
#include "render/immediate/ImmediateVertex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct LayoutCase
{
    std::string text;
    float scale;
    std::vector<DebugGlyph> glyphs;
    float height;
};

// GoogleTest finds this overload by argument type and prints the text for a failing case instead
// of the raw bytes of the struct.
void PrintTo(const LayoutCase& layoutCase, std::ostream* out) { *out << '"' << layoutCase.text << '"'; }

class DebugTextLayoutCases : public ::testing::TestWithParam<LayoutCase>
{
};
} // namespace

TEST_P(DebugTextLayoutCases, PlacesGlyphsAndMeasuresLines)
{
    const LayoutCase& layoutCase = GetParam();
    DebugGlyphList glyphs;
    // This leftover glyph must be gone after the layout, or the count and the first glyph would be
    // wrong.
    glyphs.Add('Z', 1.0f, 1.0f);
    const float height =
        LayoutDebugText(layoutCase.text.data(), layoutCase.text.size(), 10.0f, 20.0f, layoutCase.scale, glyphs);
    EXPECT_FLOAT_EQ(height, layoutCase.height);
    // Fatal on purpose: the loop indexes the expected vector with the list's count.
    ASSERT_EQ(glyphs.GetCount(), static_cast<std::int32_t>(layoutCase.glyphs.size()));
    for (std::int32_t i = 0; i < glyphs.GetCount(); ++i)
    {
        EXPECT_EQ(glyphs[i].code, layoutCase.glyphs[static_cast<std::size_t>(i)].code) << i;
        EXPECT_FLOAT_EQ(glyphs[i].x, layoutCase.glyphs[static_cast<std::size_t>(i)].x) << i;
        EXPECT_FLOAT_EQ(glyphs[i].y, layoutCase.glyphs[static_cast<std::size_t>(i)].y) << i;
    }
}

// At scale 2 a line is 32 high, so 'B' lies at 19.5 + 32 = 51.5. A space advances by 8 without a
// glyph, while '\r' does neither: 'B' is at 9.5 + 16 = 25.5 and '!' at 33.5. A final '\n' adds no
// line, and empty text still counts as one.
INSTANTIATE_TEST_SUITE_P(
    Texts, DebugTextLayoutCases,
    ::testing::Values(LayoutCase{"A\nB", 2.0f, {{'A', 9.5f, 19.5f}, {'B', 9.5f, 51.5f}}, 64.0f},
                      LayoutCase{"A\n", 1.0f, {{'A', 9.5f, 19.5f}}, 16.0f},
                      LayoutCase{"   ", 1.0f, {}, 16.0f},
                      LayoutCase{"A B\r!", 1.0f, {{'A', 9.5f, 19.5f}, {'B', 25.5f, 19.5f}, {'!', 33.5f, 19.5f}}, 16.0f},
                      LayoutCase{"\n\nx", 0.5f, {{'x', 9.5f, 35.5f}}, 24.0f},
                      LayoutCase{"", 1.0f, {}, 16.0f}));

TEST(DebugTextLayout, GlyphsPastTheListsCapacityAreDroppedNotWritten)
{
    DebugGlyphList glyphs;
    const std::string text(DebugGlyphList::CAPACITY + 10, 'x');
    EXPECT_FLOAT_EQ(LayoutDebugText(text.data(), text.size(), 0.0f, 0.0f, 1.0f, glyphs), 16.0f);
    ASSERT_EQ(glyphs.GetCount(), DebugGlyphList::CAPACITY);
    // The last glyph kept has index 1023, so x is 8 * 1023 - 0.5 = 8183.5.
    EXPECT_FLOAT_EQ(glyphs[DebugGlyphList::CAPACITY - 1].x, -0.5f + 8.0f * (DebugGlyphList::CAPACITY - 1));
    EXPECT_FALSE(glyphs.Add('y', 0.0f, 0.0f));
    EXPECT_EQ(glyphs.GetCount(), DebugGlyphList::CAPACITY);
}

TEST(DebugGlyphVertices, CoverTheGlyphsCellAsTwoTriangles)
{
    TexturedVertex vertices[VERTICES_PER_GLYPH];
    WriteGlyphVertices(DebugGlyph{'A', 9.5f, 19.5f}, 2.0f, 0x80FF0000u, vertices);
    // 'A' (65) lies in column 1, row 2 of the 32 x 8 cells.
    const float uL = 1.0f / 32.0f, uR = 2.0f / 32.0f, vT = 2.0f / 8.0f, vB = 3.0f / 8.0f;
    // At scale 2 the cell is 16 x 32, which puts the far corner at 25.5, 51.5. The second triangle
    // repeats the top right and bottom left corners.
    const TexturedVertex expected[VERTICES_PER_GLYPH] = {
        {9.5f, 19.5f, 0.0f, 0x80FF0000u, uL, vT},  {25.5f, 19.5f, 0.0f, 0x80FF0000u, uR, vT},
        {9.5f, 51.5f, 0.0f, 0x80FF0000u, uL, vB},  {25.5f, 19.5f, 0.0f, 0x80FF0000u, uR, vT},
        {25.5f, 51.5f, 0.0f, 0x80FF0000u, uR, vB}, {9.5f, 51.5f, 0.0f, 0x80FF0000u, uL, vB},
    };
    for (int i = 0; i < VERTICES_PER_GLYPH; ++i)
    {
        EXPECT_FLOAT_EQ(vertices[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(vertices[i].y, expected[i].y) << i;
        EXPECT_FLOAT_EQ(vertices[i].z, 0.0f) << i;
        EXPECT_EQ(vertices[i].colour, expected[i].colour) << i;
        EXPECT_FLOAT_EQ(vertices[i].u, expected[i].u) << i;
        EXPECT_FLOAT_EQ(vertices[i].v, expected[i].v) << i;
    }
}

TEST(DebugGlyphVertices, CodesFrom128DrawAQuestionMark)
{
    TexturedVertex vertices[VERTICES_PER_GLYPH];
    // Code 200 is replaced when the vertices are written, not in the layout. Vertex 4 is the
    // bottom right corner, hence the far edge of the cell.
    WriteGlyphVertices(DebugGlyph{200, 0.0f, 0.0f}, 1.0f, 0, vertices);
    // '?' (63) lies in column 31, row 1.
    EXPECT_FLOAT_EQ(vertices[0].u, 31.0f / 32.0f);
    EXPECT_FLOAT_EQ(vertices[0].v, 1.0f / 8.0f);
    EXPECT_FLOAT_EQ(vertices[4].u, 1.0f);
    EXPECT_FLOAT_EQ(vertices[4].v, 2.0f / 8.0f);
}
