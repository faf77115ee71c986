#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/TransitionKind.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

// A transition that fires in the second pass of the per-frame update when the start node loops, with the
// token's Probability: a loop transition of the same node, asked in the first pass, is preferred.
//
//   if (move->ShouldTrigger(pass, automatic, t, dt)) move->StartFade(t);

namespace stategraph
{
class tr_lastresort : public transition_kind<tr_lastresort, probability_part>
{
public:
    static constexpr const char* KindName = "tr_lastresort";
    static constexpr const char* SourceFile = "stategraph_transition_lastresort";
    static constexpr std::int32_t KindCode = 3;

    using transition_kind::transition_kind;

    static void FillKindPart(probability_part& part) { part.Probability = 1.0f; }

    bool ShouldTrigger(std::int32_t pass, std::int32_t automatic, float t, float dt) override;
};
} // namespace stategraph
