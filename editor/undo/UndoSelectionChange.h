#pragma once

#include "editor/core/EditorSelectionList.h"
#include "editor/undo/UndoCommand.h"

// A change of the editor's selection: undo gives the editor the selection before, redo the selection
// after (each assignment marks the editor's selection changed).
class UndoSelectionChange : public UndoCommand
{
public:
    UndoSelectionChange(const EditorSelectionList& before, const EditorSelectionList& after)
        : m_before(before), m_after(after)
    {
    }

    void Undo() override;
    void Redo() override;
    // "UndoSelectionChange", or "UndoSelectionChange: <before> to <after> objects selected".
    const String& Describe(String& text, bool brief) override;

private:
    EditorSelectionList m_before;
    EditorSelectionList m_after;
};
