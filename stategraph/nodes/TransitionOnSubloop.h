#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/TransitionKind.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

// A transition that fires in the first pass when a node inside the start node (a container) loops on the
// output SubnodeOutput, as the container sees its child's loop. A named subnode that cannot be found
// makes the transition fail its links; removing the subnode or its output clears the watch.
//
//   if (move->ShouldTrigger(pass, automatic, t, dt)) move->StartFade(t);

namespace stategraph
{
class tr_onsubloop : public transition_kind<tr_onsubloop, tr_onsubloop_part>
{
public:
    static constexpr const char* KindName = "tr_onsubloop";
    static constexpr const char* SourceFile = "stategraph_transition_onsubloop";
    static constexpr std::int32_t KindCode = 2;

    using transition_kind::transition_kind;

    static void FillKindPart(tr_onsubloop_part& part) { part.SubnodeOutput = -1; }

    bool ShouldTrigger(std::int32_t pass, std::int32_t automatic, float t, float dt) override;
    void ForgetNode(node* removed) override;
    void NodeOutputRemoved(node* owner, std::int32_t index) override;

    node* Subnode() const { return m_subnode; }
    std::int32_t SubnodeOutput() const { return m_part->SubnodeOutput; }

protected:
    bool CaptureKindLinks() override;

private:
    node* m_subnode = nullptr;
};
} // namespace stategraph
