#pragma once

#include "animation/AnimNamespace.h"
#include "animation/skinning/DeformerEntry.h"

#include <cstdint>
#include <vector>

// The table that says which skinning routines serve which pair of vertex layouts for which deformation
// kind. The process-wide table (Deformers) is filled once, on its first use from any thread: the SSE rows
// when the processor has SSE, then the generic rows and the rows derived from them; it never changes
// afterwards, so any number of threads may look up in it at once. Rows keep registration order and the
// first matching row wins. The table grows with its rows.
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

class DeformerTable
{
public:
    void RegisterDeformer(const gr2_deformer_entry& row);
    void RegisterDeformers(std::int32_t count, const gr2_deformer_entry* rows);

    // The first row of the kind that serves the caller's layouts: a row without tail copying when both
    // layouts equal its own; a row with tail copying when its layouts lead the caller's and the two tails
    // are of one size in whole words, or (when the row allows it and the caller accepts a shorter tail)
    // of different sizes. False when no row matches; the outputs mean something only on true. Tails of
    // one size whose members differ are used with the Warning "Using deformer whose tail copy size
    // matches, but whose layout may not be correct." (origin Deformer).
    bool LookUpDeformer(const DataTypeMember* sourceLayout, const DataTypeMember* destLayout, std::int32_t kind,
                        bool shorterTailAccepted, gr2_deformer_entry& row, DeformerTailInfo& tail) const;

    std::int32_t RowCount() const { return static_cast<std::int32_t>(m_rows.size()); }
    const gr2_deformer_entry& Row(std::int32_t index) const { return m_rows[static_cast<std::size_t>(index)]; }

private:
    // The engine's memory rather than the model runtime's allocation pair: the process-wide table is
    // filled on its first use and freed only when the process ends, and the pair in force may change in
    // between (tools and tests install one for a while and put the previous one back), so rows taken from
    // the pair would be given back to another one.
    std::vector<gr2_deformer_entry> m_rows;
};

// Appends rows to the process-wide table. Only the registrations that its first use runs call this: once
// filled, the table is read by other threads and must not change.
void RegisterDeformers(std::int32_t count, const gr2_deformer_entry* rows);

// The process-wide table, filled on first use: the SSE rows (when ProcessorHasSse), then the generic rows
// and their derived rows.
const DeformerTable& Deformers();

// A lookup in the process-wide table.
bool LookUpDeformer(const DataTypeMember* sourceLayout, const DataTypeMember* destLayout, std::int32_t kind,
                    bool shorterTailAccepted, gr2_deformer_entry& row, DeformerTailInfo& tail);
} // namespace anim
