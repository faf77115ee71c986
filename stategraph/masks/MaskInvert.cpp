#include "stategraph/masks/MaskInvert.h"

#include "animation/masks/TrackMask.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/LinkedInputs.h"
#include "stategraph/nodes/NodeVisitor.h"
#include "stategraph/tokens/TokenRecords.h"

namespace stategraph
{
namespace
{
constexpr std::int32_t MaskInvertVisitorEntry = 13;
constexpr std::int32_t MaskInput = 0;

factory_entry s_maskInvertFactoryEntry = MakeFactoryEntry<mask_invert>();
FactoryRegistration s_maskInvertFactory(s_maskInvertFactoryEntry);
} // namespace

mask_invert::mask_invert(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
    : mask_producer(context, tokenType, tokenObject, ownsToken, KindName)
{
    if (!ownsToken)
        return;
    AppendInputEdge(MaskEdge, "Mask");
    AppendOutputEdge(MaskEdge, "Mask");
}

const char* mask_invert::GetTypeName() const
{
    return KindName;
}

void mask_invert::AcceptVisitor(node_visitor& visitor)
{
    visitor.Visit(MaskInvertVisitorEntry, *this);
}

bool mask_invert::MaskAt(std::int32_t, float t, track_mask* mask)
{
    if (!LinkedMask(*this, MaskInput, t, mask))
        return false;
    InvertTrackMask(mask);
    return true;
}
} // namespace stategraph
