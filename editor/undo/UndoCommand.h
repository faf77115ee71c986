#pragma once

class String;

// One change the editor can take back and make again. Commands act on the objects only through the
// editor: its selection and the selection handler's named commands.
class UndoCommand
{
public:
    virtual ~UndoCommand() = default;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    // Makes the same change once more, from where things stand now; the base does nothing.
    virtual void Reapply() {}
    // Writes a one-line (brief) or a longer description of the change into text and returns it.
    virtual const String& Describe(String& text, bool brief) = 0;
};
