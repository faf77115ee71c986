/*
 * Answers a mask query by having the linked input write into the caller's mask and then inverting
 * that mask in place, so no mask of its own is needed.
 */
#include "stategraph/masks/MaskInvert.h"

#include "animation/api/Gr2AnimationApi.h"
#include "animation/masks/TrackMaskWeights.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/LinkedInputs.h"
#include "stategraph/nodes/QueryGuard.h"
#include "stategraph/tokens/TokenRecords.h"

namespace stategraph
{
namespace
{
constexpr std::int32_t MaskInput = 0;

factory_entry s_maskInvertFactoryEntry = MakeFactoryEntry<mask_invert>();
FactoryRegistration s_maskInvertFactory(s_maskInvertFactoryEntry);
} // namespace

mask_invert::mask_invert(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
    : kind_node(context, tokenType, tokenObject, ownsToken)
{
    // Only a fresh token is given its two edges here.
    if (!ownsToken)
        return;
    AppendInputEdge(MaskEdge, "Mask");
    AppendOutputEdge(MaskEdge, "Mask");
}

bool mask_invert::MaskAt(std::int32_t, float t, track_mask* mask)
{
    // If the links lead back to this node while it is asking its input, the inner query is not
    // entered and returns false instead of recursing without end.
    query_guard guard(m_busy);
    if (!guard.Entered() || !LinkedMask(*this, MaskInput, t, mask))
        return false;
    Gr2Api::InvertTrackMask(mask);
    return true;
}
} // namespace stategraph
