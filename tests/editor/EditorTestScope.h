#pragma once

#include "editor/components/EditorComponentLookup.h"
#include "editor/core/Editor.h"
#include "editor/core/EditorCommandIdLookup.h"
#include "editor/gizmos/GizmoShapes3D.h"
#include "editor/tools/EditorTool.h"
#include "editor/undo/UndoManager.h"
#include "foundation/core/Checksum.h"
#include "foundation/text/String.h"
#include "render/shaders/MatrixStack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>

// Switches the editor on for one test: installs a command-id lookup that gives every full name its own
// id (the name's CRC-32, the same at every call; a clash between two names fails the test) and a
// component lookup that finds the components registered with Register. On leaving it puts back the
// previous lookups, the Editor's selection, pick ray, cursor, name, objects, gizmo size and value text
// and the tools' shared pivot, empties the UndoManager and starts the arrows' pulse again, so that tests
// can run in any order. Without a matrix stack (outside a render fixture) it lends the tools one.
class EditorTestScope : public EditorCommandIdLookup, public EditorComponentLookup
{
public:
    EditorTestScope()
        : m_previousIds(EditorCommandIdLookup::GetInstance()), m_previousComponents(EditorComponentLookup::GetInstance()),
          m_editor(*Editor::GetInstance()), m_selection(m_editor.GetSelection()), m_pickRay(m_editor.GetPickRay()),
          m_cursor(m_editor.GetCursorPosition()), m_name(m_editor.GetName()), m_objects(m_editor.GetObjects()),
          m_gizmoSize(m_editor.GetGizmoSize()), m_valueText(m_editor.GetValueText()), m_pivot(EditorTool::ToolPivot())
    {
        GizmoShapeSegment3D::ResetPulse();
        if (MatrixStack::GetInstance() == nullptr)
        {
            m_matrices = std::make_unique<MatrixStack>();
            MatrixStack::SetInstance(m_matrices.get());
        }
        EditorCommandIdLookup::SetInstance(this);
        EditorComponentLookup::SetInstance(this);
    }

    ~EditorTestScope() override
    {
        UndoManager::GetInstance()->Clear();
        m_editor.GetSelection() = m_selection;
        if (!m_selection.IsChanged())
            m_editor.GetSelection().ClearChanged();
        m_editor.SetPickRay(m_pickRay);
        m_editor.SetCursorPosition(m_cursor);
        m_editor.SetName(m_name);
        m_editor.GetObjects() = m_objects;
        m_editor.SetGizmoSize(m_gizmoSize);
        m_editor.ShowValueText(m_valueText);
        EditorTool::ToolPivot() = m_pivot;
        GizmoShapeSegment3D::ResetPulse();
        EditorComponentLookup::SetInstance(m_previousComponents);
        EditorCommandIdLookup::SetInstance(m_previousIds);
        if (m_matrices != nullptr)
            MatrixStack::SetInstance(nullptr);
    }

    EditorTestScope(const EditorTestScope&) = delete;
    EditorTestScope& operator=(const EditorTestScope&) = delete;

    Editor& GetEditor() { return m_editor; }

    // Lets the editor find the component by its owner and class until the scope ends.
    template <typename Component>
    Component& Register(Component& component)
    {
        m_components[{component.GetOwner().Get(), Component::kClass}] = &component;
        return component;
    }

    std::uint32_t FindId(const String& fullName) override
    {
        const char* text = fullName.GetCString();
        const std::uint32_t id = Crc32(text, static_cast<std::int32_t>(std::strlen(text)), 0);
        EXPECT_NE(id, 0u) << text;
        const auto [entry, added] = IdNames().emplace(id, text);
        EXPECT_EQ(entry->second, text) << "two command names share an id";
        return id;
    }

    EditorComponent* FindComponent(EditorObjectId owner, EditorComponentClass kind) override
    {
        const auto found = m_components.find({owner.Get(), kind});
        return found != m_components.end() ? found->second : nullptr;
    }

private:
    // Every name handed an id in this run, by id.
    static std::map<std::uint32_t, std::string>& IdNames()
    {
        static std::map<std::uint32_t, std::string> names;
        return names;
    }

    EditorCommandIdLookup* m_previousIds;
    EditorComponentLookup* m_previousComponents;
    Editor& m_editor;
    EditorSelectionList m_selection;
    Ray3 m_pickRay;
    Vector2 m_cursor;
    String m_name;
    std::vector<std::uint32_t> m_objects;
    float m_gizmoSize;
    String m_valueText;
    Vector3 m_pivot;
    std::unique_ptr<MatrixStack> m_matrices;
    std::map<std::pair<std::uint32_t, EditorComponentClass>, EditorComponent*> m_components;
};

// The id a handler knows a command by: "selection handler/" + name.
inline std::uint32_t HandlerCommand(const char* name)
{
    return Editor::GetSelectionHandlerCommandId(name);
}
