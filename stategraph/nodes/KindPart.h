#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/Tokenized.h"
#include "stategraph/runtime/StateGraphMemory.h"

// The kind's own part of a node's token ("<kind>Token", a host-layout record of KindPartRecords.h), read
// in place from the file until the node makes it its own copy before an edit. A fresh token's part
// belongs to the node from the start. A token without the part (a damaged file) reads a zeroed part.
// The holder frees an own copy; texts and arrays the part points at are the kind's business (it copies
// them when Copy answers true and frees them while Owned). The copy is made and freed under the source
// name of the kind that owns it (KindPartSourceFile for holders that name none).
//
//   kind_part<mirror_part> m_part{*this, "mirrorToken"};
//   if (m_part->MirrorAxis == 0) ...

namespace stategraph
{
inline constexpr const char KindPartSourceFile[] = __FILE__;

template <typename Part>
class kind_part
{
public:
    kind_part(const tokenized& owner, const char* partName, const char* sourceFile = KindPartSourceFile)
        : m_part(static_cast<Part*>(owner.FindTokenPart(partName))), m_owned(owner.TokenCopied()), m_sourceFile(sourceFile)
    {
        if (m_part != nullptr)
            return;
        m_part = &s_missing;
        m_owned = false;
    }
    ~kind_part()
    {
        if (m_owned)
            Free(m_sourceFile, __LINE__, m_part);
    }
    kind_part(const kind_part&) = delete;
    kind_part& operator=(const kind_part&) = delete;

    const Part& operator*() const { return *m_part; }
    const Part* operator->() const { return m_part; }
    // The part for editing: only after Copy (or for a fresh token).
    Part& Edit() { return *m_part; }
    bool Owned() const { return m_owned; }

    // Makes the part a copy of the node's own; true when this call made it (false when it already was,
    // or without memory, when the node keeps reading the file's part).
    bool Copy()
    {
        if (m_owned)
            return false;
        auto* copy = static_cast<Part*>(Duplicate(m_sourceFile, __LINE__, m_part, sizeof(Part)));
        if (copy == nullptr)
            return false;
        m_part = copy;
        m_owned = true;
        return true;
    }

private:
    static inline Part s_missing{};

    Part* m_part;
    bool m_owned;
    const char* m_sourceFile;
};
} // namespace stategraph
