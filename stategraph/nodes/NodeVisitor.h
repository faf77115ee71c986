#pragma once

#include "stategraph/StateGraphNamespace.h"

#include <cstdint>

// A visitor over graph nodes: every node calls the visitor's entry for its kind (state_machine 4,
// parameters 7, event_source 16, the other kinds the entries of their kind descriptions, 24 for a node
// without an entry of its own). What an entry does is the visitor's business.
//
//   struct counter : stategraph::node_visitor { void Visit(std::int32_t entry, stategraph::node&) override { ++seen[entry]; } };

namespace stategraph
{
class node;

inline constexpr std::int32_t VisitorEntryStateMachine = 4;
inline constexpr std::int32_t VisitorEntryParameters = 7;
inline constexpr std::int32_t VisitorEntryEventSource = 16;

class node_visitor
{
public:
    virtual ~node_visitor() = default;
    virtual void Visit(std::int32_t entry, node& visited) = 0;
};
} // namespace stategraph
