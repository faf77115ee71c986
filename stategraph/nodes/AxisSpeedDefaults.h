#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/tokens/KindPartRecords.h"

// The defaults of the kinds whose part is an axis and a speed: the axis (0, 0, 1) and speed 0.
//
//   bool lod_protect::FillDefaultToken(void* token, const kind_description& kind)
//   { return FillDefaultAxisSpeedToken(token, kind); }

namespace stategraph
{
inline bool FillDefaultAxisSpeedToken(void* token, const kind_description& kind)
{
    if (!FillDefaultKindNode(token, kind))
        return false;
    axis_speed_part* part = FreshKindPart<axis_speed_part>(token);
    part->Axis[0] = 0.0f;
    part->Axis[1] = 0.0f;
    part->Axis[2] = 1.0f;
    part->Speed = 0.0f;
    return true;
}
} // namespace stategraph
