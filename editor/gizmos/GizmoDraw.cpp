/*
 * Computes the vertices of gizmo primitives and sends them straight to ImmediateDraw as lines,
 * triangles and quads. The only state it keeps between calls is the band height that RingBand
 * fixes at its first use. Colours are scaled while they are still Color32 or fractions, and
 * ToRenderer comes last, because a converted word has its channels in other places. The two box
 * primitives share one corner order with their index tables, and both arrows share one builder
 * that differs only by an ArrowShape.
 */
#include "editor/gizmos/GizmoDraw.h"

#include "foundation/math/Angle.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Scalar.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"
#include "foundation/math/Vector4.h"
#include "render/device/RenderState.h"
#include "render/immediate/ImmediateDraw.h"
#include "render/immediate/ImmediateRect.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kRingPieces = 64;
constexpr int kAxisCircleSteps = 30;
constexpr int kPieSlices = 64;
constexpr int kArrowSides = 16;
// The most lines a grid draws each way: past it the step is below the float resolution at the grid's edge.
constexpr double kGridMostLines = 1 << 24;

// The face shades of the cube, one per pair of triangles.
constexpr float kCubeShades[6] = {0.25f, 0.4f, 0.55f, 0.7f, 0.85f, 1.0f};
// Indices into the corners that BoxCorners fills, two rows to a face, so row / 2 picks the shade:
// rows 6 and 7 use corners 3, 0, 4 and 7, the low y face, in shade 0.7. The rows share one winding
// seen from outside; swapping two indices would turn that triangle over for culling.
constexpr int kCubeTriangles[12][3] = {{0, 1, 5}, {5, 4, 0}, {1, 2, 6}, {6, 5, 1}, {2, 3, 7}, {7, 6, 2},
                                       {3, 0, 4}, {4, 7, 3}, {2, 1, 0}, {3, 2, 0}, {4, 5, 6}, {4, 6, 7}};
// The first four edges run round the low z face, the next four round the high z face, and the last
// four join corner i to corner i + 4.
constexpr int kBoxEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                  {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

// How an arrow is built.
struct ArrowShape
{
    // The cap on the head's length. Shorter arrows get a head of half their length, so with kArrow
    // the head stops growing once the arrow is about 0.3 long.
    float longestHead;
    float shaftRadius;
    float headRadius;
    bool startCap;
    bool axisLine;
};

constexpr ArrowShape kArrow{0.14999999f, 0.01f, 0.05f, true, false};
constexpr ArrowShape kSlimArrow{0.089999996f, 0.015f, 0.045f, false, true};

// Goes through Color32 because packing there limits a channel above 1 to 255. DrawArrow depends on
// that, as its brightened sides can reach twice the colour.
std::uint32_t ToRendererFromFractions(const Vector4& colour)
{
    return GizmoDraw::ToRenderer(Color32(colour));
}

// The point (10, 20) becomes (9.5, 19.5, 0).
Vector3 ScreenPoint(const Vector2& point)
{
    return {point.x - 0.5f, point.y - 0.5f, 0.0f};
}

void Line(const Vector3& from, const Vector3& to, Color32 colour)
{
    const std::uint32_t packed = GizmoDraw::ToRenderer(colour);
    ImmediateDraw::Line(from, to, packed, packed);
}

// The point at the angle on the circle of the radius in the rotation's local x-z plane, around centre.
Vector3 OnCircle(const Vector3& centre, const Quaternion& rotation, float radius, float angle)
{
    // Angle 0 lies on local +x and a quarter turn on local +z. The rotation is applied before the
    // centre is added, so the circle turns about its own middle and not about the world's origin.
    return centre + rotation.Rotate(Vector3(radius * std::cos(angle), 0.0f, radius * std::sin(angle)));
}

// The eight corners of a box of the size: x, y and z low or high in the order the cube and the wire box
// name them.
void BoxCorners(const Vector3& centre, const Vector3& size, const Quaternion& rotation, Vector3 (&corners)[8])
{
    const float x = size.x * 0.5f;
    const float y = size.y * 0.5f;
    const float z = size.z * 0.5f;
    // Corners 0 to 3 go round the low z face and 4 to 7 repeat them at high z. kCubeTriangles and
    // kBoxEdges index this order, so a change here must be made in both tables too.
    const Vector3 local[8] = {{-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {x, -y, -z},
                              {-x, -y, z},  {-x, y, z},  {x, y, z},  {x, -y, z}};
    for (int i = 0; i < 8; ++i)
        corners[i] = centre + rotation.Rotate(local[i]);
}

// Walks once round the axis, joining the ring points of the previous side to those of the current
// one. A side adds an optional cap triangle, a shaft quad, a quad for the underside of the head
// and a triangle up to the tip.
void DrawArrow(const Vector3& start, const Vector3& vector, Color32 packed, const ArrowShape& shape)
{
    const float length = vector.Length();
    // An arrow without length has no direction: dividing by it would give vertices of NaN.
    if (!(length > 0.0f))
        return;
    // With culling off, the inside of a shaft without a start cap stays visible, and the winding
    // of the pieces does not matter.
    const RenderState noCulling = RenderState::PushCullMode(D3DCULL_NONE);
    // An arrow 0.2 long is half head and half shaft, 0.1 each; with kArrow, one of length 1 has a
    // head of about 0.15 and a shaft of about 0.85.
    const float head = std::min(length * 0.5f, shape.longestHead);
    const float shaft = length - head;
    const Vector3 direction = vector / length;
    // The rings are built around local +y, and this rotation carries that axis onto the arrow's
    // direction.
    const Quaternion toDirection = Quaternion::FromTwoVectors(Vector3::UnitY, direction);
    const Vector3 headBase = start + shaft * direction;
    const Vector3 tip = start + vector;
    const Vector4 colour = GizmoDraw::ToFractions(packed);
    const float brightening = 1.0f + colour.w;

    // Gives an offset from the axis, not a position: the caller adds start or headBase to place
    // the same ring at either end of the shaft.
    auto around = [&toDirection](float radius, float angle) {
        return toDirection.Rotate(Vector3(radius * std::cos(angle), 0.0f, radius * std::sin(angle)));
    };
    // The sine term runs from 0.2 to 1. For an opaque colour the brightening is 2, so the sides
    // range from 0.4 to 2 times the colour, and a red of 0.8 comes out as 1.6 at 90 degrees and is
    // packed as 255. Alpha is multiplied by the same factor.
    auto sideColour = [&colour, brightening](float angle) { return colour * (0.6f + 0.4f * std::sin(angle)) * brightening; };

    Vector3 shaftBefore = around(shape.shaftRadius, 0.0f);
    Vector3 headBefore = around(shape.headRadius, 0.0f);
    Vector4 colourBefore = sideColour(0.0f);
    for (int side = 1; side <= kArrowSides; ++side)
    {
        // Sides are 22.5 degrees apart. The loop runs up to and including side 16, a full turn,
        // which brings the last side back to the starting points and closes the arrow.
        const float angle = static_cast<float>(side) * 360.0f / static_cast<float>(kArrowSides) * (Pi / 180.0f);
        const Vector3 shaftNow = around(shape.shaftRadius, angle);
        const Vector3 headNow = around(shape.headRadius, angle);
        const Vector4 colourNow = sideColour(angle);
        if (shape.startCap)
            ImmediateDraw::Triangle(start + shaftBefore, start + shaftNow, start, ToRendererFromFractions(colourBefore * 0.8f),
                                    ToRendererFromFractions(colourNow * 0.8f), ToRendererFromFractions(colour * 0.8f));
        const Vector3 shaftSide[4] = {start + shaftBefore, headBase + shaftBefore, headBase + shaftNow, start + shaftNow};
        const std::uint32_t shaftColours[4] = {ToRendererFromFractions(colourBefore), ToRendererFromFractions(colourBefore),
                                               ToRendererFromFractions(colourNow), ToRendererFromFractions(colourNow)};
        ImmediateDraw::ColoredQuad(shaftSide, shaftColours);
        // The flat ring between the shaft and the wider rim of the head, at half the side colour
        // so that it looks like the head's shaded underside.
        const Vector3 headBaseRing[4] = {headBase + shaftBefore, headBase + headBefore, headBase + headNow,
                                         headBase + shaftNow};
        const std::uint32_t baseColours[4] = {
            ToRendererFromFractions(colourBefore * 0.5f), ToRendererFromFractions(colourBefore * 0.5f),
            ToRendererFromFractions(colourNow * 0.5f), ToRendererFromFractions(colourNow * 0.5f)};
        ImmediateDraw::ColoredQuad(headBaseRing, baseColours);
        // The tip takes the plain colour, without side shading or brightening, so the sides of the
        // head blend towards one shared colour.
        ImmediateDraw::Triangle(headBase + headBefore, headBase + headNow, tip, ToRendererFromFractions(colourBefore),
                                ToRendererFromFractions(colourNow), ToRendererFromFractions(colour));
        shaftBefore = shaftNow;
        headBefore = headNow;
        colourBefore = colourNow;
    }
    // Despite its name, packed is still a Color32 here; Line does the conversion.
    if (shape.axisLine)
        Line(start, headBase, packed);
}
} // namespace

Vector4 GizmoDraw::ToFractions(Color32 colour)
{
    return {static_cast<float>(colour.GetRed()) / 255.0f, static_cast<float>(colour.GetGreen()) / 255.0f,
            static_cast<float>(colour.GetBlue()) / 255.0f, static_cast<float>(colour.GetAlpha()) / 255.0f};
}

std::uint32_t GizmoDraw::ToRenderer(Color32 colour)
{
    // 0x11223344 becomes 0x44112233: the shift right moves red, green and blue down, and the shift
    // left puts alpha in the top byte.
    const std::uint32_t rgba = colour.GetPacked();
    return (rgba >> 8) | (rgba << 24);
}

Color32 GizmoDraw::Scale(Color32 colour, const Vector4& factors)
{
    return Color32(GizmoDraw::ToFractions(colour) * factors);
}

Color32 GizmoDraw::Scale(Color32 colour, float factor)
{
    return Color32(GizmoDraw::ToFractions(colour) * factor);
}

Color32 GizmoDraw::Dimmed(Color32 colour)
{
    // (200, 101, 50, 255) becomes (100, 50, 25, 85). The shifts and the division work in int,
    // hence the casts back to bytes.
    return Color32(static_cast<std::uint8_t>(colour.GetRed() >> 1), static_cast<std::uint8_t>(colour.GetGreen() >> 1),
                   static_cast<std::uint8_t>(colour.GetBlue() >> 1), static_cast<std::uint8_t>(colour.GetAlpha() / 3));
}

Color32 GizmoDraw::Dimmed(const Vector4& colour)
{
    // Packing first limits the channels before they are halved: a red of 1.5 becomes 255 and then
    // 127.
    return Dimmed(Color32(colour));
}

void GizmoDraw::ScreenLine(const Vector2& from, const Vector2& to, Color32 colour)
{
    Line(ScreenPoint(from), ScreenPoint(to), colour);
}

void GizmoDraw::ScreenTriangle(const Vector2& a, const Vector2& b, const Vector2& c, Color32 colourA, Color32 colourB,
                               Color32 colourC)
{
    ImmediateDraw::Triangle(ScreenPoint(a), ScreenPoint(b), ScreenPoint(c), ToRenderer(colourA), ToRenderer(colourB),
                            ToRenderer(colourC));
}

void GizmoDraw::ScreenRectOutline(float x, float y, float width, float height, Color32 colour)
{
    Vector3 corners[4] = {};
    RectToQuad(x, y, width, height, corners);
    const std::uint32_t packed = ToRenderer(colour);
    ImmediateDraw::QuadOutline(corners, {packed, packed, packed, packed});
}

void GizmoDraw::RingBand(const Vector3& centre, float radius, Color32 colour, const Quaternion& rotation)
{
    // The band's half-height, fixed by the program's first ring whatever its radius.
    static const float halfHeight = radius / 20.0f;
    // Points along the ring's own axis until it is rotated, so the band stands upright on the
    // ring's plane like the wall of a short cylinder.
    const Vector3 up(0.0f, halfHeight, 0.0f);
    const Color32 fill = Scale(colour, Vector4(1.0f, 1.0f, 1.0f, 0.5f));
    for (int i = 0; i < kRingPieces; ++i)
    {
        // A piece's end uses the same expression as the next piece's start, so neighbours meet at
        // identical points and leave no gap.
        const float from = static_cast<float>(i) * TwoPi / static_cast<float>(kRingPieces);
        const float to = static_cast<float>(i + 1) * TwoPi / static_cast<float>(kRingPieces);
        const Vector3 p(radius * std::cos(from), 0.0f, radius * std::sin(from));
        const Vector3 q(radius * std::cos(to), 0.0f, radius * std::sin(to));
        // The order goes round the quad: upper start, upper end, lower end, lower start. That
        // makes 0-1 the upper edge and 2-3 the lower one; listing both upper and then both lower
        // points from the same side would cross the quad over itself.
        const Vector3 band[4] = {centre + rotation.Rotate(p + up), centre + rotation.Rotate(q + up),
                                 centre + rotation.Rotate(q - up), centre + rotation.Rotate(p - up)};
        Line(band[0], band[1], colour);
        Line(band[2], band[3], colour);
        // Calls this namespace's ColoredQuad, which converts the colours itself, so fill must not
        // have gone through ToRenderer already.
        ColoredQuad(band, {fill, fill, fill, fill});
    }
}

void GizmoDraw::ShadedCube(const Vector3& centre, const Vector3& size, Color32 colour, const Quaternion& rotation)
{
    Vector3 corners[8];
    BoxCorners(centre, size, rotation, corners);
    for (int triangle = 0; triangle < 12; ++triangle)
    {
        // This form of Scale multiplies alpha as well, so the face in shade 0.25 also has a
        // quarter of the colour's alpha.
        const std::uint32_t shaded = ToRenderer(Scale(colour, kCubeShades[triangle / 2]));
        const int (&corner)[3] = kCubeTriangles[triangle];
        ImmediateDraw::Triangle(corners[corner[0]], corners[corner[1]], corners[corner[2]], shaded, shaded, shaded);
    }
}

void GizmoDraw::WireBox(const Vector3& centre, const Vector3& size, Color32 colour, const Quaternion& rotation)
{
    Vector3 corners[8];
    BoxCorners(centre, size, rotation, corners);
    for (const auto& edge : kBoxEdges)
        Line(corners[edge[0]], corners[edge[1]], colour);
}

void GizmoDraw::AxisCircles(const Vector3& centre, float radius, Color32 colour)
{
    // The cosine and sine of angle 0, where the first line starts. Steps are 12 degrees, and step
    // 30 returns to this point and closes the circles.
    float cosBefore = 1.0f;
    float sinBefore = 0.0f;
    for (int step = 1; step <= kAxisCircleSteps; ++step)
    {
        const float angle = static_cast<float>(step) * TwoPi / static_cast<float>(kAxisCircleSteps);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const Vector3& m = centre;
        // One cosine and sine pair serves all three circles; only the two coordinates it is added
        // to change.
        Line(Vector3(m.x + radius * cosBefore, m.y, m.z + radius * sinBefore), Vector3(m.x + radius * c, m.y, m.z + radius * s),
             colour);
        Line(Vector3(m.x, m.y + radius * cosBefore, m.z + radius * sinBefore), Vector3(m.x, m.y + radius * c, m.z + radius * s),
             colour);
        Line(Vector3(m.x + radius * cosBefore, m.y + radius * sinBefore, m.z), Vector3(m.x + radius * c, m.y + radius * s, m.z),
             colour);
        cosBefore = c;
        sinBefore = s;
    }
}

void GizmoDraw::SweptPie(const Vector3& centre, float radius, float startAngle, float endAngle, Color32 colour,
                         const Quaternion& rotation)
{
    // Converted once here because the triangles go directly to ImmediateDraw; the edge lines below
    // use the unconverted colour, which Line converts.
    const std::uint32_t fill = ToRenderer(Scale(colour, Vector4(1.0f, 1.0f, 1.0f, 0.5f)));
    for (int i = 0; i < kPieSlices; ++i)
    {
        // Going by the shorter arc, a sweep from 0 to 270 degrees is drawn as the 90 degrees on
        // the other side.
        const float from = InterpolateAngle(startAngle, endAngle, static_cast<float>(i) / static_cast<float>(kPieSlices));
        const float to = InterpolateAngle(startAngle, endAngle, static_cast<float>(i + 1) / static_cast<float>(kPieSlices));
        const Vector3 rimFrom = OnCircle(centre, rotation, radius, from);
        const Vector3 rimTo = OnCircle(centre, rotation, radius, to);
        ImmediateDraw::Triangle(centre, rimFrom, rimTo, fill, fill, fill);
        // Only the outer sides of the first and last slices are edges of the pie; lines on the
        // others would show as spokes.
        if (i == 0)
            Line(centre, rimFrom, colour);
        if (i == kPieSlices - 1)
            Line(centre, rimTo, colour);
    }
}

void GizmoDraw::Arrow(const Vector3& start, const Vector3& vector, Color32 colour)
{
    DrawArrow(start, vector, colour, kArrow);
}

void GizmoDraw::SlimArrow(const Vector3& start, const Vector3& vector, Color32 colour)
{
    DrawArrow(start, vector, colour, kSlimArrow);
}

void GizmoDraw::Grid(const Vector3& centre, const Quaternion& rotation, float halfWidth, float halfDepth, float step,
                     Color32 colour)
{
    // A step of zero, less or NaN never gets from one edge to the other: the lines would pile up on one
    // edge or march away from the grid, so there is no grid to draw.
    if (!(step > 0.0f))
        return;
    // The grid is laid out flat around its own middle, then turned and moved into the world.
    auto local = [&](float x, float z) { return centre + rotation.Rotate(Vector3(x, 0.0f, z)); };
    // Lines at counted steps from -half to +half. A step so fine that a side needs more than kGridMostLines
    // lines no longer lands at its multiples in float, and from half that on, adding it to the edge's
    // position changes nothing: the lines would pile up and never reach the far edge, so there is no grid
    // to draw either (and the count would soon overflow).
    const auto count = [step](float half) {
        // The small allowance keeps the far edge where float rounding lands the width a hair short of it.
        return std::floor(2.0 * static_cast<double>(half) / static_cast<double>(step) + 1e-4) + 1.0;
    };
    // Both directions are checked before a line is drawn, so the grid appears whole or not at all.
    // The check also keeps the count within the range of the int it is cast to below.
    if (count(halfWidth) > kGridMostLines || count(halfDepth) > kGridMostLines)
        return;
    auto lines = [&](float half, auto&& draw) {
        // A half of 1 with a step of 0.5 gives 5 lines, from -1 to 1. With a step of 0.75 it gives
        // 3, at -1, -0.25 and 0.5, and none on the far edge. A half of 0 gives a single line.
        const int wanted = static_cast<int>(count(half));
        // Working out each position from its index keeps rounding errors from adding up over many
        // lines, as they would with a running sum.
        for (int i = 0; i < wanted; ++i)
            draw(-half + static_cast<float>(i) * step);
    };
    lines(halfWidth, [&](float x) { Line(local(x, -halfDepth), local(x, halfDepth), colour); });
    lines(halfDepth, [&](float z) { Line(local(-halfWidth, z), local(halfWidth, z), colour); });
}

void GizmoDraw::ColoredQuad(const Vector3 (&corners)[4], const Color32 (&colours)[4])
{
    ImmediateDraw::ColoredQuad(corners, {ToRenderer(colours[0]), ToRenderer(colours[1]), ToRenderer(colours[2]),
                                         ToRenderer(colours[3])});
}
