/*
 * Undo and Redo send stored absolute positions, so where the selection is at that moment doesn't
 * matter; Reapply works from the current position.
 */
#include "editor/undo/UndoPositionChange.h"

#include "editor/core/Editor.h"
#include "foundation/text/String.h"

void UndoPositionChange::Undo()
{
    Editor::GetInstance()->SendSet("set position", m_from);
}

void UndoPositionChange::Redo()
{
    Editor::GetInstance()->SendSet("set position", m_to);
}

void UndoPositionChange::Reapply()
{
    Editor& editor = *Editor::GetInstance();
    // A move from x = 1 to x = 4 has a difference of 3, so a selection now at x = 10 goes to 13.
    const Vector3 difference = m_to - m_from;
    Vector3 position(0.0f, 0.0f, 0.0f);
    editor.SendGet("get position", position);
    editor.SendSet("set position", position + difference);
}

const String& UndoPositionChange::Describe(String& text, bool brief)
{
    if (brief)
        text = "UndoPositionChange";
    else
        text = String::Format("UndoPositionChange:\n    from %VEC3\n    to   %VEC3", &m_from, &m_to);
    return text;
}
