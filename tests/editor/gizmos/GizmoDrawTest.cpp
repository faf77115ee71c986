/*
 * Runs GizmoDraw's shapes through the immediate renderer and checks the vertices, colours and
 * states that reached the device. The fixture records the user-primitive draws of one lambda and
 * hands them back in the order they were issued, so the indices in the tests fix a shape's draw
 * order as well as its draw count. Colour packing and scaling is plain arithmetic and is tested
 * without a device. The half-height of a ring's band is kept for the whole process once a first
 * ring has set it, so its actual value is checked only in child processes, while the other ring
 * test reads it back from the drawing.
 */
#include "editor/gizmos/GizmoDraw.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Scalar.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector4.h"
#include "platform/d3d9/Direct3DDevice9.h"
#include "render/device/RenderStateStack.h"
#include "render/immediate/ImmediateVertex.h"
#include "tests/render/immediate/ImmediateDrawFixture.h"
#include "tests/support/ThreadsafeDeathTests.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

using ::testing::ElementsAre;
using ::testing::Each;

namespace
{
// One draw as the device received it: its kind, its coloured vertices and its cull mode.
struct Drawn
{
    D3DPRIMITIVETYPE type;
    // Counts primitives, not vertices: a strip of four vertices counts as 2.
    std::uint32_t primitives;
    std::vector<ColorVertex> vertices;
    std::uint32_t cullMode;
};

// Byte channels of an ARGB renderer colour as red, green, blue, alpha.
std::vector<int> Channels(std::uint32_t argb)
{
    // The order follows Color32's arguments, so expected lists read the same way: 0x7FFF0000 gives
    // {255, 0, 0, 127}.
    return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF),
            static_cast<int>(argb >> 24)};
}

// Allows each byte to be off by one, because a float product just under a whole number loses a
// full step when truncated. The channels are signed ints, so the difference cannot wrap. The
// expected list must hold four entries.
MATCHER_P(ChannelsNear, expected, "")
{
    const std::vector<int> channels = Channels(arg);
    for (std::size_t i = 0; i < 4; ++i)
        if (std::abs(channels[i] - expected[i]) > 1)
            return false;
    return true;
}

// Compares the position only, so a vertex's colour needs its own check. The tolerance is absolute:
// near 109.5 neighbouring floats are about 7.6e-6 apart, which leaves room for a single rounding
// step.
MATCHER_P3(At, x, y, z, "")
{
    return std::fabs(arg.x - x) < 1e-5f && std::fabs(arg.y - y) < 1e-5f && std::fabs(arg.z - z) < 1e-5f;
}

class GizmoDrawTest : public ImmediateDrawFixture
{
protected:
    // What the drawing sent to the device.
    std::vector<Drawn> Draws(const std::function<void()>& draw)
    {
        // The tests compare exact draw counts from one call to the next, so each recording has to
        // start empty and be switched on before the lambda runs.
        Direct3DDevice().RecordUserPrimitives(true);
        draw();
        std::vector<Drawn> draws;
        for (const D3D9UserPrimitiveDraw& record : Direct3DDevice().GetUserPrimitiveDraws())
        {
            Drawn drawn{record.type, record.primitiveCount, {}, 0};
            // The record holds raw bytes, and the vertex count comes from dividing by the size of
            // ColorVertex. Every draw made inside the lambda must therefore use that vertex
            // layout; another one would be read as wrong positions and colours.
            drawn.vertices.resize(record.vertices.size() / sizeof(ColorVertex));
            std::memcpy(drawn.vertices.data(), record.vertices.data(), drawn.vertices.size() * sizeof(ColorVertex));
            const auto cull = record.renderStates.find(D3DRS_CULLMODE);
            // Zero is none of the D3DCULL values, which start at 1, so a draw without a recorded
            // cull mode cannot pass for D3DCULL_NONE.
            drawn.cullMode = cull != record.renderStates.end() ? cull->second : 0;
            draws.push_back(drawn);
        }
        Direct3DDevice().RecordUserPrimitives(false);
        return draws;
    }

    // The band's half-height as a ring of the radius draws it now: the height of its first upper edge.
    float BandHalfHeight(float radius)
    {
        // With the centre at the origin and no rotation, the y of the first vertex is the
        // half-height itself. The first call in a process also fixes that height for later rings.
        const std::vector<Drawn> ring =
            Draws([&] { GizmoDraw::RingBand(Vector3(0, 0, 0), radius, Color32(255, 0, 0, 255), Quaternion()); });
        return ring.at(0).vertices.at(0).y;
    }

    static std::size_t Count(const std::vector<Drawn>& draws, D3DPRIMITIVETYPE type)
    {
        std::size_t count = 0;
        for (const Drawn& drawn : draws)
            count += drawn.type == type ? 1 : 0;
        return count;
    }
};

TEST(GizmoColours, PackingDimmingAndScalingFromOneTable)
{
    struct Case
    {
        const char* name;
        Color32 result;
        Color32 expected;
    };
    // Dimming halves the colours and takes a third of alpha, both rounded down: 255 gives 127 and
    // 85, while 3 gives 1 and an alpha of 8 gives 2. Scaling rounds down too, 255 * 0.25 = 63.75
    // becoming 63, and 128 * 2 = 256 has to stop at 255 instead of carrying into the next channel.
    const Case cases[] = {
        {"dimmed opaque white", GizmoDraw::Dimmed(Color32(255, 255, 255, 255)), Color32(127, 127, 127, 85)},
        {"dimmed from floats", GizmoDraw::Dimmed(Vector4(1.0f, 1.0f, 1.0f, 1.0f)), Color32(127, 127, 127, 85)},
        {"dimmed odd bytes", GizmoDraw::Dimmed(Color32(1, 3, 200, 8)), Color32(0, 1, 100, 2)},
        {"half alpha only", GizmoDraw::Scale(Color32(255, 0, 255, 255), Vector4(1, 1, 1, 0.5f)), Color32(255, 0, 255, 127)},
        {"a quarter of every channel", GizmoDraw::Scale(Color32(255, 255, 255, 255), 0.25f), Color32(63, 63, 63, 63)},
        {"above 1 is clamped, not carried", GizmoDraw::Scale(Color32(255, 128, 0, 255), 2.0f), Color32(255, 255, 0, 255)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.name;
    // Color32 keeps alpha in its lowest byte and the renderer wants it in the highest, so 0x44
    // moves to the front and the other three bytes shift down.
    EXPECT_EQ(GizmoDraw::ToRenderer(Color32(0x11223344u)), 0x44112233u);
}

TEST_F(GizmoDrawTest, ScreenPrimitivesMoveHalfAPixelToTheTopLeft)
{
    const Color32 red(255, 0, 0, 255);
    // Direct3D 9 puts pixel centres on whole coordinates, so the shift of half a pixel makes the
    // shape cover the intended pixels: (10, 20) arrives as (9.5, 19.5).
    const std::vector<Drawn> line = Draws([&] { GizmoDraw::ScreenLine(Vector2(10, 20), Vector2(30, 40), red); });
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0].type, D3DPT_LINELIST);
    EXPECT_THAT(line[0].vertices[0], At(9.5f, 19.5f, 0.0f));
    EXPECT_THAT(line[0].vertices[1], At(29.5f, 39.5f, 0.0f));
    EXPECT_EQ(line[0].vertices[1].colour, 0xFFFF0000u);

    const std::vector<Drawn> triangle = Draws([&] {
        GizmoDraw::ScreenTriangle(Vector2(0, 0), Vector2(4, 0), Vector2(0, 4), red, Color32(0, 255, 0, 255),
                                  Color32(0, 0, 255, 128));
    });
    ASSERT_EQ(triangle.size(), 1u);
    EXPECT_THAT(triangle[0].vertices[2], At(-0.5f, 3.5f, 0.0f));
    EXPECT_EQ(triangle[0].vertices[1].colour, 0xFF00FF00u);
    EXPECT_EQ(triangle[0].vertices[2].colour, 0x800000FFu);

    // The last two numbers are a width and a height, not a second corner: the far corner is 10 +
    // 100 - 0.5 = 109.5 and 20 + 50 - 0.5 = 69.5.
    const std::vector<Drawn> outline = Draws([&] { GizmoDraw::ScreenRectOutline(10, 20, 100, 50, red); });
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0].primitives, 4u) << "the four edges";
    EXPECT_THAT(outline[0].vertices[0], At(9.5f, 19.5f, 0.0f));
    EXPECT_THAT(outline[0].vertices[3], At(109.5f, 69.5f, 0.0f));
}

// Whatever ring of this process fixed the band's height, every ring after shares it.
TEST_F(GizmoDrawTest, EveryRingIsABandOfOneKeptHeight)
{
    const Color32 red(255, 0, 0, 255);
    std::vector<float> heights;
    for (float radius : {1.0f, 4.0f})
    {
        const std::vector<Drawn> ring = Draws([&] { GizmoDraw::RingBand(Vector3(0, 0, 0), radius, red, Quaternion()); });
        // Each of the 64 pieces issues three draws in turn: the upper edge, the lower edge and the
        // band between them. Draws 0, 1 and 2 are thus the whole first piece.
        ASSERT_EQ(ring.size(), 192u) << radius;
        EXPECT_EQ(Count(ring, D3DPT_LINELIST), 128u);
        EXPECT_EQ(Count(ring, D3DPT_TRIANGLESTRIP), 64u);
        // Read from the drawing instead of compared with a constant, since it depends on which
        // ring this process drew first.
        const float half = ring[0].vertices[0].y;
        EXPECT_GT(half, 0.0f);
        EXPECT_THAT(ring[0].vertices[0], At(radius, half, 0.0f)) << "upper edge of the first piece";
        EXPECT_THAT(ring[1].vertices[1], At(radius, -half, 0.0f)) << "lower edge, back to the first angle";
        EXPECT_EQ(ring[0].vertices[0].colour, 0xFFFF0000u);
        EXPECT_EQ(ring[2].vertices[0].colour, 0x7FFF0000u) << "the band at half alpha";
        heights.push_back(half);
    }
    // Exact equality is right here: the second ring uses the stored number, not one worked out
    // again from its own radius.
    EXPECT_EQ(heights[0], heights[1]) << "the larger ring keeps the height";
    // The quarter turn about x carries the band's local y onto z, so the upper edge appears as z =
    // height, at x = 1 + 2 = 3.
    const std::vector<Drawn> turned =
        Draws([&] { GizmoDraw::RingBand(Vector3(1, 0, 0), 2.0f, red, Quaternion(Vector3::UnitX, HalfPi)); });
    EXPECT_THAT(turned[0].vertices[0], At(3.0f, 0.0f, heights[0])) << "the local x-z plane turned onto x-y";
}

// The height comes from the program's first ring, so the child process draws before any other test can.
TEST_F(GizmoDrawTest, TheProgramsFirstRingFixesTheBandHeight)
{
    // In googletest's threadsafe style the child starts the binary afresh for the death test. A
    // child that was merely forked would inherit a height already set by an earlier ring.
    const ScopedThreadsafeDeathTests threadsafe;
    // A first ring of radius -20 gives a height of exactly -1, which is kept like any other.
    const struct
    {
        // Both cases fit a twentieth of the first radius: 2 gives 0.1 and -20 gives -1. The later
        // ring of radius 8 would have 0.4 by that ratio, so printing the same number twice shows
        // that the first height was kept.
        float firstRadius;
        const char* shown;
    } cases[] = {{2.0f, "band half-heights 0\\.1000 0\\.1000"}, {-20.0f, "band half-heights -1\\.0000 -1\\.0000"}};
    // EXPECT_EXIT matches its pattern against the child's stderr, so the heights are printed
    // there, and the child must leave through exit(0) for the exit code to match.
    for (const auto& ring : cases)
        EXPECT_EXIT(
            {
                const float first = BandHalfHeight(ring.firstRadius);
                const float later = BandHalfHeight(8.0f);
                std::fprintf(stderr, "band half-heights %.4f %.4f\n", first, later);
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), ring.shown)
            << "first radius " << ring.firstRadius;
}

TEST_F(GizmoDrawTest, TheShadedCubeAndTheWireBoxShareTheirCorners)
{
    const Color32 white(255, 255, 255, 255);
    // The size is the full extent about the centre: half of (2, 4, 6) around (1, 1, 1) gives
    // corners from (0, -1, -2) to (2, 3, 4).
    const std::vector<Drawn> cube =
        Draws([&] { GizmoDraw::ShadedCube(Vector3(1, 1, 1), Vector3(2, 4, 6), white, Quaternion()); });
    ASSERT_EQ(cube.size(), 12u);
    EXPECT_EQ(Count(cube, D3DPT_TRIANGLELIST), 12u);
    // Triangle 0 is corners 0, 1 and 5.
    EXPECT_THAT(cube[0].vertices[0], At(0.0f, -1.0f, -2.0f));
    EXPECT_THAT(cube[0].vertices[1], At(0.0f, 3.0f, -2.0f));
    EXPECT_THAT(cube[0].vertices[2], At(0.0f, 3.0f, 4.0f));
    // One shade per face, from 0.25 up to 1 in steps of 0.15 and applied to alpha as well: 255 *
    // 0.4 = 102 is 0x66. Two triangles in a row share a face, hence the division by two below.
    const std::uint32_t shades[6] = {0x3F3F3F3Fu, 0x66666666u, 0x8C8C8C8Cu, 0xB2B2B2B2u, 0xD8D8D8D8u, 0xFFFFFFFFu};
    for (std::size_t triangle = 0; triangle < 12; ++triangle)
        EXPECT_EQ(cube[triangle].vertices[0].colour, shades[triangle / 2]) << "triangle " << triangle;

    const std::vector<Drawn> box = Draws([&] { GizmoDraw::WireBox(Vector3(1, 1, 1), Vector3(2, 4, 6), white, Quaternion()); });
    ASSERT_EQ(box.size(), 12u);
    EXPECT_THAT(box[0].vertices[0], At(0.0f, -1.0f, -2.0f)) << "edge 0-1";
    EXPECT_THAT(box[11].vertices[0], At(2.0f, -1.0f, -2.0f)) << "edge 3-7";
    EXPECT_THAT(box[11].vertices[1], At(2.0f, -1.0f, 4.0f));
}

TEST_F(GizmoDrawTest, AxisCirclesStepThroughThreePlanes)
{
    const std::vector<Drawn> circles =
        Draws([&] { GizmoDraw::AxisCircles(Vector3(1, 2, 3), 0.5f, Color32(255, 255, 255, 255)); });
    // Each of the 30 steps draws one line in each plane before moving on, so draw 3 * step + plane
    // is the one to look at; 89 is the last step in the x-y plane.
    ASSERT_EQ(circles.size(), 90u);
    EXPECT_THAT(circles[0].vertices[0], At(1.5f, 2.0f, 3.0f)) << "x-z plane";
    EXPECT_THAT(circles[1].vertices[0], At(1.0f, 2.5f, 3.0f)) << "y-z plane";
    EXPECT_THAT(circles[2].vertices[0], At(1.5f, 2.0f, 3.0f)) << "x-y plane";
    const float angle = TwoPi / 30.0f;
    EXPECT_THAT(circles[2].vertices[1], At(1.0f + 0.5f * std::cos(angle), 2.0f + 0.5f * std::sin(angle), 3.0f));
    EXPECT_THAT(circles[89].vertices[1], At(1.5f, 2.0f, 3.0f)) << "closed after 30 steps";
}

TEST_F(GizmoDrawTest, ThePieSweepsTheShorterArc)
{
    const Color32 yellow(255, 255, 0, 255);
    const std::vector<Drawn> pie =
        Draws([&] { GizmoDraw::SweptPie(Vector3(0, 0, 0), 1.0f, 6.0f, 0.5f, yellow, Quaternion()); });
    // The order is slice 0, the first edge, slices 1 to 63, then the closing edge. From draw 2 on,
    // draw n is slice n - 1.
    ASSERT_EQ(pie.size(), 66u);
    EXPECT_EQ(Count(pie, D3DPT_TRIANGLELIST), 64u);
    EXPECT_EQ(pie[0].vertices[1].colour, 0x7FFFFF00u) << "the slices at half alpha";
    EXPECT_THAT(pie[0].vertices[1], At(std::cos(6.0f), 0.0f, std::sin(6.0f)));
    EXPECT_EQ(pie[1].type, D3DPT_LINELIST) << "the first edge follows the first slice";
    EXPECT_EQ(pie[1].vertices[1].colour, 0xFFFFFF00u);
    // Going back from 6 to 0.5 would sweep 5.5, more than pi, so the end is raised by 2 pi and the
    // sweep is about 0.783. Draw 33 is slice 32 of 64, which starts exactly halfway.
    const float middle = 6.0f + (0.5f + TwoPi - 6.0f) * 0.5f;
    EXPECT_THAT(pie[33].vertices[1], At(std::cos(middle), 0.0f, std::sin(middle))) << "through 2 pi, not back through pi";
    EXPECT_THAT(pie[65].vertices[1], At(std::cos(0.5f), 0.0f, std::sin(0.5f)));
}

TEST_F(GizmoDrawTest, ArrowHeadAndShaftFromOneTable)
{
    struct Case
    {
        float length;
        float head;
        float shaft;
    };
    // The short arrow gives half its length to the head, the long one 0.15; in both, head and
    // shaft add up to the whole length.
    const Case cases[] = {{0.2f, 0.1f, 0.1f}, {2.0f, 0.14999999f, 1.85000001f}};
    // Arrow changes the cull mode through the state stack, so the depth must be the same
    // afterwards or the change would leak into later drawing.
    const std::int32_t depth = RenderStateStack::GetDepth();
    for (const Case& c : cases)
    {
        const std::vector<Drawn> arrow =
            Draws([&] { GizmoDraw::Arrow(Vector3(0, 0, 0), Vector3(0, c.length, 0), Color32(255, 0, 0, 255)); });
        ASSERT_EQ(arrow.size(), 64u) << "sixteen sides of cap, shaft, head base and head side";
        // The four draws of a side hold six triangles between them, and 16 * 6 = 96.
        std::uint32_t triangles = 0;
        for (const Drawn& drawn : arrow)
            triangles += drawn.primitives;
        EXPECT_EQ(triangles, 96u);
        // Side 1: the shaft quad from the start to the head base (drawn as a strip), then the head side.
        EXPECT_THAT(arrow[1].vertices[0], At(0.01f, 0.0f, 0.0f));
        EXPECT_FLOAT_EQ(arrow[1].vertices[1].y, c.shaft) << c.length;
        EXPECT_THAT(arrow[2].vertices[1], At(0.05f, c.shaft, 0.0f)) << "the head's rim";
        EXPECT_FLOAT_EQ(arrow[3].vertices[2].y - arrow[3].vertices[0].y, c.head) << c.length;
        std::vector<std::uint32_t> culling;
        for (const Drawn& drawn : arrow)
            culling.push_back(drawn.cullMode);
        EXPECT_THAT(culling, Each(D3DCULL_NONE));
    }
    EXPECT_EQ(RenderStateStack::GetDepth(), depth) << "culling is given back";

    // The second argument is a vector from the start, not an end point: (1, 1, 1) + (2, 0, 0)
    // gives the tip. Draw 3 is the head side of side 1, whose last vertex is the tip.
    const std::vector<Drawn> turned =
        Draws([&] { GizmoDraw::Arrow(Vector3(1, 1, 1), Vector3(2, 0, 0), Color32(255, 0, 0, 255)); });
    EXPECT_THAT(turned[3].vertices[2], At(3.0f, 1.0f, 1.0f)) << "the tip at start + vector";
    EXPECT_TRUE(Draws([] { GizmoDraw::Arrow(Vector3(1, 1, 1), Vector3(0, 0, 0), Color32(255, 0, 0, 255)); }).empty())
        << "no direction, no arrow";
}

TEST_F(GizmoDrawTest, ArrowSidesAreShadedAndBrightenedByAlphaWithoutSpilling)
{
    struct Case
    {
        const char* name;
        Color32 colour;
        // The side colour at a quarter turn (side 4), where the shade is 1.
        std::vector<int> quarter;
        // At the start angle, where the shade is 0.6.
        std::vector<int> start;
    };
    // Full alpha doubles the shaded colour and zero alpha leaves it alone. At the start angle the
    // opaque red is 204 * 0.6 * 2 = 244.8, cut to 244, and without alpha it is 122. Alpha itself
    // is not shaded.
    const Case cases[] = {
        {"opaque: twice the colour, clamped", Color32(204, 102, 51, 255), {255, 204, 102, 255}, {244, 122, 61, 255}},
        {"no alpha: the plain shade", Color32(204, 102, 51, 0), {204, 102, 51, 0}, {122, 61, 30, 0}},
    };
    for (const Case& c : cases)
    {
        const std::vector<Drawn> arrow = Draws([&] { GizmoDraw::Arrow(Vector3(0, 0, 0), Vector3(0, 1, 0), c.colour); });
        ASSERT_EQ(arrow.size(), 64u);
        // Side n's shaft quad is draw 4 (n - 1) + 1; its strip runs before, before, now, now.
        EXPECT_THAT(arrow[13].vertices[2].colour, ChannelsNear(c.quarter)) << c.name;
        EXPECT_THAT(arrow[1].vertices[0].colour, ChannelsNear(c.start)) << c.name;
        // The cap's centre takes a plain 0.8 of every channel, alpha included, with no
        // brightening: an opaque 204 becomes 163 and its alpha 204. The same Scale call yields
        // both sides, so the match is exact.
        EXPECT_EQ(arrow[0].vertices[2].colour, GizmoDraw::ToRenderer(GizmoDraw::Scale(c.colour, 0.8f)))
            << c.name << ": the cap's centre";
    }
}

TEST_F(GizmoDrawTest, TheUnusedSlimArrowGridAndColouredQuad)
{
    const Color32 blue(0, 0, 255, 255);
    const std::vector<Drawn> slim = Draws([&] { GizmoDraw::SlimArrow(Vector3(0, 0, 0), Vector3(0, 2, 0), blue); });
    // 16 sides of three draws make 48, and the axis line comes last as draw 48.
    ASSERT_EQ(slim.size(), 49u) << "shaft, head base and head side per side, and the axis";
    EXPECT_THAT(slim[0].vertices[0], At(0.015f, 0.0f, 0.0f));
    EXPECT_THAT(slim[1].vertices[1], At(0.045f, 2.0f - 0.089999996f, 0.0f));
    EXPECT_THAT(slim[48].vertices[1], At(0.0f, 2.0f - 0.089999996f, 0.0f)) << "the axis ends at the head";

    // The sizes are half-extents: x runs from -1 to 1 and z from -0.5 to 0.5, which at a step of
    // 0.5 gives five lines and three.
    const std::vector<Drawn> grid = Draws([&] { GizmoDraw::Grid(Vector3(0, 0, 0), Quaternion(), 1.0f, 0.5f, 0.5f, blue); });
    ASSERT_EQ(grid.size(), 8u) << "five lines across the depth, three across the width";
    EXPECT_THAT(grid[0].vertices[0], At(-1.0f, 0.0f, -0.5f));
    EXPECT_THAT(grid[5].vertices[1], At(1.0f, 0.0f, -0.5f));
    // A step of zero would never move from one edge to the other, so nothing is drawn.
    EXPECT_TRUE(Draws([&] { GizmoDraw::Grid(Vector3(0, 0, 0), Quaternion(), 1.0f, 1.0f, 0.0f, blue); }).empty());
    // 20 / 0.01 + 1 = 2001 lines one way and 0.2 / 0.01 + 1 = 21 the other. Rounding errors that
    // pile up over the steps must not cost the last line.
    const std::vector<Drawn> fine = Draws([&] { GizmoDraw::Grid(Vector3(0, 0, 0), Quaternion(), 10.0f, 0.1f, 0.01f, blue); });
    ASSERT_EQ(fine.size(), 2001u + 21u) << "a fine grid still reaches its far edge";
    EXPECT_NEAR(fine[2000].vertices[0].x, 10.0f, 1e-3f);
    // The step of 1e-7 is less than FLT_EPSILON, about 1.19e-7, which is the spacing of floats
    // just above the edge at 1.
    const std::vector<Drawn> tooFine =
        Draws([&] { GizmoDraw::Grid(Vector3(0, 0, 0), Quaternion(), 1.0f, 0.0f, 1e-7f, blue); });
    EXPECT_TRUE(tooFine.empty()) << "a step below the float resolution at the edge never gets across";
    // A half-depth of zero still leaves one line that way, hence the single extra draw beside 100
    // / 0.02 + 1 = 5001.
    const std::vector<Drawn> thousands =
        Draws([&] { GizmoDraw::Grid(Vector3(0, 0, 0), Quaternion(), 50.0f, 0.0f, 0.02f, blue); });
    ASSERT_EQ(thousands.size(), 5001u + 1u) << "thousands of lines keep the given step";
    EXPECT_NEAR(thousands[1].vertices[0].x - thousands[0].vertices[0].x, 0.02f, 1e-5f);
    EXPECT_NEAR(thousands[5000].vertices[0].x, 50.0f, 1e-3f);

    const Vector3 corners[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // The corners go round the quad, but a strip needs them in zigzag order, so the third corner
    // is sent last; its alpha of 12 becomes the leading 0x0C.
    const std::vector<Drawn> quad = Draws([&] {
        GizmoDraw::ColoredQuad(corners, {Color32(1, 2, 3, 4), Color32(5, 6, 7, 8), Color32(9, 10, 11, 12),
                                         Color32(13, 14, 15, 16)});
    });
    ASSERT_EQ(quad.size(), 1u);
    EXPECT_EQ(quad[0].type, D3DPT_TRIANGLESTRIP);
    EXPECT_EQ(quad[0].vertices[3].colour, 0x0C090A0Bu) << "the third corner ends the strip, in ARGB";
}
} // namespace
