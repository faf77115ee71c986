#include "editor/selection/SelectionHandlerMultipleObjects.h"

#include "data/serialization/Factory.h"
#include "editor/components/EditorIntersectionFunctor.h"
#include "editor/components/EditorValueComponents.h"
#include "editor/core/Editor.h"
#include "editor/core/EditorRegistries.h"
#include "foundation/math/AxisAlignedBox.h"

#include <algorithm>
#include <cfloat>

FACTORY_REGISTER(SelectionHandlerBase, SelectionHandlerMultipleObjects);

namespace
{
Vector3 GroupOffset(const Quaternion& rotation, const Vector3& scale, const Vector3& startOffset)
{
    return rotation.Rotate(scale * startOffset);
}
} // namespace

SelectionHandlerMultipleObjects::SelectionHandlerMultipleObjects()
{
    Vector2 minimum(FLT_MAX, FLT_MAX);
    Vector2 maximum(-FLT_MAX, -FLT_MAX);
    for (EditorObjectId id : GetSelection().GetObjects())
    {
        MemberStart start;
        if (const EditorPosition3D* position = Editor::FindComponent<EditorPosition3D>(id))
        {
            start.hasPosition3D = true;
            start.position3D = position->Get();
        }
        if (const EditorPosition2D* position = Editor::FindComponent<EditorPosition2D>(id))
        {
            start.hasPosition2D = true;
            start.position2D = position->Get();
            minimum = Vector2(std::min(minimum.x, start.position2D.x), std::min(minimum.y, start.position2D.y));
            maximum = Vector2(std::max(maximum.x, start.position2D.x), std::max(maximum.y, start.position2D.y));
        }
        if (const EditorRotation3D* rotation = Editor::FindComponent<EditorRotation3D>(id))
            start.rotation = rotation->Get();
        if (const EditorScale3D* scale = Editor::FindComponent<EditorScale3D>(id))
            start.scale = scale->Get();
        m_members[id] = start;
    }
    // Without screen positions the two bounds cancel out: the pivot is (0, 0, 0).
    const Vector2 centre = (minimum + maximum) * 0.5f;
    m_pivot = Vector3(centre.x, centre.y, 0.0f);
    m_startPivot = m_pivot;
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
    const Vector3 difference = position - m_pivot;
    m_pivot = position;
    if (m_stepMoves)
        StepMembers(difference);
    else
        PlaceMembers(m_rotation, m_scale);
}

void SelectionHandlerMultipleObjects::GetRotation(Quaternion& rotation)
{
    rotation = m_rotation;
}

void SelectionHandlerMultipleObjects::SetRotation(const Quaternion& rotation)
{
    m_rotation = rotation;
    PlaceMembers(m_rotation, m_scale);
}

void SelectionHandlerMultipleObjects::GetScale(Vector3& scale)
{
    scale = m_scale;
}

void SelectionHandlerMultipleObjects::SetScale(const Vector3& scale)
{
    PlaceMembers(m_rotation, scale);
    m_scale = scale;
}

void SelectionHandlerMultipleObjects::GetBounds(AxisAlignedBox& bounds)
{
    bounds = AxisAlignedBox();
    for (EditorObjectId id : GetSelection().GetObjects())
    {
        AxisAlignedBox member;
        const EditorIntersectionFunctor* shape = Editor::FindComponent<EditorIntersectionFunctor>(id);
        if (shape != nullptr && shape->GetBounds(member))
            bounds.Merge(member);
    }
}

void SelectionHandlerMultipleObjects::PlaceMembers(const Quaternion& rotation, const Vector3& scale)
{
    for (EditorObjectId id : GetSelection().GetObjects())
    {
        const auto found = m_members.find(id);
        if (found == m_members.end())
            continue;
        const MemberStart& start = found->second;
        if (EditorPosition3D* position = Editor::FindComponent<EditorPosition3D>(id); position && start.hasPosition3D)
            position->Set(m_pivot + GroupOffset(rotation, scale, start.position3D - m_startPivot));
        if (EditorPosition2D* position = Editor::FindComponent<EditorPosition2D>(id); position && start.hasPosition2D)
        {
            const Vector3 startOffset(start.position2D.x - m_startPivot.x, start.position2D.y - m_startPivot.y, 0.0f);
            const Vector3 offset = GroupOffset(rotation, scale, startOffset);
            position->Set(Vector2(m_pivot.x + offset.x, m_pivot.y + offset.y));
        }
        if (EditorRotation3D* member = Editor::FindComponent<EditorRotation3D>(id))
            member->Set(rotation * start.rotation);
        if (EditorScale3D* member = Editor::FindComponent<EditorScale3D>(id))
            member->Set(scale * start.scale);
    }
}

void SelectionHandlerMultipleObjects::StepMembers(const Vector3& difference)
{
    for (EditorObjectId id : GetSelection().GetObjects())
    {
        if (m_members.find(id) == m_members.end())
            continue;
        if (EditorPosition3D* position = Editor::FindComponent<EditorPosition3D>(id))
            position->Set(position->Get() + difference);
        if (EditorPosition2D* position = Editor::FindComponent<EditorPosition2D>(id))
            position->Set(position->Get() + Vector2(difference.x, difference.y));
    }
}
