/*
 * Picks and draws the world handles of the 3D tools. HitTest multiplies the shape's sizes by
 * GetScale itself, while Draw hands over unscaled sizes and lets a GizmoScaledAbout scope enlarge
 * them about the shape's position, so a change to the geometry of one must be repeated in the
 * other. A hit gives the distance from the ray's origin to the point found; a miss leaves the
 * caller's distance untouched. The arrows share one colour pulse, which moves on as they are
 * drawn. Shapes that face the viewer settle their direction anew in each hit test and each
 * drawing.
 */
#include "editor/gizmos/GizmoShapes3D.h"

#include "editor/gizmos/EditorGizmo.h"
#include "editor/gizmos/GizmoChord.h"
#include "editor/gizmos/GizmoDraw.h"
#include "editor/gizmos/GizmoDrawScopes.h"
#include "editor/tools/EditorTool.h"
#include "foundation/math/BoxIntersection.h"
#include "foundation/math/LinearDistance.h"
#include "foundation/math/PointDistance.h"
#include "foundation/math/Ray3.h"
#include "foundation/math/Scalar.h"
#include "foundation/math/TriangleIntersection.h"
#include "foundation/math/Vector4.h"
#include "render/cameras/Camera.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/ProjectToScreen.h"
#include "render/device/RenderState.h"
#include "render/immediate/DebugFont.h"
#include "render/immediate/ImmediateDraw.h"

#include <cmath>

namespace
{
constexpr int kCircle3DChords = 64;
// The ray must pass a chord closer than this times the scale.
constexpr float kCircle3DHitWidth = 0.5f * 0.1f;
constexpr float kIconPickLength = 10000.0f;
constexpr float kSegment3DHitWidth = 0.1f;
constexpr float kIconCubeSize = 0.1f;
constexpr float kPulseStep = 0.005f;
float g_pulsePhase = 0.0f;
float g_pulseStep = kPulseStep;

// Angle 0 lies on the rotation's local x axis and a quarter turn on its local z axis: radius 2 at
// Pi/2 gives (0, 0, 2) before the rotation and the centre are applied.
Vector3 OnCircle3D(const Vector3& centre, const Quaternion& rotation, float radius, float angle)
{
    return centre + rotation.Rotate(Vector3(radius * std::cos(angle), 0.0f, radius * std::sin(angle)));
}

// The direction, turned round when the viewer stands behind the origin along it.
Vector3 TowardViewer(const Vector3& origin, const Vector3& direction, const Vector3& viewer)
{
    // With the origin at 0 and the direction +x, a viewer at x = 5 gives -5 and keeps +x, while
    // one at x = -5 gives 5 and gets -x. A viewer exactly side-on gives 0 and keeps the direction.
    return (origin - viewer).Dot(direction) <= 0.0f ? direction : -direction;
}

// The position of the camera drawn through (gizmos are drawn inside a view's render pass).
Vector3 ViewerPosition()
{
    return CameraStack::GetInstance()->GetTopCamera()->GetTransform().GetPosition();
}

// Moves the shared phase one step and turns the step round at either end. Clamping keeps the phase
// within 0 to 1, which the colour mix needs for its weights. A rise takes about 200 steps, so with
// three arrows drawn per frame it lasts about 67 frames.
void AdvancePulse()
{
    g_pulsePhase += g_pulseStep;
    if (g_pulsePhase >= 1.0f)
    {
        g_pulsePhase = 1.0f;
        g_pulseStep = -g_pulseStep;
    }
    else if (g_pulsePhase <= 0.0f)
    {
        g_pulsePhase = 0.0f;
        g_pulseStep = -g_pulseStep;
    }
}

void QuadLine(const Vector3& from, const Vector3& to, Color32 colour)
{
    const std::uint32_t argb = GizmoDraw::ToRenderer(colour);
    ImmediateDraw::Line(from, to, argb, argb);
}

void QuadTriangle(const Vector3& a, const Vector3& b, const Vector3& c, Color32 colour)
{
    const std::uint32_t argb = GizmoDraw::ToRenderer(colour);
    ImmediateDraw::Triangle(a, b, c, argb, argb, argb);
}

// The first point where the ray meets the triangle.
bool RayHitsTriangle(const Ray3& ray, const Triangle3& triangle, Vector3& point)
{
    RayTriangleIntersection hit(ray, triangle);
    // On a miss the point is left as it was, so a caller may try another triangle with the same
    // variable.
    if (!hit.Find())
        return false;
    point = ray.PointAt(hit.GetRayParameter());
    return true;
}
} // namespace

bool GizmoShapeCircle3D::HitTest(const Ray3& ray, float& distance)
{
    const float scale = GetScale();
    for (int i = 0; i < kCircle3DChords; ++i)
    {
        // Chord i runs from i to i + 1 sixty-fourths of a turn, so chord 16 starts at Pi/2.
        const float from = static_cast<float>(i) * TwoPi / static_cast<float>(kCircle3DChords);
        const float to = static_cast<float>(i + 1) * TwoPi / static_cast<float>(kCircle3DChords);
        const Segment3 chord(OnCircle3D(m_centre, m_rotation, scale * m_radius, from),
                             OnCircle3D(m_centre, m_rotation, scale * m_radius, to));
        float rayParameter = 0.0f;
        // Both are treated as endless lines here; the share and the distance to the segment below
        // confine the hit to the chord itself.
        DistanceLineLine(ray.GetLine(), Line3(chord.center, chord.direction), &rayParameter);
        const Vector3 closest = ray.origin + rayParameter * ray.direction;
        // A chord takes the points that lie along it, and its share there gives the angle. The distance
        // query's parameter would not do: it is an offset from the chord's centre with the ends coded
        // as 0 and 1, so the chord before would claim the first half of this one.
        const float share = GizmoChordShare(chord, closest);
        const float squared = DistancePointSegment(closest, chord);
        if (share >= 0.0f && share <= 1.0f && std::sqrt(squared) < scale * kCircle3DHitWidth)
        {
            distance = (closest - ray.origin).Length();
            // The share is turned back into an angle within the chord: halfway along chord 16
            // gives 0.5 * 2 Pi / 64 + Pi / 2, about 1.62. A miss keeps the angle of the previous
            // hit.
            m_lastHitAngle = share * TwoPi / static_cast<float>(kCircle3DChords) + from;
            return true;
        }
    }
    return false;
}

void GizmoShapeCircle3D::Draw(bool highlighted)
{
    const Color32 colour = highlighted ? GizmoColours::Highlight : m_colour;
    // The scope does the scaling, so the band below gets the plain radius; multiplying it by the
    // scale as well would apply the scale twice. Both scopes are named locals so that they last
    // through the depth passes.
    const GizmoScaledAbout scaled(m_centre, GetScale());
    const RenderState culling = RenderState::PushCullMode(D3DCULL_CCW);
    DrawGizmoDepthPasses([&](bool dimmed) {
        GizmoDraw::RingBand(m_centre, m_radius, dimmed ? GizmoDraw::Dimmed(colour) : colour, m_rotation);
    });
}

bool GizmoShapeIcon3D::HitTest(const Ray3& ray, float& distance)
{
    PointSegmentDistance query(m_position, Segment3(ray.origin, ray.origin + kIconPickLength * ray.direction));
    // Written as a negated "less than" so that a distance that is not a number counts as a miss.
    // The limit itself is outside: radius 0.5 at scale 2 needs a distance below 1.
    if (!(std::sqrt(query.ComputeSquared()) < m_radius * GetScale()))
        return false;
    // The query keeps its segment parameter encoded (0 or 1 at the ends, else the signed offset from the
    // centre), so scaling it by the length would give a wrong distance for every hit between the ends; the
    // distance is taken from the closest point itself.
    distance = (query.GetClosestPoint1() - ray.origin).Length();
    return true;
}

void GizmoShapeIcon3D::Draw(bool highlighted)
{
    Vector2 label;
    {
        // The scaling and the cull mode end with this block, before the label is drawn. The cube
        // is scaled about its own position, so that point stays where it is.
        const GizmoScaledAbout scaled(m_position, GetScale());
        const RenderState noCulling = RenderState::PushCullMode(D3DCULL_NONE);
        GizmoDraw::ShadedCube(m_position, Vector3(kIconCubeSize, kIconCubeSize, kIconCubeSize),
                              highlighted ? GizmoColours::Highlight : m_colour, Quaternion());
        label = ProjectToScreen(m_position);
    }
    // The label depends on the owning gizmo's highlight, not on the argument that colours the
    // cube.
    if (!GetOwner()->IsHighlighted(false))
        return;
    // Dropping the fraction starts the text on a whole pixel: 100.7 becomes 100.
    const float x = std::trunc(label.x);
    const float y = std::trunc(label.y);
    const GizmoScreenCamera camera;
    // The black copy, one pixel right and down, must come first so that the white text lies over
    // it as a shadowed label.
    DrawDebugText(m_label.GetCString(), x + 1.0f, y + 1.0f, Color32(0, 0, 0, 255), 1.0f);
    DrawDebugText(m_label.GetCString(), x, y, GizmoColours::White, 1.0f);
}

bool GizmoShapeBox::HitTest(const Ray3& ray, float& distance)
{
    const float scale = GetScale();
    const Vector3 extents = m_size * scale;
    // The offset stays unscaled because the drawing scales about position + offset. With size 2
    // and scale 3 the centre lies 0.5 * 2 * 3 = 3 from that corner on each axis, where the drawn
    // box has it too.
    const OrientedBox box(m_position + m_offset + m_size * 0.5f * scale, Vector3::UnitX, Vector3::UnitY, Vector3::UnitZ,
                          extents.x, extents.y, extents.z);
    RayBoxIntersection hit(ray, box);
    // The first point may only be read when the query reports at least one.
    if (!hit.Find() || hit.GetQuantity() == 0)
        return false;
    distance = (hit.GetPoint(0) - ray.origin).Length();
    return true;
}

void GizmoShapeBox::Draw(bool highlighted)
{
    const GizmoScaledAbout scaled(GetPosition(), GetScale());
    GizmoDraw::WireBox(m_position + m_offset + m_size * 0.5f, m_size, highlighted ? GizmoColours::Highlight : m_colour,
                       m_rotation);
}

GizmoShapeSegment3D::GizmoShapeSegment3D(const Vector3& origin, const Vector3& direction, Color32 colour,
                                         bool faceViewer, bool followToolScale)
    : m_origin(origin), m_direction(direction), m_colour(colour), m_faceViewer(faceViewer),
      m_followToolScale(followToolScale)
{
    // Unit length lets the scale alone set the arrow's length: (0, 3, 0) becomes (0, 1, 0).
    m_direction.Normalize();
}

bool GizmoShapeSegment3D::HitTest(const Ray3& ray, float& distance)
{
    const float scale = GetScale();
    // The side is judged from the ray's origin here and from the camera in Draw, so the arrow
    // picked is the arrow seen as long as both lie on the same side of the origin.
    const Vector3 direction = m_faceViewer ? TowardViewer(m_origin, m_direction, ray.origin) : m_direction;
    float rayParameter = 0.0f;
    DistanceLineLine(ray.GetLine(), Line3(m_origin, direction), &rayParameter);
    const Vector3 closest = ray.origin + rayParameter * ray.direction;
    // The nearest point was found against an endless line, so it is measured again against the
    // arrow's real extent. At scale 2 the arrow ends 2 units from the origin and the ray must pass
    // within 0.2 of it.
    const float squared = DistancePointSegment(closest, Segment3(m_origin, m_origin + direction * scale));
    if (!(std::sqrt(squared) < scale * kSegment3DHitWidth))
        return false;
    distance = (closest - ray.origin).Length();
    return true;
}

void GizmoShapeSegment3D::Draw(bool highlighted)
{
    AdvancePulse();
    // Has to come before GetScale is read for the scope below. Hit tests use the scale stored here
    // until the next drawing.
    if (m_followToolScale)
        SetScale(GetOwner()->GetTool()->GetGizmoScale());
    const Vector3 direction = m_faceViewer ? TowardViewer(m_origin, m_direction, ViewerPosition()) : m_direction;
    const Vector4 own = GizmoDraw::ToFractions(m_colour);
    const Vector4 yellow = GizmoDraw::ToFractions(GizmoColours::Highlight);
    const Vector4 from = highlighted ? GizmoDraw::ToFractions(GizmoColours::White) : yellow;
    const Vector4 to = highlighted ? yellow : own;
    // Phase 0 gives the first colour and phase 1 the second. At 0.25 a plain arrow is three
    // quarters yellow and one quarter its own colour; a highlighted one goes from white to yellow
    // instead.
    Vector4 mixed = from * (1.0f - g_pulsePhase) + to * g_pulsePhase;
    // The alpha stays the arrow's own, so the pulse changes the hue but not the transparency.
    mixed.w = own.w;
    const Color32 colour(mixed);
    const GizmoScaledAbout scaled(m_origin, GetScale());
    DrawGizmoDepthPasses([&](bool dimmed) {
        GizmoDraw::Arrow(m_origin, direction, dimmed ? GizmoDraw::Dimmed(mixed) : colour);
    });
}

float GizmoShapeSegment3D::GetPulsePhase()
{
    return g_pulsePhase;
}

void GizmoShapeSegment3D::ResetPulse()
{
    // The step is reset with the phase; a falling step left in place would spend the next drawing
    // clamped at 0 before the rise began.
    g_pulsePhase = 0.0f;
    g_pulseStep = kPulseStep;
}

bool GizmoShapeQuad::HitTest(const Ray3& ray, float& distance)
{
    const float scale = GetScale();
    const Vector3 u = (m_faceViewer ? TowardViewer(m_origin, m_u, ray.origin) : m_u) * scale;
    const Vector3 v = (m_faceViewer ? TowardViewer(m_origin, m_v, ray.origin) : m_v) * scale;
    Vector3 point;
    // The two triangles share the diagonal from the origin to origin + u + v and together cover
    // the square. The second is tried only when the first is missed.
    if (!RayHitsTriangle(ray, Triangle3(m_origin, m_origin + u, m_origin + u + v), point) &&
        !RayHitsTriangle(ray, Triangle3(m_origin, m_origin + u + v, m_origin + v), point))
        return false;
    distance = (point - ray.origin).Length();
    return true;
}

void GizmoShapeQuad::Draw(bool highlighted)
{
    const Color32 colour = highlighted ? GizmoColours::Highlight : m_colour;
    const Vector3 viewer = ViewerPosition();
    const Vector3 u = m_faceViewer ? TowardViewer(m_origin, m_u, viewer) : m_u;
    const Vector3 v = m_faceViewer ? TowardViewer(m_origin, m_v, viewer) : m_v;
    const Vector3 corners[4] = {m_origin, m_origin + u, m_origin + u + v, m_origin + v};
    const GizmoScaledAbout scaled(m_origin, GetScale());
    // Turning just one of u and v round reverses the winding of the corners, so culling would make
    // the face vanish from some sides.
    const RenderState noCulling = RenderState::PushCullMode(D3DCULL_NONE);
    DrawGizmoDepthPasses([&](bool dimmed) {
        const Color32 edge = dimmed ? GizmoDraw::Dimmed(colour) : colour;
        // The face takes a quarter of the edge's alpha, after dimming, so it stays fainter than
        // its outline in both passes.
        const Color32 faceColour = GizmoDraw::Scale(edge, Vector4(1.0f, 1.0f, 1.0f, 0.25f));
        // The remainder joins the last corner back to the first.
        for (int i = 0; i < 4; ++i)
            QuadLine(corners[i], corners[(i + 1) % 4], edge);
        QuadTriangle(corners[0], corners[1], corners[2], faceColour);
        QuadTriangle(corners[0], corners[2], corners[3], faceColour);
    });
}
