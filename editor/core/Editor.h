#pragma once

#include "editor/components/EditorComponentLookup.h"
#include "editor/core/EditorSelectionList.h"
#include "foundation/core/Singleton.h"
#include "foundation/math/Ray3.h"
#include "foundation/math/Vector2.h"
#include "foundation/text/String.h"
#include "foundation/text/Variant.h"

#include <cstdint>
#include <vector>

class SelectionHandler;

// The in-game editor's centre: the editable objects, the selection, the pick ray and the cursor
// position (in screen pixels), and the channel through which tools and undo steps send named commands
// to the selection handler that serves the selection. Made on first use, deleted at exit; main thread
// only.
//
// The game never switches the editor on: nothing creates it, no handler is attached, and its two
// lookups (command name to id, object and kind to component) answer 0 and none until a lookup is
// installed (EditorCommandIdLookup, EditorComponentLookup).
//
//   Vector3 position;
//   Editor::GetInstance()->SendGet("get position", position);
class Editor : public Singleton<Editor, 4, 0>
{
public:
    // The prefix of every command that the selection handlers serve.
    static constexpr const char* SELECTION_HANDLER_PREFIX = "selection handler/";

    Editor() = default;
    ~Editor() override = default;

    // The id of a full command name ("selection handler/get position").
    static std::uint32_t GetCommandId(const String& fullName);
    // The id of "selection handler/" followed by the command's own name.
    static std::uint32_t GetSelectionHandlerCommandId(const char* name);
    // The component of class Component that belongs to the object, or null.
    template <typename Component>
    static Component* FindComponent(EditorObjectId owner)
    {
        return EditorComponentLookup::Current().Find<Component>(owner);
    }

    // Handlers the commands may go to (not owned; removed before they are deleted).
    void AddSelectionHandler(SelectionHandler& handler);
    void RemoveSelectionHandler(SelectionHandler& handler);
    // The handler that serves the selection: the highest Score that is not negative, the one added first
    // on a tie; null when none scores.
    SelectionHandler* FindSelectionHandler() const;

    // Sends "selection handler/" + name with the parameter block to the serving handler and returns its
    // answer; 0 when no handler serves.
    std::int32_t SendCommand(const char* name, Variant& parameters);
    // A get command: the handler writes its answer into the variable.
    template <typename T>
    void SendGet(const char* name, T& answer)
    {
        Variant parameters;
        parameters.Refer(answer);
        SendCommand(name, parameters);
    }
    // Set commands: the parameter block holds its own copy of the value.
    void SendSet(const char* name, const Vector3& value);
    void SendSet(const char* name, float value);
    // A notification without a value to a tool or gizmo action: the id of the event's full name.
    static std::uint32_t GetEventId(const char* name) { return GetCommandId(String(name)); }

    EditorSelectionList& GetSelection() { return m_selection; }
    const EditorSelectionList& GetSelection() const { return m_selection; }
    std::vector<std::uint32_t>& GetObjects() { return m_objects; }
    const String& GetName() const { return m_name; }
    void SetName(const String& name) { m_name = name; }
    const Ray3& GetPickRay() const { return m_pickRay; }
    void SetPickRay(const Ray3& ray) { m_pickRay = ray; }
    const Vector2& GetCursorPosition() const { return m_cursor; }
    void SetCursorPosition(const Vector2& cursor) { m_cursor = cursor; }
    // How large the tools draw their gizmos, in screen units per world unit at the pivot; 0 in the game,
    // which makes every gizmo its smallest.
    float GetGizmoSize() const { return m_gizmoSize; }
    void SetGizmoSize(float size) { m_gizmoSize = size; }
    // The value a tool last reported while dragging ("1.250\n"), kept for whatever shows it.
    void ShowValueText(const String& text) { m_valueText = text; }
    const String& GetValueText() const { return m_valueText; }

private:
    std::vector<std::uint32_t> m_objects;
    String m_name;
    Ray3 m_pickRay{Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)};
    EditorSelectionList m_selection;
    Vector2 m_cursor{0.0f, 0.0f};
    std::vector<SelectionHandler*> m_handlers;
    float m_gizmoSize = 0.0f;
    String m_valueText;
};
