#pragma once

#include "editor/undo/UndoCommand.h"
#include "foundation/math/Vector3.h"

// A move of the selection from one position to another, as the translate tools record it at the end of
// a drag. Undo and redo send "set position" with the one or the other; Reapply moves the selection by
// the same difference again.
class UndoPositionChange : public UndoCommand
{
public:
    UndoPositionChange(const Vector3& from, const Vector3& to) : m_from(from), m_to(to) {}

    void Undo() override;
    void Redo() override;
    void Reapply() override;
    // "UndoPositionChange", or the longer form with both positions.
    const String& Describe(String& text, bool brief) override;

    const Vector3& GetFrom() const { return m_from; }
    const Vector3& GetTo() const { return m_to; }

private:
    Vector3 m_from;
    Vector3 m_to;
};
