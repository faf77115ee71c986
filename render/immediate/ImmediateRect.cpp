/*
 * Turns a pixel rectangle into four corners, clockwise from the top left, and hands them to
 * ImmediateDraw with one colour at every corner, plain or with a texture stretched across it.
 */
#include "render/immediate/ImmediateRect.h"

#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"
#include "render/immediate/ImmediateDraw.h"
#include "render/immediate/ImmediateVertex.h"

void RectToQuad(float x, float y, float width, float height, Vector3 (&points)[4])
{
    // With x = 10 and width = 4 the edges land at 9.5 and 13.5, so the width stays 4.
    const float left = x - 0.5f;
    const float top = y - 0.5f;
    const float right = x + width - 0.5f;
    const float bottom = y + height - 0.5f;
    points[0].x = left;
    points[0].y = top;
    points[1].x = right;
    points[1].y = top;
    points[2].x = right;
    points[2].y = bottom;
    points[3].x = left;
    points[3].y = bottom;
}

void ImmediateDrawColoredRect(float x, float y, float width, float height, Color32 colour)
{
    // The initialiser matters because RectToQuad sets only x and y.
    Vector3 points[4] = {};
    const std::uint32_t argb = RgbaToArgb(colour);
    RectToQuad(x, y, width, height, points);
    ImmediateDraw::ColoredQuad(points, {argb, argb, argb, argb});
}

void ImmediateDrawTexturedRect(float x, float y, float width, float height, std::uint32_t argb,
                               TextureBase<TextureImpl>* texture)
{
    Vector3 points[4] = {};
    RectToQuad(x, y, width, height, points);
    // Same corner order as RectToQuad, so texture coordinate (0, 0) lands at the top left.
    const Vector2 coordinates[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    ImmediateDraw::TexturedQuad(points, {argb, argb, argb, argb}, coordinates, texture);
}
