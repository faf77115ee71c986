/*
 * Describes a track mask's members for conversion; the empty entry ends the list.
 */
#include "animation/masks/TrackMaskType.h"

#include "modelfile/types/ScalarTypes.h"

namespace anim
{
const DataTypeMember TrackMaskType[] = {
    {Real32Member, "DefaultWeight"},
    {ReferenceToArrayMember, "BoneWeights", Real32Type},
    {},
};
} // namespace anim
