#include "animation/tracks/TrackLookup.h"

#include "animation/records/AnimationRecords.h"
#include "animation/tracks/NameComparison.h"
#include "animation/tracks/TrackGroupValidation.h"
#include "animation/tracks/WildcardCapture.h"
#include "modelfile/checksum/Crc32.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <cstring>

namespace anim
{
namespace
{
constexpr const char* TrackLookupSourceFile = "gr2_track_group";
constexpr std::int32_t NotFound = -1;
constexpr std::uint32_t LowHalf = 0xFFFFu;
constexpr std::int32_t HighHalfShift = 16;

bool Missed(std::int32_t& index)
{
    index = NotFound;
    return false;
}

// Bisection over tracks sorted by name.
bool BisectTracks(const track_group& group, const char* name, std::int32_t& index)
{
    std::int32_t first = 0;
    std::int32_t count = group.TransformTrackCount;
    while (count > 0)
    {
        const std::int32_t middle = first + count / 2;
        const int order = CompareNames(name, group.TransformTracks[middle].Name);
        if (order == 0)
        {
            index = middle;
            return true;
        }
        if (order > 0)
        {
            count -= middle - first + 1;
            first = middle + 1;
        }
        else
        {
            count = middle - first;
        }
    }
    return Missed(index);
}

// A bone stored without a name adds nothing to the key; measuring it would go through a null pointer.
void HashName(std::uint32_t& crc, const char* name)
{
    if (name != nullptr)
        UpdateCRC32(crc, static_cast<std::int64_t>(std::strlen(name)), name);
}
} // namespace

bool FindTrackGroupByName(const animation* clip, const char* name, std::int32_t& index)
{
    // No animation has no groups: its index is 0, as for one without groups, and its count is not read.
    index = 0;
    if (clip == nullptr)
        return false;
    for (; index < clip->TrackGroupCount; ++index)
    {
        // A damaged file's entry (a null group, or a count without its array) names no group: comparing
        // it would read through null, so the walk goes on past it.
        const track_group* group = TrackGroupAt(clip, index);
        if (group != nullptr && NamesEqualIgnoringCase(group->Name, name))
            return true;
    }
    return false;
}

bool FindTrackByName(const track_group* group, const char* name, std::int32_t& index)
{
    if (group == nullptr)
        return Missed(index);
    if ((group->AccumulationFlags & TrackGroupTracksSorted) != 0)
        return BisectTracks(*group, name, index);
    for (index = 0; index < group->TransformTrackCount; ++index)
        if (NamesEqual(group->TransformTracks[index].Name, name))
            return true;
    return Missed(index);
}

bool FindTrackByRule(const track_group* group, const char* name, const char* trackPattern, std::int32_t& index)
{
    // A group looked up in a damaged file may be null (see FindTrackGroupByName): its tracks would be read
    // through null, so it finds nothing, as FindTrackByName answers.
    if (group == nullptr)
        return Missed(index);
    char captured[WildcardCaptureCapacity];
    // Only a track whose name fits the pattern is compared: a failed capture is no name of the track (a
    // mismatch leaves the buffer without its terminator, and a name longer than the pattern leaves a partial
    // capture that could equal a short name by chance).
    for (index = 0; index < group->TransformTrackCount; ++index)
        if (WildcardCapture(group->TransformTracks[index].Name, trackPattern, captured) && NamesEqual(captured, name))
            return true;
    return Missed(index);
}

bool FindVectorTrackByName(const track_group* group, const char* name, std::uint32_t trackKey, std::int32_t& index)
{
    // A caller whose animation lacks the group misses, like the other lookups, rather than read through null.
    if (group == nullptr)
        return Missed(index);
    for (index = 0; index < group->VectorTrackCount; ++index)
    {
        const vector_track& track = group->VectorTracks[index];
        if (track.TrackKey == trackKey && NamesEqual(track.Name, name))
            return true;
    }
    return Missed(index);
}

bool FindTextTrackByName(const track_group* group, const char* name, std::int32_t& index)
{
    if (group == nullptr || name == nullptr)
        return Missed(index);
    for (index = 0; index < group->TextTrackCount; ++index)
        if (NamesEqualIgnoringCase(group->TextTracks[index].Name, name))
            return true;
    return Missed(index);
}

void GetTrackGroupFlags(const track_group& group, std::uint32_t& flags, std::int32_t& value)
{
    const auto bits = static_cast<std::uint32_t>(group.AccumulationFlags);
    flags = bits & LowHalf;
    value = static_cast<std::int16_t>(bits >> HighHalfShift);
}

void SetTrackGroupFlags(track_group& group, std::uint32_t flags, std::int32_t value)
{
    group.AccumulationFlags = static_cast<std::int32_t>(flags | (static_cast<std::uint32_t>(value) << HighHalfShift));
}

std::uint32_t VectorTrackKeyForBone(const skeleton* rig, std::int32_t boneIndex, const char* name)
{
    if (rig == nullptr || name == nullptr || boneIndex < 0 || boneIndex >= rig->BoneCount)
    {
        LogParameterCheckFailed(LogOrigin::TrackGroup, TrackLookupSourceFile, __LINE__);
        return 0;
    }
    std::uint32_t crc;
    BeginCRC32(crc);
    for (std::int32_t b = boneIndex; b >= 0; b = rig->Bones[b].ParentIndex)
        HashName(crc, rig->Bones[b].Name);
    HashName(crc, name);
    EndCRC32(crc);
    return crc;
}
} // namespace anim
