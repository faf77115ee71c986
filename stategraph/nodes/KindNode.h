#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/KindPart.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/nodes/NodeVisitor.h"
#include "stategraph/tokens/TokenRecords.h"
#include "stategraph/tokens/TokenTypes.h"

// What the node kinds share about their tokens: the node part of a fresh token, the kind part of a
// fresh token for its defaults, the visitor entry of the kind table, and the kind node template that
// gives a kind class its name, its visitor entry, its own part and the copy of that part before an edit.
//
//   class mirror : public kind_node<mirror, pose_filter_node, mirror_part> { ... };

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

// The base of a node kind Kind (which names itself with KindName) over the node class Base, with the kind
// part Part ("<kind>Token") read in place until the first edit copies it. A kind whose part points at
// texts or records of its own copies them in OwnPartData and frees them in its destructor while
// m_part.Owned(). A fresh token gets the node part and a zeroed kind part unless the kind fills its
// defaults in a FillDefaultToken of its own.
template <typename Kind, typename Base, typename Part>
class kind_node : public Base
{
public:
    template <typename... Extra>
    kind_node(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken, Extra... extra)
        : Base(context, tokenType, tokenObject, ownsToken, extra...),
          m_part(*this, KindPartTypeName<Kind>.data(), KindSourceFile<Kind>(KindPartSourceFile))
    {
    }

    static bool FillDefaultToken(void* token, const kind_description& kind) { return FillDefaultKindNode(token, kind); }

    const char* GetTypeName() const override { return Kind::KindName; }
    void AcceptVisitor(node_visitor& visitor) override { VisitAsKind(visitor, *this, Kind::KindName); }
    void EnsureOwnToken() override
    {
        if (this->TokenCopied())
            return;
        Base::EnsureOwnToken();
        if (m_part.Copy())
            OwnPartData(m_part.Edit());
    }

protected:
    // Replaces what the freshly copied part points at with copies of the node's own.
    virtual void OwnPartData(Part&) {}

    kind_part<Part> m_part;
};
} // namespace stategraph
