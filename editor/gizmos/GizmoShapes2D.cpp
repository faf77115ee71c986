/*
 * Hit-tests and draws flat handles in screen pixels. The hit tests read the editor's cursor,
 * ignore the ray and set the distance to 0, hit or not. Each Draw picks its colour first, then
 * pushes the screen camera and hands a lambda to the two depth passes, which runs once dimmed and
 * once plain while that camera is still in place.
 */
#include "editor/gizmos/GizmoShapes2D.h"

#include "editor/core/Editor.h"
#include "editor/gizmos/GizmoDraw.h"
#include "editor/gizmos/GizmoDrawScopes.h"
#include "foundation/math/Scalar.h"
#include "foundation/math/Vector4.h"
#include "render/device/RenderState.h"
#include "render/immediate/ImmediateRect.h"

#include <cmath>

namespace
{
// Samples lie a tenth of a degree apart, about 0.17 pixels on a ring of radius 100, far finer than
// the hit distance.
constexpr int kCircle2DSamples = 3600;
constexpr float kCircle2DHitPixels = 4.0f;
constexpr int kCircle2DPieces = 64;
// Half the ring's band, in pixels.
constexpr float kCircle2DHalfBand = 3.0f;
constexpr float kSegment2DHitPixels = 3.0f;
constexpr float kSegment2DShaft = 65.0f;
constexpr float kSegment2DTip = 80.0f;
constexpr float kSegment2DHeadWidth = 5.0f;

const Vector2& Cursor()
{
    return Editor::GetInstance()->GetCursorPosition();
}

Vector2 OnCircle2D(const Vector2& centre, float radius, float angle)
{
    return centre + Vector2(std::cos(angle), std::sin(angle)) * radius;
}
} // namespace

bool GizmoShapeCircle2D::HitTest(const Ray3& /*ray*/, float& distance)
{
    const Vector2& cursor = Cursor();
    // Starting at the limit lets one comparison both reject far points and find the nearest. With
    // radius 100 and the cursor 103 pixels to the right of the centre, sample 0 is 3 away and the
    // angle is 0. A distance of exactly 4 misses, and a miss leaves the last hit angle as it was.
    float nearest = kCircle2DHitPixels;
    bool hit = false;
    for (int i = 0; i < kCircle2DSamples; ++i)
    {
        const float angle = static_cast<float>(i) * TwoPi / static_cast<float>(kCircle2DSamples);
        const float away = (OnCircle2D(m_centre, m_radius, angle) - cursor).Length();
        if (away < nearest)
        {
            nearest = away;
            m_lastHitAngle = angle;
            hit = true;
        }
    }
    distance = 0.0f;
    return hit;
}

void GizmoShapeCircle2D::Draw(bool highlighted)
{
    const Color32 colour = highlighted ? GizmoColours::Highlight : m_colour;
    const Color32 fill = GizmoDraw::Scale(colour, 0.25f);
    const GizmoScreenCamera camera;
    // Without culling the band shows whichever way its triangles wind.
    const RenderState noCulling = RenderState::PushCullMode(D3DCULL_NONE);
    DrawGizmoDepthPasses([&](bool dimmed) {
        const Color32 line = dimmed ? GizmoDraw::Dimmed(colour) : colour;
        const Color32 band = dimmed ? GizmoDraw::Dimmed(fill) : fill;
        for (int i = 0; i < kCircle2DPieces; ++i)
        {
            const float from = static_cast<float>(i) * TwoPi / static_cast<float>(kCircle2DPieces);
            const float to = static_cast<float>(i + 1) * TwoPi / static_cast<float>(kCircle2DPieces);
            // Each of the 64 pieces is a quad between the inner and outer edge, split into two
            // triangles along innerFrom to outerTo. For radius 100 the edges lie at 97 and 103.
            const Vector2 innerFrom = OnCircle2D(m_centre, m_radius - kCircle2DHalfBand, from);
            const Vector2 innerTo = OnCircle2D(m_centre, m_radius - kCircle2DHalfBand, to);
            const Vector2 outerFrom = OnCircle2D(m_centre, m_radius + kCircle2DHalfBand, from);
            const Vector2 outerTo = OnCircle2D(m_centre, m_radius + kCircle2DHalfBand, to);
            GizmoDraw::ScreenTriangle(innerFrom, innerTo, outerTo, band, band, band);
            GizmoDraw::ScreenTriangle(innerFrom, outerTo, outerFrom, band, band, band);
            GizmoDraw::ScreenLine(innerFrom, innerTo, line);
            GizmoDraw::ScreenLine(outerFrom, outerTo, line);
        }
    });
}

bool GizmoShapeRectangle::HitTest(const Ray3& /*ray*/, float& distance)
{
    const Vector2& cursor = Cursor();
    distance = 0.0f;
    // The right and bottom edges are excluded, so rectangles that share an edge are never both hit
    // there. With x = 10 and width 20, 10 hits and 30 does not; a width of 0 never hits.
    return m_x <= cursor.x && cursor.x < m_x + m_width && m_y <= cursor.y && cursor.y < m_y + m_height;
}

void GizmoShapeRectangle::Draw(bool highlighted)
{
    const Color32 colour = highlighted ? Color32(GizmoColours::Highlight.GetRed(), GizmoColours::Highlight.GetGreen(),
                                                 GizmoColours::Highlight.GetBlue(), m_colour.GetAlpha())
                                       : m_colour;
    const Color32 fill = GizmoDraw::Scale(colour, Vector4(1.0f, 1.0f, 1.0f, 0.25f));
    const GizmoScreenCamera camera;
    DrawGizmoDepthPasses([&](bool dimmed) {
        // The fill goes first so that the outline is drawn over it.
        ImmediateDrawColoredRect(m_x, m_y, m_width, m_height, dimmed ? GizmoDraw::Dimmed(fill) : fill);
        GizmoDraw::ScreenRectOutline(m_x, m_y, m_width, m_height, dimmed ? GizmoDraw::Dimmed(colour) : colour);
    });
}

bool GizmoShapeSegment2D::HitTest(const Ray3& /*ray*/, float& distance)
{
    const Vector2& cursor = Cursor();
    // Finds the foot of the cursor on the line, which takes a unit direction. From (0, 0) along
    // (1, 0), a cursor at (50, 2) has its foot at (50, 0) and hits at 2 pixels. The parameter is
    // not clamped, so points behind the origin or past the tip hit as well.
    const float along = m_direction.Dot(cursor - m_origin);
    distance = 0.0f;
    return (cursor - (m_origin + m_direction * along)).Length() < kSegment2DHitPixels;
}

void GizmoShapeSegment2D::Draw(bool highlighted)
{
    const Color32 colour = highlighted ? GizmoColours::Highlight : m_colour;
    // The direction turned by a quarter, with the same length. For a unit direction the shaft is 2
    // pixels wide and the head's base 10.
    const Vector2 side(-m_direction.y, m_direction.x);
    const Vector2 shaftEnd = m_origin + m_direction * kSegment2DShaft;
    const Vector2 tip = m_origin + m_direction * kSegment2DTip;
    const GizmoScreenCamera camera;
    DrawGizmoDepthPasses([&](bool dimmed) {
        const Color32 c = dimmed ? GizmoDraw::Dimmed(colour) : colour;
        // Taken from the colour already dimmed, so the shading across the arrow keeps its
        // proportions in both passes.
        const Color32 half = GizmoDraw::Scale(c, 0.5f);
        const Color32 quarter = GizmoDraw::Scale(c, 0.25f);
        // Two triangles make the shaft, full colour along one side and a quarter along the other.
        GizmoDraw::ScreenTriangle(m_origin + side, shaftEnd + side, shaftEnd - side, c, c, quarter);
        GizmoDraw::ScreenTriangle(m_origin + side, shaftEnd - side, m_origin - side, c, quarter, quarter);
        // The head covers the last 15 pixels, from 65 to 80 along a unit direction.
        GizmoDraw::ScreenTriangle(tip, shaftEnd + side * kSegment2DHeadWidth, shaftEnd - side * kSegment2DHeadWidth, half,
                                  c, quarter);
    });
}
