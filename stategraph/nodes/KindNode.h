#pragma once

#include "stategraph/nodes/Node.h"
#include "stategraph/nodes/NodeVisitor.h"
#include "stategraph/tokens/TokenRecords.h"
#include "stategraph/tokens/TokenTypes.h"

// What the node kinds share about their tokens: the node part of a fresh token, the kind part of a
// fresh token for its defaults, and the visitor entry of the kind table.
//
//   bool mirror::FillDefaultToken(void* token, const kind_description& kind) { return FillDefaultKindNode(token, kind); }
//   void mirror::AcceptVisitor(node_visitor& visitor) { VisitAsKind(visitor, *this, KindName); }

namespace stategraph
{
// Fills the node part of a fresh node token (the kind name as its default name, no edges).
inline bool FillDefaultKindNode(void* token, const kind_description& kind)
{
    return node::FillDefaultNodePart(static_cast<node_token*>(static_cast<kind_token*>(token)->BasePart), kind.Name);
}

// The zeroed kind part of a fresh node token, for its defaults.
template <typename Part>
Part* FreshKindPart(void* token)
{
    return static_cast<Part*>(static_cast<kind_token*>(token)->KindPart);
}

// Calls the visitor's entry that the kind table gives the kind (VisitorEntryOtherNode for a kind without
// one).
inline void VisitAsKind(node_visitor& visitor, node& visited, const char* kindName)
{
    const kind_description* kind = FindKind(kindName);
    visitor.Visit(kind != nullptr && kind->VisitorEntry != NoVisitorEntry ? kind->VisitorEntry : VisitorEntryOtherNode,
                  visited);
}
} // namespace stategraph
