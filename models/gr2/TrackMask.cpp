/*
 * Owns one runtime mask with its bone count and passes weight reads and changes on to the runtime.
 * The count is 0 whenever the runtime gave no mask, so the two stay in step. Copying goes through
 * Assign, which keeps the existing mask when the bone counts match.
 */
#include "models/gr2/TrackMask.h"

#include "animation/api/Gr2AnimationApi.h"
#include "animation/masks/TrackMaskSources.h"
#include "animation/records/ModelRecords.h"

// The count's initializer reads m_mask, so m_mask must stay declared before m_boneCount.
TrackMask::TrackMask(float defaultWeight, std::int32_t boneCount)
    : m_mask(Gr2Api::NewTrackMask(defaultWeight, boneCount)), m_boneCount(m_mask != nullptr ? boneCount : 0)
{
}

// Starts without a mask, so Assign makes a new one, and with a fresh reference count, not the
// other's.
TrackMask::TrackMask(const TrackMask& other) : ReferenceCounted(), NonCopyable()
{
    Assign(other);
}

TrackMask::~TrackMask()
{
    Gr2Api::FreeTrackMask(m_mask);
}

void TrackMask::Assign(const TrackMask& other)
{
    if (&other == this)
        return;
    if (m_mask == nullptr || m_boneCount != other.m_boneCount)
    {
        Gr2Api::FreeTrackMask(m_mask);
        // The 0 weight is only a filler: the copy below overwrites the default and the weights.
        m_mask = Gr2Api::NewTrackMask(0.0f, other.m_boneCount);
        m_boneCount = m_mask != nullptr ? other.m_boneCount : 0;
    }
    Gr2Api::CopyTrackMask(m_mask, other.m_mask);
}

void TrackMask::SetBoneWeight(std::int32_t bone, float weight)
{
    Gr2Api::SetTrackMaskBoneWeight(m_mask, bone, weight);
}

float TrackMask::GetBoneWeight(std::int32_t bone) const
{
    return Gr2Api::GetTrackMaskBoneWeight(m_mask, bone);
}

void TrackMask::Invert()
{
    Gr2Api::InvertTrackMask(m_mask);
}

std::int32_t TrackMask::ExtractFromSkeleton(const anim::model* source, const char* attributeName, float defaultWeight,
                                            bool inheritFromParent)
{
    // The runtime reads the skeleton through the model: without a model there is nothing to read, which
    // is answered as arguments it would reject.
    if (source == nullptr)
        return anim::TrackMaskExtraction::NoBone;
    return Gr2Api::ExtractTrackMask(m_mask, m_boneCount, source->Skeleton, attributeName, defaultWeight,
                                    inheritFromParent);
}
