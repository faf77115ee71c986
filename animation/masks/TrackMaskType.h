#pragma once

#include "animation/AnimNamespace.h"
#include "modelfile/types/DataTypeMember.h"

// The definition of the track mask record (track_mask in TrackMaskWeights.h) in the host layout, so that a
// mask can be read, written and converted by member name like the other runtime records.
//
//   void* stored = ConvertTree(TrackMaskType, mask, storedType, nullptr);

namespace anim
{
extern const DataTypeMember TrackMaskType[];
} // namespace anim
