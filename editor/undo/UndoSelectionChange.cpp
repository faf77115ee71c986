/*
 * Replaces the Editor's whole selection with the stored one from before or after the change,
 * instead of adding or removing single objects.
 */
#include "editor/undo/UndoSelectionChange.h"

#include "editor/core/Editor.h"
#include "foundation/text/String.h"

void UndoSelectionChange::Undo()
{
    // Assigned as a copy, so m_before stays intact for a later undo.
    Editor::GetInstance()->GetSelection() = m_before;
}

void UndoSelectionChange::Redo()
{
    Editor::GetInstance()->GetSelection() = m_after;
}

const String& UndoSelectionChange::Describe(String& text, bool brief)
{
    if (brief)
        text = "UndoSelectionChange";
    else
        text = String::Format("UndoSelectionChange: %d to %d objects selected", static_cast<int>(m_before.GetCount()),
                              static_cast<int>(m_after.GetCount()));
    return text;
}
