/*
 * Turns command names into ids and routes each command to one of the attached handlers. SendSet
 * packs its value into a parameter block, and SendCommand picks the handler by score and passes it
 * the id with the block. The choice is made afresh for each command.
 */
#include "editor/core/Editor.h"

#include "editor/core/EditorCommandIdLookup.h"
#include "editor/selection/SelectionHandler.h"
#include "foundation/math/Vector3.h"

#include <algorithm>

std::uint32_t Editor::GetCommandId(const String& fullName)
{
    return EditorCommandIdLookup::Current().FindId(fullName);
}

std::uint32_t Editor::GetSelectionHandlerCommandId(const char* name)
{
    return GetCommandId(String(SELECTION_HANDLER_PREFIX) + String(name));
}

void Editor::AddSelectionHandler(SelectionHandler& handler)
{
    m_handlers.push_back(&handler);
}

void Editor::RemoveSelectionHandler(SelectionHandler& handler)
{
    // Removes every entry for this handler, even if it was added twice; one that was not added
    // changes nothing.
    m_handlers.erase(std::remove(m_handlers.begin(), m_handlers.end(), &handler), m_handlers.end());
}

SelectionHandler* Editor::FindSelectionHandler() const
{
    SelectionHandler* best = nullptr;
    // Starting at -1 lets a score of 0 win and shuts out negative ones. With scores 0, 2, 2 the
    // second handler is kept, since the third is not greater.
    std::int32_t bestScore = -1;
    for (SelectionHandler* handler : m_handlers)
    {
        const std::int32_t score = handler->Score();
        if (score > bestScore)
        {
            best = handler;
            bestScore = score;
        }
    }
    return best;
}

std::int32_t Editor::SendCommand(const char* name, Variant& parameters)
{
    SelectionHandler* handler = FindSelectionHandler();
    // The game attaches no handler, and none may serve the selection: the command would be handed on
    // through a null pointer, so it goes nowhere.
    if (handler == nullptr)
        return 0;
    return handler->HandleCommand(GetSelectionHandlerCommandId(name), parameters);
}

void Editor::SendSet(const char* name, const Vector3& value)
{
    Variant parameters;
    parameters = value;
    SendCommand(name, parameters);
}

void Editor::SendSet(const char* name, float value)
{
    Variant parameters;
    parameters.SetFloat(value);
    SendCommand(name, parameters);
}
