#pragma once

#include "editor/gizmos/GizmoAction.h"
#include "foundation/text/String.h"

#include <cstdint>

// The actions that are not dragged: a named value stepped by a pair of keys, the description of a
// value typed in, and a button that sends its tool a message.

// While a key of its pair is held, every frame, the named value ("position x") goes up or down by the
// step that the selection handler answers ("parameter keyboard step size", with the editor modifier
// held its "... fast" form), through "get position x" and "set position x". Holding both keys of the
// pair changes it both ways in one frame. Only while the gizmo is active, unless it works when
// inactive.
class GizmoActionKeyboardInput : public GizmoAction
{
public:
    enum KeyPair : std::int32_t
    {
        HORIZONTAL = 0,
        VERTICAL = 1,
    };

    // The horizontal pair, only while the gizmo is active, until the tool says otherwise.
    explicit GizmoActionKeyboardInput(const String& parameter) : m_parameter(parameter) {}

    void SetKeyPair(KeyPair pair) { m_pair = pair; }
    void SetWorksWhenInactive(bool works) { m_worksWhenInactive = works; }

    bool Update(float dt) override;

private:
    void Step(float step);

    String m_parameter;
    KeyPair m_pair = HORIZONTAL;
    bool m_worksWhenInactive = false;
};

// The name, label and unit under which a value can be typed in ("rotation z", "z", "degree"); nothing
// in the game types them, so the action only holds them.
class GizmoActionNumericInput : public GizmoAction
{
public:
    GizmoActionNumericInput(const String& parameter, const String& label, const String& unit)
        : m_parameter(parameter), m_label(label), m_unit(unit)
    {
    }

    bool Update(float /*dt*/) override { return true; }
    std::int32_t Notify(std::uint32_t /*id*/, const Variant& /*value*/) override { return 0; }

    const String& GetParameter() const { return m_parameter; }
    const String& GetLabel() const { return m_label; }
    const String& GetUnit() const { return m_unit; }

private:
    String m_parameter;
    String m_label;
    String m_unit;
};

// On the editor's "mouse pressed" while its gizmo is highlighted (active or hovered) and belongs to a
// tool, sends the tool its message ("scale tool/reset") with an empty value. A message that shares the
// press event's id would press the button again without end: it is refused and logged.
class GizmoActionMessageButton : public GizmoAction
{
public:
    explicit GizmoActionMessageButton(const String& message) : m_message(message) {}

    bool Update(float /*dt*/) override { return true; }
    // Always 0.
    std::int32_t Notify(std::uint32_t id, const Variant& value) override;

    const String& GetMessage() const { return m_message; }

private:
    String m_message;
};
