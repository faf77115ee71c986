#pragma once

#include "models/gr2/Gr2Resource.h"
#include "models/gr2/TrackGroupData.h"

#include <cstdint>

class ModelData;

// A handle to one animation of a loaded file (with a counted reference on the file) and what the game asks
// of it: name, timing and its track groups, one per model it animates. Track-group indexes are the
// caller's to keep inside the animation.
//
//   AnimationData walk = file->GetAnimation(0);
//   if (walk.HasTrackGroupFor(hero)) sampler.AddControl(walk);
class AnimationData : public Gr2Resource<Gr2File, anim::animation>
{
public:
    using Gr2Resource::Gr2Resource;

    const char* GetName() const;
    // Seconds of one playback.
    float GetDuration() const;
    float GetTimeStep() const;
    float GetOversampling() const;
    std::int32_t GetTrackGroupCount() const;
    // The first track group whose name equals the name byte for byte; -1 for none.
    std::int32_t FindTrackGroup(const char* name) const;
    // Whether a track group carries the model's name (ASCII letters in any case): the group a control of
    // this animation plays on that model.
    bool HasTrackGroupFor(const ModelData& target) const;
    // That group's index; the track-group count when there is none.
    std::int32_t GetTrackGroupIndexFor(const ModelData& target) const;
    TrackGroupData GetTrackGroup(std::int32_t index) const;
};
