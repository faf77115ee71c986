#pragma once

#include "editor/undo/UndoCommand.h"
#include "foundation/core/Singleton.h"

#include <memory>
#include <vector>

// The editor's history: the changes that can be undone, oldest first, and those undone that can be
// redone, the most recently undone last. Both lists own their commands and have no length limit.
// Recording a new change forgets what could be redone. Made on first use, deleted at exit; main thread
// only.
//
//   UndoManager::GetInstance()->Push(std::make_unique<UndoPositionChange>(start, end));
//   UndoManager::GetInstance()->Undo();
class UndoManager : public Singleton<UndoManager, 4, 0>
{
public:
    using CommandList = std::vector<std::unique_ptr<UndoCommand>>;

    UndoManager() = default;
    ~UndoManager() override;

    // Appends the command to the undo list, then deletes the redo list, last first.
    void Push(std::unique_ptr<UndoCommand> command);
    // Undoes the last change and moves it to the redo list; nothing when there is none.
    void Undo();
    // Redoes the change undone last and moves it back to the undo list; nothing when there is none.
    void Redo();
    // Applies the last change once more; the lists stay as they are.
    void ReapplyLast();
    // Deletes the undo list, then the redo list, each last first.
    void Clear();

    const CommandList& GetUndoList() const { return m_undo; }
    const CommandList& GetRedoList() const { return m_redo; }

private:
    static void DeleteLastFirst(CommandList& commands);

    CommandList m_undo;
    CommandList m_redo;
};
