#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/TransitionKind.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

// A transition that fires whenever its conditionals hold, in either pass, on request or not; one without
// conditionals never fires.
//
//   if (move->ShouldTrigger(pass, automatic, t, dt)) move->StartFade(t);

namespace stategraph
{
class tr_onconditional : public transition_kind<tr_onconditional, placeholder_part>
{
public:
    static constexpr const char* KindName = "tr_onconditional";
    static constexpr const char* SourceFile = "stategraph_transition_onconditional";
    static constexpr std::int32_t KindCode = 4;

    using transition_kind::transition_kind;

    static void FillKindPart(placeholder_part&) {}

    bool ShouldTrigger(std::int32_t pass, std::int32_t automatic, float t, float dt) override;
};
} // namespace stategraph
