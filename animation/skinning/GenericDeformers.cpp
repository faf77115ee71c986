/*
 * Skins vertices in plain float code and supplies the table rows that lead to it. One template is
 * instantiated per pair of vertex layouts; its indexed and direct entry points share a single loop
 * and differ just in how a bone number becomes a matrix. For each vertex the loop blends the bone
 * matrices, transforms the position and directions with the blend, then copies the tail.
 * Registration appends the fixed rows first and then derives rows for layouts with texture
 * coordinates before the tangent, by searching the table filled so far, so the order of the two
 * steps matters.
 */
#include "animation/skinning/GenericDeformers.h"

#include "animation/skinning/DeformerTable.h"
#include "animation/skinning/SkinningVertexMembers.h"
#include "animation/skinning/VertexLayouts.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "modelfile/types/DataTypeComparison.h"
#include "modelfile/types/UnalignedAccess.h"

#include <array>
#include <cstring>

namespace anim
{
namespace
{
constexpr const char* GenericDeformersSourceFile = "gr2_generic_deformers";
constexpr std::int32_t FloatBytes = 4;
constexpr std::int32_t GenericDeformersWordBytes = 4;
constexpr std::int32_t PositionBytes = SkinPositionBytes;
constexpr std::int32_t DirectionBytes = SkinDirectionBytes;
// Rows 0 to 3 of columns 0 to 2 of a bone matrix: what skinning reads of it.
constexpr int BlendRows = 4;
constexpr int BlendColumns = 3;
constexpr int MatrixRowFloats = 4;
constexpr int WeightLevels = 256;

// Entry i is i / 255 as a 32-bit float.
struct WeightTable
{
    std::array<float, WeightLevels> values{};
    constexpr WeightTable()
    {
        // Both operands become floats before the division; an integer division would give 0 for
        // each entry below 255. Entry 255 is exactly 1, entry 51 is about 0.2.
        for (int i = 0; i < WeightLevels; ++i)
            values[i] = static_cast<float>(i) / static_cast<float>(WeightLevels - 1);
    }
};

// Built at compile time, so it is ready whenever a routine runs and needs no locking between
// threads.
constexpr WeightTable Weights;

using Blend = float[BlendRows][BlendColumns];

// Vertices are packed bytes at the caller's stride, so a float may start at an address a plain
// float pointer could not read.
float LoadFloat(const unsigned char* at)
{
    return LoadUnaligned<float>(at);
}

// Takes the matrix whole, for a single bone at full weight. The source row has four floats and the
// blend three, so b[2][1] comes from m[9] and the fourth column is skipped.
void Assign(Blend& b, const float* m)
{
    for (int r = 0; r < BlendRows; ++r)
        for (int c = 0; c < BlendColumns; ++c)
            b[r][c] = m[r * MatrixRowFloats + c];
}

// Overwrites the blend and so starts a weighted sum; Accumulate adds to what is there and needs
// this call before it.
void Scale(Blend& b, float w, const float* m)
{
    for (int r = 0; r < BlendRows; ++r)
        for (int c = 0; c < BlendColumns; ++c)
            b[r][c] = w * m[r * MatrixRowFloats + c];
}

void Accumulate(Blend& b, float w, const float* m)
{
    for (int r = 0; r < BlendRows; ++r)
        for (int c = 0; c < BlendColumns; ++c)
            b[r][c] += w * m[r * MatrixRowFloats + c];
}

// Row vector times matrix: row 3 holds the translation and is added unweighted here, because
// blending has already weighted it.
void TransformPoint(const Blend& b, const unsigned char* source, unsigned char* destination)
{
    const float x = LoadFloat(source);
    const float y = LoadFloat(source + FloatBytes);
    const float z = LoadFloat(source + 2 * FloatBytes);
    for (int c = 0; c < BlendColumns; ++c)
        StoreUnaligned(destination + c * FloatBytes, x * b[0][c] + y * b[1][c] + z * b[2][c] + b[3][c]);
}

// Leaves out row 3, since a translation must not move a direction. Normals go through the same
// matrix as tangents, with no inverse transpose.
void TransformDirection(const Blend& b, const unsigned char* source, unsigned char* destination)
{
    const float x = LoadFloat(source);
    const float y = LoadFloat(source + FloatBytes);
    const float z = LoadFloat(source + 2 * FloatBytes);
    for (int c = 0; c < BlendColumns; ++c)
        StoreUnaligned(destination + c * FloatBytes, x * b[0][c] + y * b[1][c] + z * b[2][c]);
}

// One routine pair. Slots: bones per vertex (0 for rigid meshes, 1 for a 32-bit bone index, 2 or 4 for
// weight and index bytes); Directions: how many of normal, tangent and binormal are computed; the tail
// is copied from behind SourceSize and DestSize bytes.
template <int Slots, int Directions, int SourceSize, int DestSize>
struct GenericDeformer
{
    static constexpr int WeightsOffset = SourceMembers<Slots>::Weights;
    static constexpr int IndicesOffset = SourceMembers<Slots>::Indices;
    static constexpr int SourceDirectionsOffset = SourceMembers<Slots>::Directions;

    template <typename MatrixOf>
    static void BlendVertex(const unsigned char* vertex, const MatrixOf& matrixOf, Blend& b)
    {
        // A single bone has a 32-bit index and no weight, so its matrix is used as it is.
        if constexpr (Slots == 1)
        {
            Assign(b, matrixOf(LoadUnaligned<std::uint32_t>(vertex + IndicesOffset)));
        }
        else
        {
            // Weights and indices are parallel byte arrays: weights 204 and 51 blend 0.8 of the
            // first matrix with 0.2 of the second. If the bytes sum to less than 255, the
            // translation shrinks too and the vertex is pulled toward the origin.
            const unsigned char* weights = vertex + WeightsOffset;
            const unsigned char* indices = vertex + IndicesOffset;
            Scale(b, Weights.values[weights[0]], matrixOf(indices[0]));
            for (int k = 1; k < Slots; ++k)
                Accumulate(b, Weights.values[weights[k]], matrixOf(indices[k]));
        }
    }

    template <typename MatrixOf>
    static void Run(std::int32_t count, const void* sourceVertices, void* destVertices, const MatrixOf& matrixOf,
                    std::int32_t tailWords, std::int32_t sourceStride, std::int32_t destStride)
    {
        const auto* source = static_cast<const unsigned char*>(sourceVertices);
        auto* destination = static_cast<unsigned char*>(destVertices);
        // The word count must not be negative: the cast would turn it into a huge size.
        const std::size_t tailBytes = static_cast<std::size_t>(tailWords) * GenericDeformersWordBytes;
        // Left unset here: rigid meshes fill it once before the loop, the others anew for each
        // vertex. The rigid fill happens even when count is 0, so the matrix for bone 0 must be
        // readable.
        Blend b;
        // A rigid mesh follows one matrix.
        if constexpr (Slots == 0)
            Assign(b, matrixOf(0));
        for (std::int32_t i = 0; i < count; ++i)
        {
            if constexpr (Slots != 0)
                BlendVertex(source, matrixOf, b);
            TransformPoint(b, source, destination);
            // Directions are contiguous on both sides, but the source's start behind its weights
            // and indices while the destination's follow the position directly.
            for (int d = 0; d < Directions; ++d)
                TransformDirection(b, source + SourceDirectionsOffset + d * DirectionBytes,
                                   destination + PositionBytes + d * DirectionBytes);
            // For P W4 I4 N Tg UV to P N Tg UV the tail is 2 words: bytes 44 to 51 of the source
            // go to bytes 36 to 43 of the destination.
            std::memcpy(destination + DestSize, source + SourceSize, tailBytes);
            source += sourceStride;
            destination += destStride;
        }
    }

    static void Indexed(std::int32_t count, const void* source, void* destination, const std::int32_t* matrixIndices,
                        const float* matrixBuffer, std::int32_t tailWords, std::int32_t sourceStride,
                        std::int32_t destStride)
    {
        Run(count, source, destination, ThroughIndexArray{matrixIndices, matrixBuffer}, tailWords, sourceStride,
            destStride);
    }

    static void Direct(std::int32_t count, const void* source, void* destination, const float* matrixBuffer,
                       std::int32_t tailWords, std::int32_t sourceStride, std::int32_t destStride)
    {
        Run(count, source, destination, ByBoneNumber{matrixBuffer}, tailWords, sourceStride, destStride);
    }
};

// The sizes in the Deformer's template arguments must agree with the layouts passed here; nothing
// compares them, and a mismatch would shift the tail copy.
template <typename Deformer>
constexpr gr2_deformer_entry Row(std::int32_t kind, const DataTypeMember* source, const DataTypeMember* destination)
{
    return {kind, &Deformer::Direct, &Deformer::Indexed, nullptr, source, destination, true, true, false};
}

namespace layouts = vertex_layouts;

using OneBoneNormal = GenericDeformer<1, 1, 28, 24>;
using FourBonesNormal = GenericDeformer<4, 1, 32, 24>;

// The order must follow GenericDeformerRow, whose values index this array. It also decides which
// row wins a lookup when several fit.
constexpr gr2_deformer_entry Rows[GenericDeformerRowCount] = {
    Row<OneBoneNormal>(DeformPositionNormal, layouts::P_I1_N, layouts::P_N),
    Row<GenericDeformer<1, 2, 40, 36>>(DeformPositionNormalTangent, layouts::P_I1_N_Tg, layouts::P_N_Tg),
    Row<GenericDeformer<1, 3, 52, 48>>(DeformPositionNormalTangentBinormal, layouts::P_I1_N_Tg_Bn, layouts::P_N_Tg_Bn),
    Row<GenericDeformer<2, 1, 28, 24>>(DeformPositionNormal, layouts::P_W2_I2_N, layouts::P_N),
    Row<GenericDeformer<2, 2, 40, 36>>(DeformPositionNormalTangent, layouts::P_W2_I2_N_Tg, layouts::P_N_Tg),
    Row<GenericDeformer<2, 3, 52, 48>>(DeformPositionNormalTangentBinormal, layouts::P_W2_I2_N_Tg_Bn,
                                       layouts::P_N_Tg_Bn),
    Row<FourBonesNormal>(DeformPositionNormal, layouts::P_W4_I4_N, layouts::P_N),
    Row<GenericDeformer<4, 2, 44, 36>>(DeformPositionNormalTangent, layouts::P_W4_I4_N_Tg, layouts::P_N_Tg),
    Row<GenericDeformer<4, 0, 20, 12>>(DeformPosition, layouts::P_W4_I4, layouts::P),
    // The four-bone normal routine; the texture coordinates are not read.
    Row<FourBonesNormal>(DeformPositionNormal, layouts::P_W4_I4_N_UV, layouts::P_N),
    Row<GenericDeformer<4, 3, 56, 48>>(DeformPositionNormalTangentBinormal, layouts::P_W4_I4_N_Tg_Bn,
                                       layouts::P_N_Tg_Bn),
    Row<GenericDeformer<0, 1, 24, 24>>(DeformPositionNormal, layouts::P_N, layouts::P_N),
    Row<GenericDeformer<0, 2, 36, 36>>(DeformPositionNormalTangent, layouts::P_N_Tg, layouts::P_N_Tg),
    Row<GenericDeformer<0, 3, 48, 48>>(DeformPositionNormalTangentBinormal, layouts::P_N_Tg_Bn, layouts::P_N_Tg_Bn),
    // Only the position is written; the destination's texture coordinates stay as they are.
    Row<GenericDeformer<2, 0, 24, 20>>(DeformPosition, layouts::P_W2_I2_UV, layouts::P_UV),
};

// Floats of a P N Tg UV vertex: the tangent starts at float 6, the texture coordinates at float 9.
constexpr std::int32_t TangentFloat = 6;
constexpr std::int32_t TangentFloats = 3;
constexpr std::int32_t TexCoordFloats = 2;

// Source layouts whose exact row to P N Tg UV also serves P N UV Tg, followed by the rearrangement.
const DataTypeMember* const TexCoordsFirstSources[] = {layouts::P_I1_N_Tg_UV, layouts::P_W2_I2_N_Tg_UV,
                                                      layouts::P_W4_I4_N_Tg_UV};

// Uses FindRegisteredDeformer because it runs inside the table's fill; LookUpDeformer would enter
// the same call_once again and deadlock.
void RegisterTexCoordsFirstRows()
{
    for (const DataTypeMember* source : TexCoordsFirstSources)
    {
        gr2_deformer_entry row{};
        DeformerTailInfo tail;
        // Without SSE rows this can find the generic P N Tg row, which takes the texture
        // coordinates as a 2-word tail; the comparison below then rejects it.
        if (!FindRegisteredDeformer(source, layouts::P_N_Tg_UV, DeformPositionNormalTangent, false, row, tail))
            continue;
        // Only a row written for exactly these layouts (an SSE row) keeps the tangent where the move expects it.
        if (!DataTypesAreEqualIgnoringNames(row.SourceLayout, source) ||
            !DataTypesAreEqualIgnoringNames(row.DestLayout, layouts::P_N_Tg_UV))
            continue;
        // The row is a copy, so the table's own entry keeps its layout. The routine still writes P
        // N Tg UV, which makes the post pass mandatory for this row.
        row.DestLayout = layouts::P_N_UV_Tg;
        row.PostPass = &MoveTexCoordsBeforeTangent;
        // Makes the lookup demand both layouts exactly, with a tail of 0 words.
        row.CopiesTail = false;
        row.TailMayDiffer = false;
        RegisterDeformer(row);
    }
}
} // namespace

// The array is constant and lives as long as the process; callers don't free it. The derived rows
// are not in it.
const gr2_deformer_entry* GenericDeformerRows()
{
    return Rows;
}

// Turns floats 6 to 10 from tx ty tz u v into u v tx ty tz. It must run once per skinning pass,
// since a second run would take u v tx for the tangent and scramble the vertex.
void MoveTexCoordsBeforeTangent(std::int32_t count, void* destVertices, std::int32_t destStride)
{
    if (destVertices == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::Deformer, GenericDeformersSourceFile, __LINE__);
        return;
    }
    auto* vertex = static_cast<unsigned char*>(destVertices) + TangentFloat * FloatBytes;
    for (std::int32_t i = 0; i < count; ++i)
    {
        // The tangent is saved first because the texture coordinates land on its first two floats.
        // Its new place, floats 8 to 10, covers their old one, so they have to move before it is
        // written back.
        float tangent[TangentFloats];
        std::memcpy(tangent, vertex, sizeof(tangent));
        std::memmove(vertex, vertex + sizeof(tangent), TexCoordFloats * FloatBytes);
        std::memcpy(vertex + TexCoordFloats * FloatBytes, tangent, sizeof(tangent));
        vertex += destStride;
    }
}

void RegisterGenericDeformers()
{
    // Appends without looking for duplicates, so a second call would repeat the rows.
    RegisterDeformers(GenericDeformerRowCount, Rows);
    RegisterTexCoordsFirstRows();
}
} // namespace anim
