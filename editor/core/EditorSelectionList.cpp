/*
 * Keeps the selection in a plain vector that is searched from the front, so a membership test, an
 * addition or a removal takes time in proportion to its size. Add refuses duplicates, which is why
 * Remove can stop at its first match.
 */
#include "editor/core/EditorSelectionList.h"

#include "foundation/diagnostics/Log.h"

#include <algorithm>

EditorSelectionList& EditorSelectionList::operator=(const EditorSelectionList& other)
{
    // Without this test, assigning the list to itself would raise the changed flag for nothing.
    if (this != &other)
    {
        m_objects = other.m_objects;
        m_changed = true;
    }
    return *this;
}

EditorSelectionList::CountClass EditorSelectionList::GetCountClass() const
{
    if (m_objects.empty())
        return COUNT_NONE;
    return m_objects.size() == 1 ? COUNT_ONE : COUNT_MANY;
}

EditorObjectId EditorSelectionList::Get(std::size_t index) const
{
    // An index past the selection would read past the list; it is said in the log and answered with
    // no object.
    if (index >= m_objects.size())
    {
        Log("EditorSelectionList::Get: index %u is not below the %u selected objects!\n", static_cast<unsigned>(index),
            static_cast<unsigned>(m_objects.size()));
        return EditorObjectId();
    }
    return m_objects[index];
}

bool EditorSelectionList::Contains(EditorObjectId id) const
{
    return std::find(m_objects.begin(), m_objects.end(), id) != m_objects.end();
}

void EditorSelectionList::Add(EditorObjectId id)
{
    if (Contains(id))
        return;
    m_objects.push_back(id);
    m_changed = true;
}

void EditorSelectionList::Remove(EditorObjectId id)
{
    const auto found = std::find(m_objects.begin(), m_objects.end(), id);
    // find returns the end iterator for an id that is not selected, and erase must not be given
    // that.
    if (found != m_objects.end())
        m_objects.erase(found);
    m_changed = true;
}

void EditorSelectionList::Clear()
{
    m_objects.clear();
    m_changed = true;
}
