/*
 * Turns a mouse drag into a selection. Notify keeps the drag state: a press stores the start
 * point, and a release turns the band into a frustum and tests the Editor's objects against it.
 * Render draws the band from the same state in between. Both get their rectangle from CurrentBand,
 * which reads the cursor afresh, so the band picked is measured just as the one drawn and no
 * mouse-move notification is needed.
 */
#include "editor/tools/SelectObjectTool.h"

#include "data/serialization/Factory.h"
#include "editor/components/EditorComponentLookup.h"
#include "editor/components/EditorIntersectionFunctor.h"
#include "editor/core/Editor.h"
#include "editor/core/EditorEvents.h"
#include "editor/gizmos/GizmoDraw.h"
#include "editor/gizmos/GizmoDrawScopes.h"
#include "foundation/math/Ray3.h"
#include "foundation/text/String.h"
#include "render/cameras/Camera.h"
#include "render/cameras/CameraScreenRay.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/CameraView.h"
#include "render/cameras/Frustum.h"
#include "render/device/RenderState.h"
#include "render/immediate/ImmediateRect.h"

#include <algorithm>
#include <cmath>

FACTORY_REGISTER(EditorTool, SelectObjectTool);

namespace
{
const Color32 kBandFill(96, 128, 255, 64);
const Color32 kBandOutline(96, 128, 255, 255);

// Where the ray meets the frustum's plane.
Vector3 CutWithPlane(const Ray3& ray, const Vector4& plane)
{
    // A point p lies on the plane when normal.p + w is 0, so the distance along the ray is
    // -(normal.origin + w) / along. For the plane (0, 0, 1, -10) and a ray from (0, 0, 1) along +z
    // that is -(1 - 10) / 1 = 9, which gives z = 10.
    const Vector3 normal(plane.x, plane.y, plane.z);
    const float along = normal.Dot(ray.direction);
    // A screen ray starts on the near plane and heads into the view, so it crosses both planes of a
    // working camera. Only a degenerate projection gives a plane it runs along (or one of zeros); dividing
    // by zero there would put infinities or NaN into the selection frustum, so the ray's own start, a
    // real point on the camera's near side, stands in for the missing crossing.
    if (along == 0.0f)
        return ray.origin;
    return ray.PointAt(-(normal.Dot(ray.origin) + plane.w) / along);
}
} // namespace

std::int32_t SelectObjectTool::Score(const String& command, const String& context)
{
    return command.Compare("select") == 0 && context.Compare("objects") == 0 ? SCORE : -1;
}

SelectObjectTool::Band SelectObjectTool::CurrentBand() const
{
    // The smaller coordinate and the absolute difference keep the size from going negative
    // whichever way the drag goes. Each value is truncated on its own: a start of (100.7, 50.2)
    // and a cursor at (40.9, 80.6) give x 40, y 50, width 59 (from 59.8) and height 30 (from
    // 30.4).
    const Vector2& cursor = Editor::GetInstance()->GetCursorPosition();
    return {std::trunc(std::min(cursor.x, m_dragStart.x)), std::trunc(std::min(cursor.y, m_dragStart.y)),
            std::trunc(std::fabs(cursor.x - m_dragStart.x)), std::trunc(std::fabs(cursor.y - m_dragStart.y))};
}

void SelectObjectTool::Render()
{
    if (!m_dragging || !m_showRectangle)
        return;
    // The camera and state objects are named locals so that they last through the drawing below;
    // unnamed temporaries would be destroyed at the end of their own statement.
    const GizmoScreenCamera camera;
    const RenderState noDepthTest = RenderState::PushZEnable(0);
    const RenderState noDepthWrites = RenderState::PushZWriteEnable(0);
    const RenderState blending = RenderState::PushAlphaBlendEnable(1);
    const RenderState source = RenderState::PushSrcBlend(D3DBLEND_SRCALPHA);
    const RenderState destination = RenderState::PushDestBlend(D3DBLEND_INVSRCALPHA);
    const Band band = CurrentBand();
    ImmediateDrawColoredRect(band.x, band.y, band.width, band.height, kBandFill);
    // Listed in order round the outline, so that joining each corner to the next, and the last to
    // the first through % 4, draws the four sides and no diagonal.
    const Vector2 corners[4] = {{band.x, band.y},
                                {band.x, band.y + band.height},
                                {band.x + band.width, band.y + band.height},
                                {band.x + band.width, band.y}};
    for (int i = 0; i < 4; ++i)
        GizmoDraw::ScreenLine(corners[i], corners[(i + 1) % 4], kBandOutline);
}

std::int32_t SelectObjectTool::Notify(std::uint32_t id, const Variant& /*value*/)
{
    Editor& editor = *Editor::GetInstance();
    // A second press during a drag fails this test and the one for a release, so the first start
    // point is kept.
    if (ToolCommands::Is(id, EditorEvents::MOUSE_PRESSED) && !m_dragging)
    {
        m_dragging = true;
        m_dragStart = editor.GetCursorPosition();
        return 0;
    }
    if (!ToolCommands::Is(id, EditorEvents::MOUSE_RELEASED) || !m_dragging)
        return 0;
    // Cleared before picking, so the new picks replace the old selection instead of adding to it.
    editor.GetSelection().Clear();
    const Band band = CurrentBand();
    // CurrentBand truncates, so a drag of less than a pixel gives exactly 0 here. With no width or
    // height the corner rays would coincide in pairs and enclose no volume.
    if (band.width == 0.0f || band.height == 0.0f)
        return 0;
    for (std::uint32_t object : PickObjects(band))
        editor.GetSelection().Add(EditorObjectId(object));
    m_dragging = false;
    return 0;
}

bool SelectObjectTool::FindBandVolume(const Band& band, Frustum& volume)
{
    const CameraView* view = CameraStack::GetInstance()->GetView(0);
    // Without a first view or its scene camera there is nothing to cast rays from; volume is left
    // as it was and PickObjects returns an empty list.
    if (view == nullptr || view->sceneCamera == nullptr)
        return false;
    Camera& camera = *view->sceneCamera;
    const Frustum& cameraVolume = camera.GetFrustum();
    const Vector2 screenCorners[4] = {{band.x, band.y},
                                      {band.x + band.width, band.y},
                                      {band.x, band.y + band.height},
                                      {band.x + band.width, band.y + band.height}};
    Vector3 corners[Frustum::CornerCount];
    for (int i = 0; i < 4; ++i)
    {
        const Ray3 ray = CameraScreenRay(screenCorners[i], camera, view->viewPort);
        // Each corner ray fills two entries, the near corners in 0 to 3 and the far ones in 4 to 7
        // in the same order. Changing the order of screenCorners changes which corner
        // SetFromCorners receives at each index.
        corners[i] = CutWithPlane(ray, cameraVolume.GetPlane(Frustum::Near));
        corners[i + 4] = CutWithPlane(ray, cameraVolume.GetPlane(Frustum::Far));
    }
    volume.SetFromCorners(corners);
    return true;
}

std::vector<std::uint32_t> SelectObjectTool::PickObjects(const Band& band)
{
    std::vector<std::uint32_t> picked;
    Frustum volume;
    if (!FindBandVolume(band, volume))
        return picked;
    for (std::uint32_t object : Editor::GetInstance()->GetObjects())
    {
        // An object registered without a pick shape cannot be hit: its test would go through a null pointer.
        const EditorIntersectionFunctor* shape =
            EditorComponentLookup::Current().Find<EditorIntersectionFunctor>(EditorObjectId(object));
        if (shape != nullptr && shape->VolumeTest(volume))
            picked.push_back(object);
    }
    return picked;
}
