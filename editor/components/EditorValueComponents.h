#pragma once

#include "editor/components/EditorComponent.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"

#include <cstdint>

// A point in the world; (0, 0, 0) at first and after Reset, which leaves the changed flag alone.
class EditorPosition3D : public EditorValueComponent<Vector3>
{
public:
    static constexpr EditorComponentClass kClass = EditorComponentClass::Position3D;
    using EditorValueComponent::EditorValueComponent;
    void Reset() override { Assign(Vector3(0.0f, 0.0f, 0.0f)); }
};

// A size; (0, 0, 0) at first, (1, 1, 1) after Reset, which leaves the changed flag alone.
class EditorScale3D : public EditorValueComponent<Vector3>
{
public:
    static constexpr EditorComponentClass kClass = EditorComponentClass::Scale3D;
    using EditorValueComponent::EditorValueComponent;
    void Reset() override { Assign(Vector3(1.0f, 1.0f, 1.0f)); }
};

// An orientation; no turn at first and after Reset, which leaves the changed flag alone.
class EditorRotation3D : public EditorValueComponent<Quaternion>
{
public:
    static constexpr EditorComponentClass kClass = EditorComponentClass::Rotation3D;
    using EditorValueComponent::EditorValueComponent;
    void Reset() override { Assign(Quaternion()); }
};

// A point on the screen. Take always reports it as unchanged.
class EditorPosition2D : public EditorValueComponent<Vector2>
{
public:
    static constexpr EditorComponentClass kClass = EditorComponentClass::Position2D;
    using EditorValueComponent::EditorValueComponent;
    void Reset() override { Assign(Vector2(0.0f, 0.0f)); }
    const Vector2& Take(bool& changed)
    {
        changed = false;
        return Get();
    }
};

// Whether and how the object is selected, and the object the selection stands for (not owned). The value
// reads and changes only while the component is selectable.
class EditorSelection : public EditorComponent
{
public:
    static constexpr EditorComponentClass kClass = EditorComponentClass::Selection;
    using EditorComponent::EditorComponent;

    void Reset() override
    {
        m_selectable = true;
        m_value = 0;
        m_object = nullptr;
    }
    void SetSelectable(bool selectable) { m_selectable = selectable; }
    bool IsSelectable() const { return m_selectable; }
    // Stores the value and marks the change, only while selectable.
    void SetValue(std::int32_t value)
    {
        if (!m_selectable)
            return;
        m_value = value;
        MarkChanged();
    }
    // 0 while not selectable.
    std::int32_t GetValue() const { return m_selectable ? m_value : 0; }
    // 0, with changed untouched, while not selectable; else the value with its change taken.
    std::int32_t TakeValue(bool& changed)
    {
        if (!m_selectable)
            return 0;
        TakeChanged(changed);
        return m_value;
    }
    void SetObject(void* object) { m_object = object; }
    void* GetObject() const { return m_object; }

private:
    bool m_selectable = true;
    std::int32_t m_value = 0;
    void* m_object = nullptr;
};
