#include "editor/undo/UndoManager.h"

UndoManager::~UndoManager()
{
    Clear();
}

void UndoManager::Push(std::unique_ptr<UndoCommand> command)
{
    // An empty entry would be called by the next Undo, so nothing is pushed and the redo list stays.
    if (command == nullptr)
        return;
    m_undo.push_back(std::move(command));
    DeleteLastFirst(m_redo);
}

void UndoManager::Undo()
{
    if (m_undo.empty())
        return;
    m_undo.back()->Undo();
    m_redo.push_back(std::move(m_undo.back()));
    m_undo.pop_back();
}

void UndoManager::Redo()
{
    if (m_redo.empty())
        return;
    m_redo.back()->Redo();
    m_undo.push_back(std::move(m_redo.back()));
    m_redo.pop_back();
}

void UndoManager::ReapplyLast()
{
    if (!m_undo.empty())
        m_undo.back()->Reapply();
}

void UndoManager::Clear()
{
    DeleteLastFirst(m_undo);
    DeleteLastFirst(m_redo);
}

void UndoManager::DeleteLastFirst(CommandList& commands)
{
    while (!commands.empty())
        commands.pop_back();
}
