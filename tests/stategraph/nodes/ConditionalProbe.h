#pragma once

#include "stategraph/context/TokenContext.h"
#include "stategraph/factory/CreateFromToken.h"
#include "stategraph/nodes/Conditional.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/nodes/NodeEvent.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "tests/stategraph/nodes/OwnedGraphObject.h"
#include "tools/stategraphwriter/ConditionalTokens.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// Conditionals of a state machine read back from their tokens, over a probe node that answers scalars and
// events as the test sets them and counts how often it is asked.
//
//   ConditionalGraph graph;
//   unsigned char* fast = AddScalarCompareToken(graph.builder, graph.machine, "Fast", {{graph.probe, 0, 1, 2.0f}});
//   graph.Finish();
//   graph.Probe().scalars = {3.0f};
//   EXPECT_TRUE(graph.Conditional(fast).GetValue(1.0f));
namespace conditional_fixtures
{
class probe_node final : public stategraph::node
{
public:
    using node::node;

    float ScalarAt(std::int32_t output, float) override
    {
        ++scalarQueries;
        return output >= 0 && output < static_cast<std::int32_t>(scalars.size()) ? scalars[static_cast<std::size_t>(output)] : 0.0f;
    }
    // Writes the texts (as many as fit) at t; fails when sampling is refused.
    bool SampleEventOutput(std::int32_t output, float t, float dt, stategraph::event* buffer, std::int32_t capacity,
                           std::int32_t* count) override
    {
        ++eventQueries;
        lastOutput = output;
        lastStep = dt;
        if (refuseEvents)
            return false;
        *count = 0;
        for (const std::string& text : events)
            if (*count < capacity)
                buffer[(*count)++] = stategraph::event{t, text.c_str()};
        return true;
    }

    std::vector<float> scalars;
    std::vector<std::string> events;
    bool refuseEvents = false;
    std::int32_t scalarQueries = 0;
    std::int32_t eventQueries = 0;
    std::int32_t lastOutput = -1;
    float lastStep = 0.0f;
};

class ConditionalGraph
{
public:
    ConditionalGraph() : machine(builder.AddToken("state_machine")), probe(builder.AddToken("blend")) {}

    unsigned char* Add(unsigned char* conditionalToken)
    {
        m_conditionals.push_back(conditionalToken);
        return conditionalToken;
    }

    // Makes the machine, the probe and every conditional added, and captures the conditionals' links.
    void Finish()
    {
        builder.CharacterInfo();
        m_machine.reset(stategraph::CreateFromToken(&context, builder.TokenTypeOf(machine), machine));
        m_probe.reset(stategraph::Create<probe_node>(__FILE__, __LINE__, &context, builder.TokenTypeOf(probe), probe, false));
        for (unsigned char* token : m_conditionals)
        {
            stategraph::tokenized* made = stategraph::CreateFromToken(&context, builder.TokenTypeOf(token), token);
            if (made == nullptr || made->AsConditional() == nullptr)
                throw std::runtime_error("the conditional was not made");
            m_made[token].reset(made->AsConditional());
            made->AsConditional()->CaptureLinks();
        }
    }

    probe_node& Probe() { return *m_probe; }
    stategraph::node* Machine() { return m_machine->AsNode(); }
    stategraph::conditional& Conditional(const unsigned char* token) { return *m_made.at(token); }

    StateGraphTokenBuilder builder;
    stategraph::token_context context{0};
    unsigned char* machine;
    unsigned char* probe;

private:
    std::vector<unsigned char*> m_conditionals;
    OwnedGraphObject<stategraph::tokenized> m_machine;
    OwnedGraphObject<probe_node> m_probe;
    std::map<const unsigned char*, OwnedGraphObject<stategraph::conditional>> m_made;
};
} // namespace conditional_fixtures
