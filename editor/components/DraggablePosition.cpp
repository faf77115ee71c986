/*
 * Sets up a draggable point and carries its value from the settings into the position component,
 * whose changed flag TakeChanged then reports and clears.
 */
#include "editor/components/DraggablePosition.h"

#include "data/serialization/Serializer.h"

DraggablePosition::DraggablePosition()
{
    SetHandle();
}

DraggablePosition::DraggablePosition(void* settingsObject, const char* group, const char* label, const Vector3& start)
{
    Init(settingsObject, group, label);
    m_position.Set(start);
    SetHandle();
}

void DraggablePosition::SetHandle()
{
    m_scale.Set(Vector3(HANDLE_SIZE, HANDLE_SIZE, HANDLE_SIZE));
    m_pickShape.SetKind(EditorIntersectionFunctor::KIND_SPHERE);
}

void DraggablePosition::Init(void* settingsObject, const char* group, const char* label)
{
    m_group = String(group != nullptr ? group : "");
    m_label = String(label != nullptr ? label : "");
    m_selection.SetObject(settingsObject);
}

void DraggablePosition::ReadPosition(Serializer& serializer)
{
    // Read into a copy, so the component is touched only when the read succeeds.
    Vector3 value = m_position.Get();
    if (serializer.Serialize(m_label.GetCString(), value))
    {
        m_position.Set(value);
        // Must follow Set, which marks the position changed; otherwise a loaded value would look
        // like an editor's change.
        m_position.ClearChanged();
    }
}

bool DraggablePosition::TakeChanged()
{
    bool changed = false;
    m_position.Take(changed);
    return changed;
}
