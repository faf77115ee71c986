#pragma once

#include "tests/stategraph/StateGraphLoading.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

#include <cstdint>
#include <memory>

// One node token written into a graph file (as the child of a root state machine) and read back as the
// game reads it: the node under test comes from its token in the file, not from a fresh token.
//
//   StateGraphTokenBuilder builder;
//   LoadedFilterNode loaded(builder, AddMirrorToken(builder, 0, {"L_", "R_"}));
//   stategraph::node* mirror = loaded.Node();

class LoadedFilterNode
{
public:
    LoadedFilterNode(StateGraphTokenBuilder& builder, unsigned char* token, std::int32_t pointerWidth = modelfile::PointerWidth32)
        : m_uid(builder.UIDOf(token))
    {
        unsigned char* machine = builder.AddToken("state_machine");
        builder.AddChild(machine, token);
        builder.SetRoot(machine);
        m_file = std::make_unique<LoadedStateGraph>(builder.Write(pointerWidth));
        if (m_file->Info() == nullptr)
            return;
        m_context = std::make_unique<stategraph::token_context>(0);
        m_graph = std::make_unique<GraphObjects>(*m_context, *m_file->Info());
    }

    // The node made from the token; null when the file did not read back.
    stategraph::node* Node() const { return m_graph != nullptr ? m_graph->Node(m_uid) : nullptr; }

private:
    std::uint32_t m_uid;
    std::unique_ptr<LoadedStateGraph> m_file;
    std::unique_ptr<stategraph::token_context> m_context;
    std::unique_ptr<GraphObjects> m_graph;
};
