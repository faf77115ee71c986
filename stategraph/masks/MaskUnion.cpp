/*
 * Joins two bone masks into one that holds only zeros and ones. Binding allocates a scratch mask
 * sized for the character's skeleton. With both inputs linked, a query samples the second input
 * into the caller's mask and the first into the scratch, then overwrites the caller's weights bone
 * by bone. The node owns the scratch and drops it on unbind, rebind and destruction, so such a
 * query needs a successful bind before it.
 */
#include "stategraph/masks/MaskUnion.h"

#include "animation/api/Gr2AnimationApi.h"
#include "animation/records/ModelRecords.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/BoundSkeleton.h"
#include "stategraph/nodes/LinkedInputs.h"
#include "stategraph/nodes/QueryGuard.h"
#include "stategraph/tokens/TokenRecords.h"

namespace stategraph
{
namespace
{
factory_entry s_maskUnionFactoryEntry = MakeFactoryEntry<mask_union>();
FactoryRegistration s_maskUnionFactory(s_maskUnionFactoryEntry);
} // namespace

mask_union::mask_union(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
    : kind_node(context, tokenType, tokenObject, ownsToken)
{
    if (!ownsToken)
        return;
    // Call order sets the input indices: Mask One has to land on FirstMaskInput (0) and Mask Two
    // on SecondMaskInput (1).
    AppendInputEdge(MaskEdge, "Mask One");
    AppendInputEdge(MaskEdge, "Mask Two");
    AppendOutputEdge(MaskEdge, "Union");
}

mask_union::~mask_union()
{
    FreeFirstMask();
}

bool mask_union::BindCharacter(character_instance* instance)
{
    // A rebind lets the mask made for the skeleton bound before go first: overwritten by the new one it
    // would never be freed.
    FreeFirstMask();
    if (!mask_producer::BindCharacter(instance))
        return false;
    if (const skeleton* rig = BoundSkeleton(instance))
    {
        m_boneCount = rig->BoneCount;
        m_firstMask = Gr2Api::NewTrackMask(0.0f, m_boneCount);
    }
    // Null means no skeleton or a failed allocation; either way the base binding made above is
    // undone.
    if (m_firstMask == nullptr)
    {
        UnbindCharacter();
        return false;
    }
    return true;
}

void mask_union::UnbindCharacter()
{
    mask_producer::UnbindCharacter();
    FreeFirstMask();
}

void mask_union::FreeFirstMask()
{
    Gr2Api::FreeTrackMask(m_firstMask);
    // Clearing the pointer keeps the destructor from freeing the mask again after an unbind.
    m_firstMask = nullptr;
    m_boneCount = -1;
}

bool mask_union::MaskAt(std::int32_t, float t, track_mask* mask)
{
    query_guard guard(m_busy);
    if (!guard.Entered())
        return false;
    const bool firstLinked = GetInputLink(FirstMaskInput) != nullptr;
    const bool secondLinked = GetInputLink(SecondMaskInput) != nullptr;
    // With neither input linked, the unlinked second one is asked and LinkedMask decides the
    // answer.
    if (!firstLinked || !secondLinked)
        return LinkedMask(*this, firstLinked ? FirstMaskInput : SecondMaskInput, t, mask);
    if (!LinkedMask(*this, SecondMaskInput, t, mask))
        return false;
    // Unbound, the node has no mask to sample Mask One into: the input would be handed none to write.
    if (m_firstMask == nullptr || !LinkedMask(*this, FirstMaskInput, t, m_firstMask))
        return false;
    for (std::int32_t b = 0; b < mask->BoneCount; ++b)
    {
        // Weights 0.25 and 0 give 1, 0 and 0 give 0. Both are read before the caller's weight is
        // overwritten.
        const bool moved =
            Gr2Api::GetTrackMaskBoneWeight(m_firstMask, b) != 0.0f || Gr2Api::GetTrackMaskBoneWeight(mask, b) != 0.0f;
        Gr2Api::SetTrackMaskBoneWeight(mask, b, moved ? 1.0f : 0.0f);
    }
    return true;
}
} // namespace stategraph
