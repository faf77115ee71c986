#include "animation/masks/TrackMaskSources.h"

#include "animation/masks/TrackMaskWeights.h"
#include "animation/records/ModelRecords.h"
#include "animation/tracks/NameComparison.h"
#include "modelfile/conversion/ConversionOutput.h"
#include "modelfile/conversion/MemberLookup.h"
#include "modelfile/conversion/ValueConversion.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/UnalignedAccess.h"

#include <set>
#include <utility>
#include <vector>

namespace anim
{
namespace
{
constexpr const char* TrackMaskSourcesSourceFile = "gr2_track_mask";
constexpr std::int32_t NoEntry = -1;

// One object a property lookup may enter: its definition and its address.
using TypedObject = std::pair<const DataTypeMember*, const void*>;

float AsReal32(const MemberLocation& found)
{
    const DataTypeMember real(Real32Member, "Value");
    float value = 0;
    ConversionOutput noOutput;
    ConvertMemberValue(*found.member, found.address, real, reinterpret_cast<unsigned char*>(&value), noOutput);
    return value;
}

// The objects the references of one object lead to, in member order.
std::vector<TypedObject> ReferencedObjects(const TypedObject& entered)
{
    std::vector<TypedObject> referenced;
    const auto* at = static_cast<const unsigned char*>(entered.second);
    for (const DataTypeMember* member = entered.first; !member->IsEnd(); member = member->Next())
    {
        if (member->Type() == ReferenceMember)
            referenced.emplace_back(member->ReferenceType(), LoadUnaligned<const void*>(at));
        else if (member->Type() == VariantReferenceMember)
            referenced.emplace_back(LoadUnaligned<const DataTypeMember*>(at),
                                    LoadUnaligned<const void*>(at + sizeof(void*)));
        at += MemberByteSize(*member);
    }
    return referenced;
}

// Depth first in member order, the first hit answering. The walk keeps its own stack, so a damaged file's
// long chain of references cannot run the thread out of stack, and it enters each object once, so
// references that form a loop end.
bool FindProperty(const TypedObject& start, const char* name, float& value)
{
    std::vector<TypedObject> pending{start};
    std::set<TypedObject> entered;
    while (!pending.empty())
    {
        const TypedObject next = pending.back();
        pending.pop_back();
        if (next.first == nullptr || next.second == nullptr || !entered.insert(next).second)
            continue;
        MemberLocation found;
        if (FindMemberByName(next.first, next.second, name, &found))
        {
            value = AsReal32(found);
            return true;
        }
        const std::vector<TypedObject> referenced = ReferencedObjects(next);
        pending.insert(pending.end(), referenced.rbegin(), referenced.rend());
    }
    return false;
}

bool FindBoneProperty(const bone& target, const char* name, float& value)
{
    if (name == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::TrackMask, TrackMaskSourcesSourceFile, __LINE__);
        return false;
    }
    const variant_reference properties = target.ExtendedData;
    return FindProperty({properties.Type, properties.Object}, name, value);
}
} // namespace

std::int32_t ExtractTrackMask(track_mask* mask, std::int32_t boneCount, const skeleton* rig, const char* propertyName,
                              float defaultWeight, bool useParent)
{
    if (mask == nullptr || rig == nullptr || boneCount < 0 || boneCount > rig->BoneCount || boneCount > mask->BoneCount)
    {
        LogParameterCheckFailed(LogOrigin::TrackMask, TrackMaskSourcesSourceFile, __LINE__);
        return TrackMaskExtraction::NoBone;
    }
    mask->DefaultWeight = defaultWeight;
    std::int32_t found = 0;
    for (std::int32_t b = 0; b < boneCount; ++b)
    {
        float weight = defaultWeight;
        if (FindBoneProperty(rig->Bones[b], propertyName, weight))
            ++found;
        // The runtime trusts the parents as the skeleton operations do (skeletons read from files pass
        // ValidateSkeleton): a parent is an earlier bone, so its weight is computed and inside the mask.
        else if (useParent && rig->Bones[b].ParentIndex >= 0)
            weight = mask->BoneWeights[rig->Bones[b].ParentIndex];
        mask->BoneWeights[b] = weight;
    }
    if (found == 0)
        return TrackMaskExtraction::NoBone;
    return found == boneCount ? TrackMaskExtraction::EveryBone : TrackMaskExtraction::SomeBones;
}

std::int32_t FindNamedWeight(const unbound_track_mask* list, const char* boneName)
{
    if (list == nullptr || boneName == nullptr || (list->WeightCount != 0 && list->Weights == nullptr))
    {
        LogParameterCheckFailed(LogOrigin::TrackMask, TrackMaskSourcesSourceFile, __LINE__);
        return NoEntry;
    }
    for (std::int32_t i = 0; i < list->WeightCount; ++i)
        if (NamesEqualExactly(list->Weights[i].Name, boneName))
            return i;
    return NoEntry;
}

void BindNamedWeightsToModel(const unbound_track_mask* list, const model* target, track_mask* mask)
{
    const skeleton* rig = target != nullptr ? target->Skeleton : nullptr;
    if (list == nullptr || mask == nullptr || rig == nullptr || rig->BoneCount != mask->BoneCount)
    {
        LogParameterCheckFailed(LogOrigin::TrackMask, TrackMaskSourcesSourceFile, __LINE__);
        return;
    }
    mask->DefaultWeight = list->DefaultWeight;
    for (std::int32_t b = 0; b < rig->BoneCount; ++b)
    {
        const std::int32_t entry = FindNamedWeight(list, rig->Bones[b].Name);
        mask->BoneWeights[b] = entry != NoEntry ? list->Weights[entry].Weight : list->DefaultWeight;
    }
}
} // namespace anim
