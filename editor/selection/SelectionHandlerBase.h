#pragma once

#include "editor/selection/EditorCommandDelegate.h"
#include "editor/selection/SelectionHandler.h"

#include <cstdint>
#include <map>
#include <memory>

class AxisAlignedBox;
class EditorSelectionList;
class Quaternion;
class Vector3;

// The commands every selection handler understands, over the position, rotation, scale and bounds that
// a concrete handler reads and writes for the selected objects. Commands are known by the ids of
// "selection handler/" + their names (Editor::GetCommandId): the named delegates' ids are taken when the
// handler is made, the built-in commands' as a command comes in:
// - "command cut", "command copy", "command paste", "command delete" and "command paste clipboard
//   ring" (with an int) call the clipboard hooks, cut and delete the same one;
// - "set rotation x|y|z" (a float, radians) turn about the world axis, "set rotation x|y|z local" about
//   the axis as the selection is turned;
// - "get rotation x|y|z" answer the first angle of the X-Y-Z, Y-Z-X and Z-X-Y factorisations (at a
//   quarter turn in the middle angle the first takes the whole turn);
// - "set|get position|rotation|scale", "set|get position x|y|z", "set|get scale x|y|z" and
//   "get aabb" through named delegates.
// With nothing selected no command does anything, and every command answers 0.
//
//   Variant answer; Vector3 position; answer.Refer(position);
//   handler.HandleCommand(Editor::GetSelectionHandlerCommandId("get position"), answer);
class SelectionHandlerBase : public SelectionHandler
{
public:
    SelectionHandlerBase();
    ~SelectionHandlerBase() override;
    SelectionHandlerBase(const SelectionHandlerBase&) = delete;
    SelectionHandlerBase& operator=(const SelectionHandlerBase&) = delete;

    std::int32_t HandleCommand(std::uint32_t commandId, Variant& parameters) override;
    // True when the id is that of "selection handler/" + name.
    static bool IsCommand(std::uint32_t commandId, const char* name);

    virtual void GetPosition(Vector3& position) = 0;
    virtual void SetPosition(const Vector3& position) = 0;
    virtual void GetRotation(Quaternion& rotation) = 0;
    virtual void SetRotation(const Quaternion& rotation) = 0;
    virtual void GetScale(Vector3& scale) = 0;
    virtual void SetScale(const Vector3& scale) = 0;
    virtual void GetBounds(AxisAlignedBox& bounds) = 0;
    // The clipboard hooks; the handlers here leave them empty.
    virtual void OnCutOrDelete() {}
    virtual void OnCopy() {}
    virtual void OnPaste() {}
    virtual void OnPasteClipboardRing(std::int32_t /*index*/) {}

protected:
    // The editor's selection (the editor is made on first use).
    static const EditorSelectionList& GetSelection();

private:
    // The vectors whose components have commands of their own.
    enum class VectorField
    {
        Position,
        Scale,
    };

    void GetField(VectorField field, Vector3& value);
    void SetField(VectorField field, const Vector3& value);
    // One component (0 x, 1 y, 2 z) of the position or scale; a set changes only that component.
    template <VectorField Field, int Axis>
    void GetComponent(float& value);
    template <VectorField Field, int Axis>
    void SetComponent(const float& value);

    template <typename Value>
    void AddGetter(const char* command, void (SelectionHandlerBase::*getter)(Value&));
    template <typename Value>
    void AddSetter(const char* command, void (SelectionHandlerBase::*setter)(const Value&));
    void AddDelegate(const char* command, std::unique_ptr<EditorCommandDelegate> delegate);

    // True when the command was a clipboard command, which ends its handling.
    bool HandleClipboard(std::uint32_t commandId, Variant& parameters);
    void HandleWorldRotation(std::uint32_t commandId, Variant& parameters);
    void HandleLocalRotation(std::uint32_t commandId, Variant& parameters);
    void HandleAngleReader(std::uint32_t commandId, Variant& parameters);

    std::map<std::uint32_t, std::unique_ptr<EditorCommandDelegate>> m_delegates;
};
