/*
 * Turns held keys and mouse presses into editor messages. The keyboard action polls its keys in
 * Update and changes a value by a get followed by a set, keeping no copy of it; the button reacts
 * in Notify and passes its message to the tool that owns the gizmo.
 */
#include "editor/gizmos/GizmoKeyActions.h"

#include "editor/core/Editor.h"
#include "editor/core/EditorEvents.h"
#include "editor/gizmos/EditorGizmo.h"
#include "editor/gizmos/EditorInputIds.h"
#include "editor/tools/EditorTool.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/Variant.h"

namespace
{
constexpr float kKeyboardStep = 0.1f;
constexpr float kKeyboardStepFast = 1.0f;

struct KeyPairIds
{
    std::uint32_t increase;
    std::uint32_t decrease;
};

constexpr KeyPairIds kKeyPairs[2] = {
    {EditorInputIds::HORIZONTAL_INCREASE, EditorInputIds::HORIZONTAL_DECREASE},
    {EditorInputIds::VERTICAL_INCREASE, EditorInputIds::VERTICAL_DECREASE},
};
} // namespace

bool GizmoActionKeyboardInput::Update(float /*dt*/)
{
    if (!GetOwner()->IsActive() && !m_worksWhenInactive)
        return true;
    const bool fast = IsEditorInputHeld(EditorInputIds::MODIFIER);
    // The step starts at 1.0 with the modifier held, else 0.1, and goes into the query as the
    // value to be replaced.
    float step = fast ? kKeyboardStepFast : kKeyboardStep;
    Editor::GetInstance()->SendGet(fast ? "parameter keyboard step size fast" : "parameter keyboard step size", step);
    const KeyPairIds& keys = kKeyPairs[m_pair == VERTICAL ? 1 : 0];
    // Two separate tests, not an else: with both keys held the second Step reads the value again
    // after the first has set it, so +0.1 and -0.1 are both sent.
    if (IsEditorInputHeld(keys.increase))
        Step(step);
    if (IsEditorInputHeld(keys.decrease))
        Step(-step);
    return true;
}

void GizmoActionKeyboardInput::Step(float step)
{
    Editor& editor = *Editor::GetInstance();
    float value = 0.0f;
    editor.SendGet((String("get ") + m_parameter).GetCString(), value);
    editor.SendSet((String("set ") + m_parameter).GetCString(), value + step);
}

std::int32_t GizmoActionMessageButton::Notify(std::uint32_t id, const Variant& /*value*/)
{
    const std::uint32_t pressed = Editor::GetEventId(EditorEvents::MOUSE_PRESSED);
    EditorGizmo& gizmo = *GetOwner();
    // The tool is checked here because the message is sent through it below.
    if (id != pressed || !gizmo.IsHighlighted(false) || gizmo.GetTool() == nullptr)
        return 0;
    const std::uint32_t message = Editor::GetEventId(m_message.GetCString());
    // The tool hands every notification to its gizmos' actions before acting on it, so a button whose
    // message is the press event would press itself again without end and overflow the stack.
    if (message == pressed)
    {
        Log("GizmoActionMessageButton::Notify: message '%s' has the id of the press event!\n", m_message.GetCString());
        return 0;
    }
    gizmo.GetTool()->Notify(message, Variant());
    return 0;
}
