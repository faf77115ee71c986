#pragma once

#include "editor/components/EditorObjectId.h"

#include <cstdint>

// The kinds of editor component an editable object can carry, one of each at most; the editor finds a
// component by its owner's id and its kind (EditorComponentLookup).
enum class EditorComponentClass : std::int32_t
{
    Position3D,
    Rotation3D,
    Scale3D,
    Position2D,
    Selection,
    PickShape,
};

// A value that the in-game editor can show, pick and drag, with the editable object it belongs to and a
// flag that says whether the value changed since somebody last took the change. The flag is set at
// construction, so a new value counts as changed.
class EditorComponent
{
public:
    explicit EditorComponent(EditorObjectId owner) : m_owner(owner) {}
    virtual ~EditorComponent() = default;

    // Puts the value back to the component's start value; the base has none.
    virtual void Reset() {}

    void MarkChanged() { m_changed = true; }
    bool IsChanged() const { return m_changed; }
    void ClearChanged() { m_changed = false; }
    EditorObjectId GetOwner() const { return m_owner; }

protected:
    // Writes the flag to changed and clears it.
    void TakeChanged(bool& changed)
    {
        changed = m_changed;
        m_changed = false;
    }

private:
    bool m_changed = true;
    EditorObjectId m_owner;
};

// A component holding one value: Set marks the change, Take reports and clears it.
template <typename Value>
class EditorValueComponent : public EditorComponent
{
public:
    using EditorComponent::EditorComponent;

    const Value& Get() const { return m_value; }
    void Set(const Value& value)
    {
        MarkChanged();
        if (&value != &m_value)
            m_value = value;
    }
    const Value& Take(bool& changed)
    {
        TakeChanged(changed);
        return m_value;
    }

protected:
    // Changes the value without touching the flag.
    void Assign(const Value& value) { m_value = value; }

private:
    Value m_value{};
};
