#pragma once

#include "editor/components/EditorObjectId.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The objects selected in the editor, in the order they were selected, each at most once, and a flag
// that is set by every change (and by construction) until somebody clears it. The selection handlers
// choose by the count class: none, one or many.
//
//   selection.Add(EditorObjectId(7));
//   if (selection.GetCountClass() == EditorSelectionList::COUNT_ONE) { EditorObjectId only = selection.Get(0); }
class EditorSelectionList
{
public:
    enum CountClass : std::int32_t
    {
        COUNT_NONE = 0,
        COUNT_ONE = 1,
        COUNT_MANY = 2,
    };

    EditorSelectionList() = default;
    EditorSelectionList(const EditorSelectionList& other) = default;
    // Takes the other's entries and sets the changed flag; assigning the list to itself changes nothing.
    EditorSelectionList& operator=(const EditorSelectionList& other);

    std::size_t GetCount() const { return m_objects.size(); }
    CountClass GetCountClass() const;
    // The entry at the index; an index at or past the count is refused with a log line and gives none.
    EditorObjectId Get(std::size_t index) const;
    bool Contains(EditorObjectId id) const;
    const std::vector<EditorObjectId>& GetObjects() const { return m_objects; }

    // Appends the id and sets the flag; an id already selected changes nothing.
    void Add(EditorObjectId id);
    // Takes out the first equal entry, keeping the order of the rest. Sets the flag even when the id
    // was not selected.
    void Remove(EditorObjectId id);
    // Removes every entry and sets the flag.
    void Clear();

    bool IsChanged() const { return m_changed; }
    void ClearChanged() { m_changed = false; }

private:
    std::vector<EditorObjectId> m_objects;
    bool m_changed = true;
};
