#pragma once

#include "animation/AnimNamespace.h"
#include "animation/skinning/DeformerEntry.h"

#include <cstdint>

// The process-wide table that says which skinning routines serve which pair of vertex layouts for which
// deformation kind. A lookup that finds it empty fills it first, once, however many threads ask at the
// same moment: the SSE rows (when the processor has SSE), then the generic rows and the rows derived from
// them. It never changes afterwards, so any number of threads may look up in it at once. Rows keep
// registration order and the first matching row wins. The table grows with its rows.
//
//   gr2_deformer_entry row;
//   DeformerTailInfo tail;
//   if (LookUpDeformer(meshLayout, vertex_layouts::P_N_Tg_UV, DeformPositionNormalTangent, false, row, tail)) ...

namespace anim
{
// What a lookup found out about the caller's layouts: the 32-bit words copied behind each vertex, and
// the byte sizes of one source and one destination vertex.
struct DeformerTailInfo
{
    std::int32_t TailWords = 0;
    std::int32_t SourceSize = 0;
    std::int32_t DestSize = 0;
};

// Append rows at the end of the table, in order. They run before the table is first looked up in, or in
// the fill that lookup runs; a lookup that finds rows already there does not fill. Once looked up in, the
// table is read by other threads and must not change.
void RegisterDeformer(const gr2_deformer_entry& row);
void RegisterDeformers(std::int32_t count, const gr2_deformer_entry* rows);

// The first row of the kind that serves the caller's layouts: a row without tail copying when both
// layouts equal its own; a row with tail copying when its layouts lead the caller's and the two tails
// are of one size in whole words, or (when the row allows it and the caller accepts a shorter tail)
// of different sizes. False when no row matches; the outputs mean something only on true. Tails of
// one size whose members differ are used with the Warning "Using deformer whose tail copy size
// matches, but whose layout may not be correct." (origin Deformer).
bool LookUpDeformer(const DataTypeMember* sourceLayout, const DataTypeMember* destLayout, std::int32_t kind,
                    bool shorterTailAccepted, gr2_deformer_entry& row, DeformerTailInfo& tail);
// The same search over the rows registered so far, without the fill: for the registrations, which look
// rows up while the fill runs.
bool FindRegisteredDeformer(const DataTypeMember* sourceLayout, const DataTypeMember* destLayout, std::int32_t kind,
                            bool shorterTailAccepted, gr2_deformer_entry& row, DeformerTailInfo& tail);
} // namespace anim
