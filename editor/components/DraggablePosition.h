#pragma once

#include "editor/components/EditorIntersectionFunctor.h"
#include "editor/components/EditorValueComponents.h"
#include "foundation/core/NonCopyable.h"
#include "foundation/text/String.h"

class Serializer;

// A point in the world that a settings object exposes to the editor (a target, a control point): the
// position with its changed flag, a drag handle's size of (0.5, 0.5, 0.5), a selection standing for the
// settings object and a sphere as pick shape, listed under a group ("Programmer Settings") with a label
// that is also the value's name in the settings file. The settings object holds it by value and never
// copies it.
//
// The changed flag starts set; a value read from the settings clears it, so only the editor's changes
// (and the start) count. The settings object polls TakeChanged once per frame and recomputes what it
// derives from the point when it answers true.
//
//   DraggablePosition m_target{this, "Programmer Settings", "Target Center", Vector3(0, 0, 5)};
//   // in Serialize, inside the group's section:
//   m_target.ReadPosition(serializer);
//   // every frame:
//   if (m_target.TakeChanged()) RecomputeTarget(m_target.GetPosition());
class DraggablePosition : public NonCopyable
{
public:
    static constexpr float HANDLE_SIZE = 0.5f;

    DraggablePosition();
    DraggablePosition(void* settingsObject, const char* group, const char* label, const Vector3& start);

    // Takes the group and label texts (null gives "") and makes the settings object the selection's.
    void Init(void* settingsObject, const char* group, const char* label);

    const Vector3& GetPosition() const { return m_position.Get(); }
    // Moves the point and marks it changed.
    void SetPosition(const Vector3& position) { m_position.Set(position); }
    // Reads the value named by the label from the serializer's current section. A value read sets the point
    // and clears the changed flag; a missing value changes neither.
    virtual void ReadPosition(Serializer& serializer);
    // Whether the point changed since the last call; clears the flag.
    virtual bool TakeChanged();

    const String& GetGroup() const { return m_group; }
    const String& GetLabel() const { return m_label; }
    EditorObjectId GetOwner() const { return m_owner; }
    const EditorPosition3D& GetPositionComponent() const { return m_position; }
    const EditorScale3D& GetScale() const { return m_scale; }
    EditorSelection& GetSelection() { return m_selection; }
    EditorIntersectionFunctor& GetPickShape() { return m_pickShape; }

private:
    void SetHandle();

    String m_group;
    String m_label;
    EditorObjectId m_owner;
    EditorPosition3D m_position{m_owner};
    EditorScale3D m_scale{m_owner};
    EditorSelection m_selection{m_owner};
    EditorIntersectionFunctor m_pickShape{m_owner};
};
