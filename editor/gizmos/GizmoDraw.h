#pragma once

#include "foundation/math/Color32.h"

#include <cstdint>

class Quaternion;
class Vector2;
class Vector3;
class Vector4;

// The primitives the editor's gizmos draw themselves with, at once, through the immediate renderer's
// coloured lines, triangles and quads. 3D primitives take world coordinates (the caller pushes any
// world matrix it needs), screen primitives pixels of a camera whose x and y are pixels; screen points
// move half a pixel to the top left so that they hit pixel centres.
//
// Colours arrive packed as 0xRRGGBBAA and go to the renderer as 0xAARRGGBB (ToRenderer). A colour that
// is scaled turns its bytes into fractions (byte / 255), multiplies, and packs again; a channel that
// comes out above 1 is packed as 255 instead of running into its neighbour.
//
//   GizmoDraw::Arrow(origin, Vector3(0, 1, 0), Color32(0, 255, 0, 255));
namespace GizmoDraw
{
// The colour's bytes as fractions (byte / 255): x red, y green, z blue, w alpha.
Vector4 ToFractions(Color32 colour);
// The packed colour in the renderer's channel order: the word rotated right by 8 bits.
std::uint32_t ToRenderer(Color32 colour);
// Every channel times its factor (x red, y green, z blue, w alpha), or all four times one factor.
Color32 Scale(Color32 colour, const Vector4& factors);
Color32 Scale(Color32 colour, float factor);
// The colour of what lies behind scene geometry: red, green and blue halved, alpha divided by 3 (whole
// bytes); the float form packs the colour first.
Color32 Dimmed(Color32 colour);
Color32 Dimmed(const Vector4& colour);

// Screen primitives (z = 0).
void ScreenLine(const Vector2& from, const Vector2& to, Color32 colour);
void ScreenTriangle(const Vector2& a, const Vector2& b, const Vector2& c, Color32 colourA, Color32 colourB,
                    Color32 colourC);
void ScreenRectOutline(float x, float y, float width, float height, Color32 colour);

// A band around the ring of the radius in the rotation's local x-z plane: 64 pieces, each its upper and
// lower edge as lines in the colour and the quad between in the colour at half alpha. The band's
// half-height is a twentieth of the radius of the first ring drawn, kept for every ring after until the
// program ends.
void RingBand(const Vector3& centre, float radius, Color32 colour, const Quaternion& rotation);
// A box of the size, its six faces in the colour shaded 0.25, 0.4, 0.55, 0.7, 0.85 and 1.0.
void ShadedCube(const Vector3& centre, const Vector3& size, Color32 colour, const Quaternion& rotation);
// The twelve edges of a box of the size.
void WireBox(const Vector3& centre, const Vector3& size, Color32 colour, const Quaternion& rotation);
// Circles of the radius in the world's x-z, y-z and x-y planes, 30 lines each.
void AxisCircles(const Vector3& centre, float radius, Color32 colour);
// The slice of the disc in the rotation's local x-z plane from one angle to the other along the shorter
// arc: 64 triangles in the colour at half alpha, and its two edges as lines in the colour.
void SweptPie(const Vector3& centre, float radius, float startAngle, float endAngle, Color32 colour,
              const Quaternion& rotation);
// An arrow from start along the vector, drawn without culling: a 16-sided shaft of radius 0.01 with a
// cap at the start, and a head of radius 0.05 half the arrow long but at most 0.14999999, its sides
// shaded by the angle around the axis and brightened by the colour's alpha.
void Arrow(const Vector3& start, const Vector3& vector, Color32 colour);
// The same arrow, slimmer: shaft radius 0.015, head radius 0.045, head at most 0.089999996 long, no cap
// at the start, and the axis from the start to the head as a line in the colour.
void SlimArrow(const Vector3& start, const Vector3& vector, Color32 colour);
// Lines in the rotation's local x-z plane: across the depth at every step from -halfWidth to
// +halfWidth, then across the width at every step from -halfDepth to +halfDepth. A step that is not
// above 0 draws nothing, and so does one so fine that a side would need more than 2^24 lines: float
// positions no longer move by such a step, so the lines would pile up short of the far edge.
void Grid(const Vector3& centre, const Quaternion& rotation, float halfWidth, float halfDepth, float step,
          Color32 colour);
// The quad with its four corners (in order around it) and their colours.
void ColoredQuad(const Vector3 (&corners)[4], const Color32 (&colours)[4]);
} // namespace GizmoDraw
