/*
 * Delivers a track mask built from a list of named bone weights. Binding a character resolves the
 * names against its skeleton into a mask with one weight per bone, and each query copies that mask
 * out. Queries fail until a binding has succeeded and again after unbinding. The name list belongs
 * to the loaded token until the part is copied for an edit.
 */
#include "stategraph/masks/MaskSource.h"

#include "animation/api/Gr2AnimationApi.h"
#include "animation/masks/TrackMaskWeights.h"
#include "animation/masks/TrackMaskSources.h"
#include "animation/records/ModelRecords.h"
#include "stategraph/character/CharacterInstance.h"
#include "stategraph/character/FileListCount.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/TokenRecords.h"

namespace stategraph
{
namespace
{
factory_entry s_maskSourceFactoryEntry = MakeFactoryEntry<mask_source>();
FactoryRegistration s_maskSourceFactory(s_maskSourceFactoryEntry);
} // namespace

mask_source::mask_source(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
    : kind_node(context, tokenType, tokenObject, ownsToken)
{
    if (ownsToken)
        AppendOutputEdge(MaskEdge, "Mask");
}

mask_source::~mask_source()
{
    FreeBoundMask();
    // Without an own part, the names and the weight array still belong to the loaded token.
    if (!m_part.Owned())
        return;
    const unbound_track_mask& list = m_part->Mask;
    // Names are freed before the array that holds their pointers.
    for (std::int32_t i = 0; i < FileListCount(list.WeightCount, list.Weights); ++i)
        Free(SourceFile, __LINE__, const_cast<char*>(list.Weights[i].Name));
    Free(SourceFile, __LINE__, list.Weights);
}

// Makes the part's list independent of the loaded one by duplicating the array and each name,
// matching what the destructor frees.
void mask_source::OwnPartData(mask_source_part& part)
{
    unbound_track_mask& list = part.Mask;
    // Keeps the source array reachable, since the part's pointer is overwritten before the entries
    // are copied.
    const unbound_weight* stored = list.Weights;
    list.WeightCount = FileListCount(list.WeightCount, stored);
    list.Weights = static_cast<unbound_weight*>(
        Allocate(SourceFile, __LINE__, sizeof(unbound_weight) * static_cast<std::size_t>(list.WeightCount)));
    // With no array the count must be zero, or the loop below and later readers would index null.
    if (list.Weights == nullptr)
        list.WeightCount = 0;
    for (std::int32_t i = 0; i < list.WeightCount; ++i)
    {
        list.Weights[i].Name = DuplicateText(SourceFile, __LINE__, stored[i].Name);
        list.Weights[i].Weight = stored[i].Weight;
    }
}

bool mask_source::BindCharacter(character_instance* instance)
{
    // A rebind lets the mask made for the skeleton bound before go first: overwritten by the new one it
    // would never be freed, and kept (the new instance has no skeleton) it would hand out another
    // character's weights.
    FreeBoundMask();
    if (!mask_producer::BindCharacter(instance))
        return false;
    const model* source = StateGraphInstanceSourceModel(instance);
    if (source == nullptr || source->Skeleton == nullptr)
        return false;
    // Each bone starts at the default weight and the named entries are then applied: with default
    // 0 and one entry of 1, the named bone gets 1 and the others keep 0.
    m_bound = Gr2Api::NewTrackMask(m_part->Mask.DefaultWeight, source->Skeleton->BoneCount);
    if (m_bound == nullptr)
        return false;
    Gr2Api::BindNamedWeightsToModel(&m_part->Mask, source, m_bound);
    return true;
}

void mask_source::UnbindCharacter()
{
    mask_producer::UnbindCharacter();
    FreeBoundMask();
}

bool mask_source::MaskAt(std::int32_t, float, track_mask* mask)
{
    // The caller gets a copy, so changing it, as an inverting node does, leaves the bound mask
    // intact.
    return mask != nullptr && m_bound != nullptr && Gr2Api::CopyTrackMask(mask, m_bound);
}

void mask_source::FreeBoundMask()
{
    Gr2Api::FreeTrackMask(m_bound);
    // Cleared because rebinding, unbinding and destruction all come through here, and a stale
    // pointer would be freed twice.
    m_bound = nullptr;
}
} // namespace stategraph
