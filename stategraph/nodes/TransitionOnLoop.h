#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/TransitionKind.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

// A transition that fires in the first pass of the per-frame update when the start node loops, with the
// token's Probability (1: always, 0: never, else that share of the loops by the StateGraph random numbers).
//
//   if (move->ShouldTrigger(pass, automatic, t, dt)) move->StartFade(t);

namespace stategraph
{
class tr_onloop : public transition_kind<tr_onloop, probability_part>
{
public:
    static constexpr const char* KindName = "tr_onloop";
    static constexpr const char* SourceFile = "stategraph_transition_onloop";
    static constexpr std::int32_t KindCode = 1;

    using transition_kind::transition_kind;

    static void FillKindPart(probability_part& part) { part.Probability = 1.0f; }

    bool ShouldTrigger(std::int32_t pass, std::int32_t automatic, float t, float dt) override;
};
} // namespace stategraph
