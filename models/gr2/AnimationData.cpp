/*
 * Answers from the animation record behind the handle. Track groups are found in two ways: by an
 * exact comparison in a loop here, or by the runtime's lookup with the model's name, on which the
 * model test is built.
 */
#include "models/gr2/AnimationData.h"

#include "animation/api/Gr2AnimationApi.h"
#include "animation/records/AnimationRecords.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/ModelData.h"

#include <cstring>

const char* AnimationData::GetName() const
{
    return Get()->Name;
}

float AnimationData::GetDuration() const
{
    return Get()->Duration;
}

float AnimationData::GetTimeStep() const
{
    return Get()->TimeStep;
}

float AnimationData::GetOversampling() const
{
    return Get()->Oversampling;
}

std::int32_t AnimationData::GetTrackGroupCount() const
{
    return Get()->TrackGroupCount;
}

std::int32_t AnimationData::FindTrackGroup(const char* name) const
{
    for (std::int32_t g = 0; g < GetTrackGroupCount(); ++g)
    {
        const anim::track_group* group = ReferenceAt(Get()->TrackGroups, g);
        // Empty slots and unnamed groups are passed over, since strcmp needs two real strings.
        if (group != nullptr && group->Name != nullptr && std::strcmp(group->Name, name) == 0)
            return g;
    }
    return -1;
}

bool AnimationData::HasTrackGroupFor(const ModelData& target) const
{
    return GetTrackGroupIndexFor(target) < GetTrackGroupCount();
}

std::int32_t AnimationData::GetTrackGroupIndexFor(const ModelData& target) const
{
    // Starting at the count makes an index that the lookup leaves alone mean "none": with 3
    // groups, 3 is returned and HasTrackGroupFor answers false.
    std::int32_t index = GetTrackGroupCount();
    Gr2Api::FindTrackGroupByName(Get(), target.GetName(), &index);
    return index;
}

TrackGroupData AnimationData::GetTrackGroup(std::int32_t index) const
{
    return TrackGroupData(ReferenceAt(Get()->TrackGroups, index), GetFile());
}
