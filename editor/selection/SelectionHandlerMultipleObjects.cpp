/*
 * Treats several selected objects as one group that is moved, turned and scaled about a common
 * pivot. The constructor takes a snapshot of the selection, derives the pivot from it and turns
 * the members' positions into offsets, so the selection must be in place before the handler is
 * made. Setters then recompute the members from that snapshot with the current pivot, rotation and
 * scale or, for moves in step mode, add a difference to the present positions. The getters for
 * position, rotation and scale answer from the stored group values, not from the components.
 */
#include "editor/selection/SelectionHandlerMultipleObjects.h"

#include "data/serialization/Factory.h"
#include "editor/components/EditorIntersectionFunctor.h"
#include "editor/components/EditorValueComponents.h"
#include "editor/core/Editor.h"
#include "editor/core/EditorRegistries.h"

#include <algorithm>
#include <cfloat>

FACTORY_REGISTER(SelectionHandlerBase, SelectionHandlerMultipleObjects);

namespace
{
Vector3 GroupOffset(const Quaternion& rotation, const Vector3& scale, const Vector3& startOffset)
{
    // Scaling comes first, along the unturned axes, then the turn: offset (1, 0, 0) with scale (2,
    // 1, 1) and a quarter turn taking x to y gives (0, 2, 0), where the other order would give (0,
    // 1, 0).
    return rotation.Rotate(scale * startOffset);
}
} // namespace

SelectionHandlerMultipleObjects::SelectionHandlerMultipleObjects()
{
    // The limits start inverted so that the first screen position replaces both.
    Vector2 minimum(FLT_MAX, FLT_MAX);
    Vector2 maximum(-FLT_MAX, -FLT_MAX);
    for (EditorObjectId id : GetSelection().GetObjects())
    {
        if (const EditorPosition3D* position = Editor::FindComponent<EditorPosition3D>(id))
            m_startOffsets3D[id] = position->Get();
        if (const EditorPosition2D* position = Editor::FindComponent<EditorPosition2D>(id))
        {
            const Vector2 start = position->Get();
            m_startOffsets2D[id] = start;
            minimum = Vector2(std::min(minimum.x, start.x), std::min(minimum.y, start.y));
            maximum = Vector2(std::max(maximum.x, start.x), std::max(maximum.y, start.y));
        }
        if (const EditorRotation3D* rotation = Editor::FindComponent<EditorRotation3D>(id))
            m_startRotations[id] = rotation->Get();
        if (const EditorScale3D* scale = Editor::FindComponent<EditorScale3D>(id))
            m_startScales[id] = scale->Get();
        AxisAlignedBox box;
        if (const EditorIntersectionFunctor* shape = Editor::FindComponent<EditorIntersectionFunctor>(id);
            shape != nullptr && shape->GetBounds(box))
            m_startBounds[id] = box;
    }
    // Without screen positions the two bounds cancel out: the pivot is (0, 0, 0).
    const Vector2 centre = (minimum + maximum) * 0.5f;
    // Offsets can be formed only after the loop, since the pivot depends on all members: screen
    // starts (0, 0) and (10, 4) give the centre (5, 2) and the offsets (-5, -2) and (5, 2). The
    // pivot's z is 0, so 3D offsets keep their full z.
    m_pivot = Vector3(centre.x, centre.y, 0.0f);
    for (auto& [id, offset] : m_startOffsets3D)
        offset -= m_pivot;
    for (auto& [id, offset] : m_startOffsets2D)
        offset -= centre;
}

std::int32_t SelectionHandlerMultipleObjects::Score()
{
    return GetSelection().GetCountClass() == EditorSelectionList::COUNT_MANY ? 100 : -1;
}

void SelectionHandlerMultipleObjects::GetPosition(Vector3& position)
{
    position = m_pivot;
}

void SelectionHandlerMultipleObjects::SetPosition(const Vector3& position)
{
    // Has to be taken before m_pivot is overwritten at the end.
    const Vector3 difference = position - m_pivot;
    if (m_stepMoves)
        StepMembers(difference);
    else
        PlaceMembers(position, m_rotation, m_scale);
    m_pivot = position;
}

void SelectionHandlerMultipleObjects::GetRotation(Quaternion& rotation)
{
    rotation = m_rotation;
}

void SelectionHandlerMultipleObjects::SetRotation(const Quaternion& rotation)
{
    // The value replaces the group's last rotation instead of adding to it, so sending the same
    // rotation twice gives the same placing.
    m_rotation = rotation;
    PlaceMembers(m_pivot, m_rotation, m_scale);
}

void SelectionHandlerMultipleObjects::GetScale(Vector3& scale)
{
    scale = m_scale;
}

void SelectionHandlerMultipleObjects::SetScale(const Vector3& scale)
{
    PlaceMembers(m_pivot, m_rotation, scale);
    m_scale = scale;
}

void SelectionHandlerMultipleObjects::GetBounds(AxisAlignedBox& bounds)
{
    bounds = AxisAlignedBox();
    for (EditorObjectId id : GetSelection().GetObjects())
    {
        AxisAlignedBox member;
        // An object without a pick shape (or one the lookup cannot place) has no box: it would be read
        // through a null pointer, so it adds nothing.
        const EditorIntersectionFunctor* shape = Editor::FindComponent<EditorIntersectionFunctor>(id);
        if (shape != nullptr && shape->GetBounds(member))
            bounds.Merge(member);
    }
}

// Walks the present selection, not the snapshot, so a member deselected since keeps its last
// placing.
void SelectionHandlerMultipleObjects::PlaceMembers(const Vector3& pivot, const Quaternion& rotation,
                                                   const Vector3& scale)
{
    // A member may lack a component, and an object selected after the handler was made has no start: the
    // first would be written through a null pointer, the second read past the map's end, so that part of
    // the member is left where it is.
    for (EditorObjectId id : GetSelection().GetObjects())
    {
        const auto offset3D = m_startOffsets3D.find(id);
        EditorPosition3D* position3D = Editor::FindComponent<EditorPosition3D>(id);
        if (position3D != nullptr && offset3D != m_startOffsets3D.end())
            position3D->Set(pivot + GroupOffset(rotation, scale, offset3D->second));
        const auto offset2D = m_startOffsets2D.find(id);
        EditorPosition2D* position2D = Editor::FindComponent<EditorPosition2D>(id);
        if (position2D != nullptr && offset2D != m_startOffsets2D.end())
        {
            // The screen offset is lifted to z 0 so that the full 3D turn applies, and the
            // resulting z is dropped: a quarter turn about x takes (3, 4) to (3, 0).
            const Vector3 offset = GroupOffset(rotation, scale, Vector3(offset2D->second.x, offset2D->second.y, 0.0f));
            position2D->Set(Vector2(pivot.x + offset.x, pivot.y + offset.y));
        }
        const auto startRotation = m_startRotations.find(id);
        EditorRotation3D* memberRotation = Editor::FindComponent<EditorRotation3D>(id);
        // Quaternion products depend on their order: the group's turn has to stay to the left of
        // the start rotation.
        if (memberRotation != nullptr && startRotation != m_startRotations.end())
            memberRotation->Set(rotation * startRotation->second);
        const auto startScale = m_startScales.find(id);
        EditorScale3D* memberScale = Editor::FindComponent<EditorScale3D>(id);
        if (memberScale != nullptr && startScale != m_startScales.end())
            memberScale->Set(scale * startScale->second);
    }
}

void SelectionHandlerMultipleObjects::StepMembers(const Vector3& difference)
{
    // As in PlaceMembers: a member without the component or without a start is not moved.
    for (EditorObjectId id : GetSelection().GetObjects())
    {
        EditorPosition3D* position3D = Editor::FindComponent<EditorPosition3D>(id);
        if (position3D != nullptr && m_startOffsets3D.count(id) != 0)
            position3D->Set(position3D->Get() + difference);
        EditorPosition2D* position2D = Editor::FindComponent<EditorPosition2D>(id);
        if (position2D != nullptr && m_startOffsets2D.count(id) != 0)
            position2D->Set(position2D->Get() + Vector2(difference.x, difference.y));
    }
}
