/*
 * Guards the count-and-pointer pairs of track records before other code indexes them.
 * ValidateTrackGroup judges all four arrays of one group, while TrackGroupAt only makes a single
 * fetch from an animation, so a group it returns still needs validating.
 */
#include "animation/tracks/TrackGroupValidation.h"

#include "animation/records/AnimationRecords.h"
#include "modelfile/runtime/RuntimeLog.h"

namespace anim
{
namespace
{
constexpr const char* TrackGroupValidationSourceFile = "gr2_track_group";

bool ArrayIsSound(std::int32_t count, const void* elements)
{
    // A count of 3 with null elements fails, as does -1 with elements present.
    return count >= 0 && (count == 0 || elements != nullptr);
}
} // namespace

bool ValidateTrackGroup(const track_group& group)
{
    if (ArrayIsSound(group.VectorTrackCount, group.VectorTracks) &&
        ArrayIsSound(group.TransformTrackCount, group.TransformTracks) &&
        ArrayIsSound(group.TransformLODErrorCount, group.TransformLODErrors) &&
        ArrayIsSound(group.TextTrackCount, group.TextTracks))
        return true;
    // A group stored without a name is still reported; a null name would be handed to "%s".
    Log(RuntimeLogType::Error, LogOrigin::TrackGroup, TrackGroupValidationSourceFile, __LINE__,
        "Track group \"%s\" has a track array without its elements", group.Name != nullptr ? group.Name : "");
    return false;
}

const track_group* TrackGroupAt(const animation* clip, std::int32_t index)
{
    // A negative group count is caught here too: index is at least 0 by then, so 0 >= -1 already
    // rejects it.
    if (clip == nullptr || index < 0 || index >= clip->TrackGroupCount || clip->TrackGroups == nullptr)
        return nullptr;
    return ReferenceAt(clip->TrackGroups, index);
}
} // namespace anim
