#include "animation/tracks/TrackGroupPreparation.h"

#include "animation/records/AnimationRecords.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace anim
{
namespace
{
constexpr const char* TrackGroupPreparationSourceFile = "gr2_track_group_preparation";

std::atomic<bool> g_duplicateCheck{false};

struct SortItem
{
    std::uint32_t key;
    std::int32_t index;
};

// The memory of one resort: the items, a copy of the tracks and a copy of the errors, in one block.
struct SortScratch
{
    SortItem* items;
    transform_track* tracks;
    float* errors;
};

std::size_t ScratchSize(std::int32_t count)
{
    const auto n = static_cast<std::size_t>(count);
    return n * (sizeof(SortItem) + sizeof(transform_track) + sizeof(float));
}

SortScratch LayOutScratch(void* block, std::int32_t count)
{
    auto* bytes = static_cast<unsigned char*>(block);
    const auto n = static_cast<std::size_t>(count);
    auto* items = reinterpret_cast<SortItem*>(bytes);
    auto* tracks = reinterpret_cast<transform_track*>(bytes + n * sizeof(SortItem));
    auto* errors = reinterpret_cast<float*>(bytes + n * (sizeof(SortItem) + sizeof(transform_track)));
    return {items, tracks, errors};
}

// How many of the leading tracks have an error stored. A file may count more errors than tracks, or a
// negative number: the resort would otherwise read past the errors or past its own arrays.
std::int32_t StoredErrorCount(const track_group& group)
{
    return group.TransformLODErrors != nullptr ? std::clamp(group.TransformLODErrorCount, 0, group.TransformTrackCount) : 0;
}

void ReportDuplicates(const SortItem* items, std::int32_t count)
{
    for (std::int32_t i = 1; i < count; ++i)
        if (items[i].key == items[i - 1].key)
            Log(RuntimeLogType::Warning, LogOrigin::TrackGroup, TrackGroupPreparationSourceFile, __LINE__,
                "ResortTrackGroup: found duplicate remapped track value - 0x%08x", items[i].key);
}
} // namespace

std::uint32_t RemappedTrackKey(const transform_track& track)
{
    const char* slot = track.Name;
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(slot));
}

void SetTrackDuplicateCheck(bool enabled)
{
    g_duplicateCheck = enabled;
}

bool TrackDuplicateCheckEnabled()
{
    return g_duplicateCheck;
}

bool ResortTrackGroup(const RuntimeAllocator& allocator, track_group& group)
{
    const std::int32_t count = group.TransformTrackCount;
    if (count > 0)
    {
        void* block = allocator.allocate(TrackGroupPreparationSourceFile, __LINE__, alignof(SortItem), ScratchSize(count),
                                         Gr2AllocationTemporary);
        // Without the sort's memory the tracks stay as they are, and so does the sorted bit: track lookups
        // trust it and search a group that has it set as sorted.
        if (block == nullptr)
        {
            Log(RuntimeLogType::Error, LogOrigin::TrackGroup, TrackGroupPreparationSourceFile, __LINE__,
                "ResortTrackGroup: unable to allocate the sort of %d tracks", count);
            return false;
        }
        const SortScratch scratch = LayOutScratch(block, count);
        const std::int32_t errorCount = StoredErrorCount(group);
        std::memcpy(static_cast<void*>(scratch.tracks), group.TransformTracks, sizeof(transform_track) * static_cast<std::size_t>(count));
        if (errorCount > 0)
            std::memcpy(scratch.errors, group.TransformLODErrors, sizeof(float) * static_cast<std::size_t>(errorCount));
        for (std::int32_t t = 0; t < count; ++t)
            scratch.items[t] = {RemappedTrackKey(scratch.tracks[t]), t};
        std::stable_sort(scratch.items, scratch.items + count,
                         [](const SortItem& a, const SortItem& b) { return a.key < b.key; });
        for (std::int32_t t = 0; t < count; ++t)
        {
            const std::int32_t from = scratch.items[t].index;
            std::memcpy(static_cast<void*>(&group.TransformTracks[t]), &scratch.tracks[from], sizeof(transform_track));
            // A file may store fewer errors than tracks. Each stored error still moves with its track; a place
            // whose track brought none gets the infinite error (that track is always sampled) rather than
            // keeping another track's.
            if (t < errorCount)
                group.TransformLODErrors[t] = from < errorCount ? scratch.errors[from] : InfiniteTrackLODError;
        }
        if (TrackDuplicateCheckEnabled() && count >= 2)
            ReportDuplicates(scratch.items, count);
        allocator.free(TrackGroupPreparationSourceFile, __LINE__, block);
    }
    group.AccumulationFlags |= TrackGroupTracksSorted;
    return true;
}

bool EnsureTrackLODErrors(track_group& group)
{
    // A group without tracks needs no errors; a negative count from a damaged file would size the block wrong.
    if (group.TransformLODErrors != nullptr || group.TransformTrackCount <= 0)
        return true;
    const auto count = static_cast<std::size_t>(group.TransformTrackCount);
    auto* errors = static_cast<float*>(
        RuntimeAllocate(TrackGroupPreparationSourceFile, __LINE__, alignof(float), count * sizeof(float), Gr2AllocationLongTerm));
    // Without memory the group stays without errors, and the call says so rather than pass for done: a
    // caller that went on to set the errors would set none and believe them set. Like every failure of the
    // runtime it is logged as an Error.
    if (errors == nullptr)
    {
        Log(RuntimeLogType::Error, LogOrigin::TrackGroup, TrackGroupPreparationSourceFile, __LINE__,
            "EnsureTrackLODErrors: unable to allocate %d errors", group.TransformTrackCount);
        return false;
    }
    std::fill(errors, errors + count, 0.0f);
    group.TransformLODErrors = errors;
    group.TransformLODErrorCount = group.TransformTrackCount;
    return true;
}

void FreeTrackLODErrors(track_group& group)
{
    if (group.TransformLODErrorCount <= 0)
        return;
    RuntimeFree(TrackGroupPreparationSourceFile, __LINE__, group.TransformLODErrors);
    group.TransformLODErrors = nullptr;
    group.TransformLODErrorCount = 0;
}

void SetAllTrackLODErrors(track_group& group, float value)
{
    // A damaged file may count errors it does not have, or a negative number: filling would write through
    // null or run past the array.
    if (group.TransformLODErrors != nullptr && group.TransformLODErrorCount > 0)
        std::fill(group.TransformLODErrors, group.TransformLODErrors + group.TransformLODErrorCount, value);
}

void ClearTrackLODErrors(track_group& group)
{
    SetAllTrackLODErrors(group, InfiniteTrackLODError);
}
} // namespace anim
