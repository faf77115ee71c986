#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/TransitionKind.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

// A transition that fires when the state machine is asked for a state or for the transition by name, and
// its conditionals (if any) hold.
//
//   if (move->ShouldTrigger(pass, automatic, t, dt)) move->StartFade(t);

namespace stategraph
{
class tr_onrequest : public transition_kind<tr_onrequest, placeholder_part>
{
public:
    static constexpr const char* KindName = "tr_onrequest";
    static constexpr const char* SourceFile = "stategraph_transition_onrequest";
    static constexpr std::int32_t KindCode = 0;

    using transition_kind::transition_kind;

    static void FillKindPart(placeholder_part&) {}

    bool ShouldTrigger(std::int32_t pass, std::int32_t automatic, float t, float dt) override;
};
} // namespace stategraph
