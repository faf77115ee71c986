#include "animation/masks/TrackMaskWeights.h"

#include "animation/memory/AggregatePlan.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <algorithm>
#include <new>

namespace anim
{
namespace
{
constexpr const char* TrackMaskSourceFile = "gr2_track_mask";
// The record ahead of the weights holds a pointer, so on this 64-bit host it takes 16 bytes rather than 12;
// the block starts 16-byte aligned, the alignment every allocation here has by default.
constexpr std::size_t MaskAlignment = 16;

// A negative index is kept out as well: it would read or write memory before the weights, so it gets the
// same answer as an index beyond the bones.
bool InBounds(const track_mask& mask, std::int32_t boneIndex)
{
    return boneIndex >= 0 && boneIndex < mask.BoneCount;
}
} // namespace

track_mask* NewTrackMask(float defaultWeight, std::int32_t boneCount)
{
    if (boneCount < 1)
    {
        LogParameterCheckFailed(LogOrigin::TrackMask, TrackMaskSourceFile, __LINE__);
        return nullptr;
    }
    AggregatePlan plan;
    plan.Add(1, sizeof(track_mask), MaskAlignment);
    const std::size_t weightsOffset = plan.Add(boneCount, sizeof(float), alignof(float));
    if (plan.Failed())
        return nullptr;
    auto* block = static_cast<unsigned char*>(
        RuntimeAllocate(TrackMaskSourceFile, __LINE__, plan.Alignment(), plan.Size(), Gr2AllocationInstance));
    if (block == nullptr)
        return nullptr;
    auto* weights = reinterpret_cast<float*>(block + weightsOffset);
    std::fill(weights, weights + boneCount, defaultWeight);
    return new (block) track_mask{defaultWeight, boneCount, weights};
}

void FreeTrackMask(track_mask* mask)
{
    RuntimeFree(TrackMaskSourceFile, __LINE__, mask);
}

float GetTrackMaskBoneWeight(const track_mask* mask, std::int32_t boneIndex)
{
    if (mask == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::TrackMask, TrackMaskSourceFile, __LINE__);
        return 0;
    }
    return InBounds(*mask, boneIndex) ? mask->BoneWeights[boneIndex] : mask->DefaultWeight;
}

void SetTrackMaskBoneWeight(track_mask* mask, std::int32_t boneIndex, float weight)
{
    if (mask == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::TrackMask, TrackMaskSourceFile, __LINE__);
        return;
    }
    if (!InBounds(*mask, boneIndex))
    {
        Log(RuntimeLogType::Error, LogOrigin::TrackMask, TrackMaskSourceFile, __LINE__,
            "BoneIndex %d is out-of-bounds (only %d bones in this track mask)", boneIndex, mask->BoneCount);
        return;
    }
    mask->BoneWeights[boneIndex] = weight;
}

bool CopyTrackMask(track_mask* destination, const track_mask* source)
{
    if (destination == nullptr || source == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::TrackMask, TrackMaskSourceFile, __LINE__);
        return false;
    }
    if (destination->BoneCount != source->BoneCount)
        return false;
    destination->DefaultWeight = source->DefaultWeight;
    std::copy(source->BoneWeights, source->BoneWeights + source->BoneCount, destination->BoneWeights);
    return true;
}

void InvertTrackMask(track_mask* mask)
{
    if (mask == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::TrackMask, TrackMaskSourceFile, __LINE__);
        return;
    }
    for (std::int32_t b = 0; b < mask->BoneCount; ++b)
        mask->BoneWeights[b] = 1 - mask->BoneWeights[b];
}
} // namespace anim
