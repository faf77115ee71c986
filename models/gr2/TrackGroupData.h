#pragma once

#include "models/gr2/Gr2Resource.h"

// A handle to one track group of a loaded animation (with a counted reference on the file): the tracks
// that animate one model, named after that model.
//
//   TrackGroupData group = walk.GetTrackGroup(0);
//   const char* animatedModel = group.GetName();
class TrackGroupData : public Gr2Resource<Gr2File, anim::track_group>
{
public:
    using Gr2Resource::Gr2Resource;

    const char* GetName() const;
};
