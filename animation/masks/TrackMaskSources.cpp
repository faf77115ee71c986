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

#include <algorithm>

namespace anim
{
namespace
{
constexpr const char* TrackMaskSourcesSourceFile = "gr2_track_mask";
constexpr std::int32_t NoEntry = -1;

// The objects a property lookup has entered. Exporter properties nest a level or two; references may
// form cycles, and a lookup enters each object once and at most Capacity objects in all.
class VisitedObjects
{
public:
    static constexpr std::int32_t Capacity = 64;

    // False when the object was entered before or there is no room for it.
    bool Enter(const DataTypeMember* type, const void* object)
    {
        const Entry entry{type, object};
        if (m_count == Capacity || std::find(m_entries, m_entries + m_count, entry) != m_entries + m_count)
            return false;
        m_entries[m_count++] = entry;
        return true;
    }

private:
    struct Entry
    {
        const DataTypeMember* type;
        const void* object;
        bool operator==(const Entry&) const = default;
    };

    Entry m_entries[Capacity] = {};
    std::int32_t m_count = 0;
};

float AsReal32(const MemberLocation& found)
{
    const DataTypeMember real(Real32Member, "Value");
    float value = 0;
    ConversionOutput noOutput;
    ConvertMemberValue(*found.member, found.address, real, reinterpret_cast<unsigned char*>(&value), noOutput);
    return value;
}

bool FindProperty(const DataTypeMember* type, const void* object, const char* name, float& value,
                  VisitedObjects& visited)
{
    if (type == nullptr || object == nullptr || !visited.Enter(type, object))
        return false;
    MemberLocation found;
    if (FindMemberByName(type, object, name, &found))
    {
        value = AsReal32(found);
        return true;
    }
    const auto* at = static_cast<const unsigned char*>(object);
    for (const DataTypeMember* member = type; !member->IsEnd(); at += MemberByteSize(*member), member = member->Next())
    {
        if (member->Type() == ReferenceMember &&
            FindProperty(member->ReferenceType(), LoadUnaligned<const void*>(at), name, value, visited))
            return true;
        if (member->Type() == VariantReferenceMember &&
            FindProperty(LoadUnaligned<const DataTypeMember*>(at), LoadUnaligned<const void*>(at + sizeof(void*)), name,
                         value, visited))
            return true;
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
    VisitedObjects visited;
    const variant_reference properties = target.ExtendedData;
    return FindProperty(properties.Type, properties.Object, name, value, visited);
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
