/*
 * Skins vertices four floats at a time for twelve fixed pairs of vertex layouts that end in
 * texture coordinates. A table row leads to Variants, which hands one Body::Run the matrix lookup
 * (index array or bone number) and a fallback call. StreamingBody serves the P N UV destinations,
 * PerVertexBody those with tangents; both fetch or blend the bone matrices, transform position and
 * directions and copy the texture coordinates. Misaligned calls, and the odd vertex left by
 * two-vertex steps, go to the generic routine. The once-only report flags are the mutable state
 * that calls share.
 */
#include "animation/skinning/SseDeformers.h"

#include "animation/skinning/DeformerTable.h"
#include "animation/skinning/SkinningVertexMembers.h"
#include "animation/skinning/VertexLayouts.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "platform/cpu/ProcessorFeatures.h"

#if defined(__SSE2__)

#include <emmintrin.h>

#include <atomic>
#include <bit>
#include <cstdint>

namespace anim
{
namespace
{
constexpr const char* SseDeformersSourceFile = "x86_gr2_accelerated_deformers";
// A weight byte times this is its weight (1/255 as a 32-bit float).
constexpr float WeightScale = std::bit_cast<float>(0x3B808081u);
// _mm_load_ps and _mm_stream_ps fault on addresses that are not a multiple of this, so both bodies
// test their pointers before using them.
constexpr std::uintptr_t SseAlignment = 16;
constexpr std::int32_t SseDeformersPositionBytes = SkinPositionBytes;
constexpr std::int32_t SseDeformersDirectionBytes = SkinDirectionBytes;
constexpr std::int32_t TexCoordBytes = 8;
// The generic routine's tail that carries the texture coordinates.
constexpr std::int32_t TexCoordTailWords = 2;
// A P N UV vertex is two 16-byte blocks.
constexpr std::int32_t StreamVertexBytes = 32;
constexpr int BlockFloats = 4;

bool Aligned(const void* pointer)
{
    return reinterpret_cast<std::uintptr_t>(pointer) % SseAlignment == 0;
}

// The four rows of a row-major matrix, with the translation in r[3]. Vectors multiply from the
// left (v * M), so a product is a sum of rows scaled by the vector's coordinates and needs no
// transpose.
struct Matrix
{
    __m128 r[4];
};

// Needs a 16-byte aligned address. Checking the start of the matrix buffer is enough, because
// matrices follow one another at 64 bytes, a multiple of 16.
Matrix LoadMatrix(const float* m)
{
    return {{_mm_load_ps(m), _mm_load_ps(m + 4), _mm_load_ps(m + 8), _mm_load_ps(m + 12)}};
}

// The lane is a template parameter because the shuffle instruction takes its selector as a
// compile-time constant.
template <int Lane>
__m128 Splat(__m128 v)
{
    return _mm_shuffle_ps(v, v, _MM_SHUFFLE(Lane, Lane, Lane, Lane));
}

// A vector's three coordinates, each in all four lanes.
struct Splatted
{
    __m128 x, y, z;
};

Splatted SplatXyz(__m128 v)
{
    return {Splat<0>(v), Splat<1>(v), Splat<2>(v)};
}

// Leaves out the translation row, as a direction has no place. The vector (1, 2, 3) gives r[0] + 2
// * r[1] + 3 * r[2]. Lane 3 holds whatever the matrix's last column yields, so callers must
// overwrite or drop it. The length is not restored: a scaling matrix scales the normal too.
__m128 DirectionTimes(const Matrix& m, const Splatted& v)
{
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(v.x, m.r[0]), _mm_mul_ps(v.y, m.r[1])), _mm_mul_ps(v.z, m.r[2]));
}

// Treats the point as having a fourth coordinate of 1, which adds the translation row once.
__m128 PointTimes(const Matrix& m, const Splatted& p)
{
    return _mm_add_ps(DirectionTimes(m, p), m.r[3]);
}

// Three floats (and whatever follows them inside the vertex) from any address.
__m128 LoadVector(const unsigned char* at)
{
    return _mm_loadu_ps(reinterpret_cast<const float*>(at));
}

// Reads exactly 8 bytes and zeroes lanes 2 and 3. The coordinates end the vertex, so a 16-byte
// load here would run past the last vertex of the buffer.
__m128 LoadTexCoords(const unsigned char* at)
{
    return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)));
}

// Writes exactly 8 bytes, so the last vertex does not spill past the end of the destination.
void StoreTexCoords(unsigned char* at, __m128 uv)
{
    _mm_storel_epi64(reinterpret_cast<__m128i*>(at), _mm_castps_si128(uv));
}

// The weights of 2 or 4 bytes, each byte * (1/255), in lanes 0 to 3.
template <int Slots>
__m128 LoadWeights(const unsigned char* at)
{
    // Starts at zero so that with two slots the upper two bytes, and with them lanes 2 and 3, are
    // zero.
    std::uint32_t bytes = 0;
    __builtin_memcpy(&bytes, at, Slots);
    const __m128i zero = _mm_setzero_si128();
    // Interleaving with zeros widens the bytes to 16 and then 32 bits without sign extension, so
    // 255 stays 255. Bytes 204 and 51 become the weights 0.8 and 0.2. The sum is not normalised:
    // bytes that do not add up to 255 scale the result.
    const __m128i words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(bytes)), zero);
    const __m128 values = _mm_cvtepi32_ps(_mm_unpacklo_epi16(words, zero));
    return _mm_mul_ps(values, _mm_set1_ps(WeightScale));
}

// Copied bytewise, as the vertex may start at any address. The index is used unchecked, so it must
// name an entry of the index array or, in a direct call, a matrix of the buffer.
std::uint32_t OneBoneIndex(const unsigned char* vertex)
{
    std::uint32_t index = 0;
    __builtin_memcpy(&index, vertex + SourceMembers<1>::Indices, sizeof(index));
    return index;
}

// A vertex's weights, each in all four lanes.
template <int Slots>
struct SlotWeights
{
    __m128 w[4];

    // With two slots w[2] and w[3] are zero, and the blending loops stop before them.
    explicit SlotWeights(const unsigned char* vertex)
    {
        const __m128 weights = LoadWeights<Slots>(vertex + SourceMembers<Slots>::Weights);
        w[0] = Splat<0>(weights);
        w[1] = Splat<1>(weights);
        w[2] = Splat<2>(weights);
        w[3] = Splat<3>(weights);
    }
};

// The blended matrix of a vertex: sum of w_k * M_k in slot order (one bone: its matrix, unweighted).
// Inlined into every routine: a call would return the matrix through memory.
template <int Slots, typename MatrixOf>
[[gnu::always_inline]] inline Matrix BlendedMatrix(const unsigned char* vertex, const MatrixOf& matrixOf)
{
    // A single bone has no weight bytes in the vertex, so its matrix is returned as loaded.
    if constexpr (Slots == 1)
    {
        return LoadMatrix(matrixOf(OneBoneIndex(vertex)));
    }
    else
    {
        // Bone indices are single bytes here, so a vertex can reach mesh bones 0 to 255.
        const unsigned char* indices = vertex + SourceMembers<Slots>::Indices;
        const SlotWeights<Slots> weights(vertex);
        // Slot 0 starts the sum and the loop adds the others. Weight bytes 204 and 51 on bones 3
        // and 7 give 0.8 * M3 + 0.2 * M7.
        Matrix b = LoadMatrix(matrixOf(indices[0]));
        for (__m128& row : b.r)
            row = _mm_mul_ps(weights.w[0], row);
        // A slot of weight 0 still has its matrix loaded, so unused slots need a valid bone index
        // too.
        for (int k = 1; k < Slots; ++k)
        {
            const Matrix m = LoadMatrix(matrixOf(indices[k]));
            for (int r = 0; r < 4; ++r)
                b.r[r] = _mm_add_ps(b.r[r], _mm_mul_ps(weights.w[k], m.r[r]));
        }
        return b;
    }
}

// Hands a call to the generic routine of the layout without the texture coordinates.
template <GenericDeformerRow Fallback>
struct GenericFallback
{
    static void Indexed(std::int32_t count, const void* source, void* destination, const std::int32_t* matrixIndices,
                        const float* matrixBuffer, std::int32_t sourceStride, std::int32_t destStride)
    {
        // The generic row's layouts stop before the texture coordinates, so their 8 bytes travel
        // as two 32-bit tail words. The caller's strides are passed on because the generic routine
        // does not know these layouts' full sizes.
        GenericDeformerRows()[Fallback].DeformIndexed(count, source, destination, matrixIndices, matrixBuffer,
                                                      TexCoordTailWords, sourceStride, destStride);
    }
    static void Direct(std::int32_t count, const void* source, void* destination, const float* matrixBuffer,
                       std::int32_t sourceStride, std::int32_t destStride)
    {
        GenericDeformerRows()[Fallback].DeformDirect(count, source, destination, matrixBuffer, TexCoordTailWords,
                                                     sourceStride, destStride);
    }
};

// Indexed and direct entry points over one routine body that takes the matrix lookup and, for calls it
// cannot take, the generic routine of the same variant.
template <typename Body>
struct Variants
{
    // The unnamed parameter is the caller's tail word count: the bodies have the texture
    // coordinates built into their layouts. The strides are used by the fallback alone.
    static void Indexed(std::int32_t count, const void* source, void* destination, const std::int32_t* matrixIndices,
                        const float* matrixBuffer, std::int32_t, std::int32_t sourceStride, std::int32_t destStride)
    {
        // Captures by reference, so the fallback may be called only while Run is on the stack. It
        // takes count and pointers anew because StreamingBody also uses it for a single leftover
        // vertex.
        const auto fallback = [&](std::int32_t n, const void* s, void* d) {
            GenericFallback<Body::Fallback>::Indexed(n, s, d, matrixIndices, matrixBuffer, sourceStride, destStride);
        };
        Body::Run(count, source, destination, matrixBuffer, ThroughIndexArray{matrixIndices, matrixBuffer}, fallback,
                  Body::IndexedReport);
    }
    static void Direct(std::int32_t count, const void* source, void* destination, const float* matrixBuffer,
                       std::int32_t, std::int32_t sourceStride, std::int32_t destStride)
    {
        const auto fallback = [&](std::int32_t n, const void* s, void* d) {
            GenericFallback<Body::Fallback>::Direct(n, s, d, matrixBuffer, sourceStride, destStride);
        };
        Body::Run(count, source, destination, matrixBuffer, ByBoneNumber{matrixBuffer}, fallback, Body::DirectReport);
    }
};

// A per-vertex routine: blended matrix, then position and directions through it; ordinary stores.
template <int Slots, int Directions, GenericDeformerRow FallbackRow>
struct PerVertexBody
{
    static constexpr GenericDeformerRow Fallback = FallbackRow;
    // The per-vertex routines bypass silently.
    static constexpr int IndexedReport = -1;
    // Directions, the template parameter, counts the vectors after the position (2 with a tangent,
    // 3 with a binormal too), whereas SourceMembers<Slots>::Directions is the byte offset of the
    // first of them.
    static constexpr int DirectReport = -1;
    // Four bones and three directions give 12 + 8 + 36 + 8 = 64 source bytes. The destination
    // drops weights and indices: 12 + 36 + 8 = 56. These sizes are also the steps through the
    // buffers, so they must match the layouts named in the row.
    static constexpr int SourceSize = SourceMembers<Slots>::Directions + Directions * SseDeformersDirectionBytes + TexCoordBytes;
    static constexpr int DestSize = SseDeformersPositionBytes + Directions * SseDeformersDirectionBytes + TexCoordBytes;

    template <typename MatrixOf, typename FallbackCall>
    static void Run(std::int32_t count, const void* sourceVertices, void* destVertices, const float* matrixBuffer,
                    const MatrixOf& matrixOf, const FallbackCall& fallback, int)
    {
        // Vertices are loaded and stored unaligned, so the matrix buffer is the one pointer that
        // matters here. The test comes before the first write, and the generic routine does the
        // whole call.
        if (!Aligned(matrixBuffer))
        {
            fallback(count, sourceVertices, destVertices);
            return;
        }
        const auto* source = static_cast<const unsigned char*>(sourceVertices);
        auto* destination = static_cast<unsigned char*>(destVertices);
        Matrix b{};
        // Rigid vertices carry no bone index: they all follow mesh bone 0, whose matrix is loaded
        // once for the call.
        if constexpr (Slots == 0)
            b = LoadMatrix(matrixOf(0));
        for (std::int32_t i = 0; i < count; ++i)
        {
            if constexpr (Slots != 0)
                b = BlendedMatrix<Slots>(source, matrixOf);
            // Each 16-byte store's fourth float lands on the next member, which is written after it.
            _mm_storeu_ps(reinterpret_cast<float*>(destination), PointTimes(b, SplatXyz(LoadVector(source))));
            // Ascending order matters: a 16-byte store covers 12 bytes of its own and 4 of the
            // next member. Source and destination must not overlap, since the position store would
            // overwrite the start of a normal not yet read.
            for (int d = 0; d < Directions; ++d)
                _mm_storeu_ps(reinterpret_cast<float*>(destination + SseDeformersPositionBytes + d * SseDeformersDirectionBytes),
                              DirectionTimes(b, SplatXyz(LoadVector(source + SourceMembers<Slots>::Directions + d * SseDeformersDirectionBytes))));
            // Comes last, because the final direction's store has just overwritten the first
            // texture coordinate.
            StoreTexCoords(destination + DestSize - TexCoordBytes, LoadTexCoords(source + SourceSize - TexCoordBytes));
            source += SourceSize;
            destination += DestSize;
        }
    }
};

// Once-only reports of the streaming routines: the indexed and direct routine of each of the four.
constexpr int StreamingReports = 8;
// Indexed by a body's report number: the bases 0, 2, 4 and 6 in the row table, plus 1 for the
// direct routine. Another streaming body needs its own pair and a larger StreamingReports.
std::atomic<bool> g_reportArmed[StreamingReports] = {true, true, true, true, true, true, true, true};

void ReportBypass(int report, bool matrixMisaligned, bool sourceMisaligned, bool destMisaligned)
{
    // The exchange lets a single thread see true, however many arrive together. Relaxed order is
    // enough, as the flag guards no other data.
    if (!g_reportArmed[report].exchange(false, std::memory_order_relaxed))
        return;
    Log(RuntimeLogType::Error, LogOrigin::Deformer, SseDeformersSourceFile, __LINE__,
        "SSE routine bypassed because the following pointers were not aligned: %s%s%s  (this message will only "
        "appear once)",
        matrixMisaligned ? "MatrixBuffer4x4 " : "", sourceMisaligned ? "SourceVertices " : "",
        destMisaligned ? "DestVertices " : "");
}

// A P N UV vertex into its two aligned 16-byte blocks (px py pz nx | ny nz u v), written past the caches.
void StreamPositionNormalTexCoords(float* destination, __m128 position, __m128 normal, __m128 texCoords)
{
    // Gathers pz pz nx nx, since one shuffle can take just two lanes from each operand. The next
    // one picks px py from the position and pz nx from here; the last joins ny nz with u v. Lane 3
    // of position and normal is dropped.
    const __m128 zNx = _mm_shuffle_ps(position, normal, _MM_SHUFFLE(0, 0, 2, 2));
    _mm_stream_ps(destination, _mm_shuffle_ps(position, zNx, _MM_SHUFFLE(2, 0, 1, 0)));
    _mm_stream_ps(destination + BlockFloats, _mm_shuffle_ps(normal, texCoords, _MM_SHUFFLE(1, 0, 2, 1)));
}

// Prefetch distances past a step's source, in bytes (0: none).
struct Prefetch
{
    int first;
    int second;
};

// A streaming routine to P N UV: position and normal through the vertex's bone matrix (or through each
// slot's matrix, weighted and summed), one or two vertices per step, written past the caches.
template <int Slots, int Steps, GenericDeformerRow FallbackRow, int ReportBase, bool SourceMustAlign,
          Prefetch Ahead, bool AheadOfNextStep>
struct StreamingBody
{
    static constexpr GenericDeformerRow Fallback = FallbackRow;
    // The two-bone body has base 2, so its indexed routine reports under flag 2 and its direct one
    // under flag 3.
    static constexpr int IndexedReport = ReportBase;
    static constexpr int DirectReport = ReportBase + 1;
    static constexpr int SourceSize = SourceMembers<Slots>::Directions + SseDeformersDirectionBytes + TexCoordBytes;

    // Transforms one vertex and streams its 32 bytes. The rigid matrix is read with no slots only;
    // the other variants look up their matrices per vertex.
    template <typename MatrixOf>
    [[gnu::always_inline]] static void Vertex(const unsigned char* source, float* destination, const MatrixOf& matrixOf, const Matrix& rigid)
    {
        const Splatted position = SplatXyz(LoadVector(source));
        const Splatted normal = SplatXyz(LoadVector(source + SourceMembers<Slots>::Directions));
        const __m128 texCoords = LoadTexCoords(source + SourceSize - TexCoordBytes);
        if constexpr (Slots == 0)
        {
            StreamPositionNormalTexCoords(destination, PointTimes(rigid, position), DirectionTimes(rigid, normal), texCoords);
        }
        else if constexpr (Slots == 1)
        {
            const Matrix m = BlendedMatrix<Slots>(source, matrixOf);
            StreamPositionNormalTexCoords(destination, PointTimes(m, position), DirectionTimes(m, normal), texCoords);
        }
        else
        {
            // Every slot's matrix transforms the vertex, and the weighted results are summed in slot order.
            const unsigned char* indices = source + SourceMembers<Slots>::Indices;
            const SlotWeights<Slots> weights(source);
            // The transform is linear, so summing weighted results equals transforming by the
            // blended matrix up to rounding. The position's weighted sum includes each matrix's
            // translation.
            Matrix m = LoadMatrix(matrixOf(indices[0]));
            __m128 placed = _mm_mul_ps(weights.w[0], PointTimes(m, position));
            __m128 turned = _mm_mul_ps(weights.w[0], DirectionTimes(m, normal));
            for (int k = 1; k < Slots; ++k)
            {
                m = LoadMatrix(matrixOf(indices[k]));
                placed = _mm_add_ps(placed, _mm_mul_ps(weights.w[k], PointTimes(m, position)));
                turned = _mm_add_ps(turned, _mm_mul_ps(weights.w[k], DirectionTimes(m, normal)));
            }
            StreamPositionNormalTexCoords(destination, placed, turned, texCoords);
        }
    }

    static void PrefetchAhead(const unsigned char* stepSource)
    {
        // With one bone a vertex has 36 bytes and a step two vertices, so the base is 72 bytes on
        // and the distances 108 and 144 reach bytes 180 and 216, the starts of vertices 5 and 6
        // counted from the step's first. Near the end these addresses lie past the buffer, which a
        // prefetch tolerates without faulting.
        const unsigned char* base = AheadOfNextStep ? stepSource + Steps * SourceSize : stepSource;
        if constexpr (Ahead.first != 0)
            _mm_prefetch(reinterpret_cast<const char*>(base + Ahead.first), _MM_HINT_NTA);
        if constexpr (Ahead.second != 0)
            _mm_prefetch(reinterpret_cast<const char*>(base + Ahead.second), _MM_HINT_NTA);
    }

    template <typename MatrixOf, typename FallbackCall>
    static void Run(std::int32_t count, const void* sourceVertices, void* destVertices, const float* matrixBuffer,
                    const MatrixOf& matrixOf, const FallbackCall& fallback, int report)
    {
        const bool matrixMisaligned = !Aligned(matrixBuffer);
        // Skinned source vertices have 36 or 40 bytes, so an aligned first vertex says nothing
        // about the next. Rigid ones have 32 and keep the alignment of the first.
        const bool sourceMisaligned = SourceMustAlign && !Aligned(sourceVertices);
        // Streaming stores need this for every vertex; the 32-byte destination step preserves it
        // from the first one on.
        const bool destMisaligned = !Aligned(destVertices);
        if (matrixMisaligned || sourceMisaligned || destMisaligned)
        {
            ReportBypass(report, matrixMisaligned, sourceMisaligned, destMisaligned);
            fallback(count, sourceVertices, destVertices);
            return;
        }
        const auto* source = static_cast<const unsigned char*>(sourceVertices);
        auto* destination = static_cast<float*>(destVertices);
        Matrix rigid{};
        if constexpr (Slots == 0)
            rigid = LoadMatrix(matrixOf(0));
        // Rounds down: 7 vertices in steps of two make 3 steps and leave one over.
        const std::int32_t steps = count / Steps;
        for (std::int32_t step = 0; step < steps; ++step)
        {
            PrefetchAhead(source);
            for (int v = 0; v < Steps; ++v)
            {
                Vertex(source, destination, matrixOf, rigid);
                source += SourceSize;
                destination += StreamVertexBytes / sizeof(float);
            }
        }
        // Streaming stores are weakly ordered: they may become visible after a later ordinary store, such as
        // the release that tells the drawing thread this deformation task is done. The fence orders them first.
        _mm_sfence();
        // At most one vertex is left, as a step has one or two. Both pointers have advanced to it,
        // and the generic routine writes it from there.
        if (steps * Steps < count)
            fallback(1, source, destination);
    }
};

namespace layouts = vertex_layouts;

// Takes both entry points from the same body, so a row's direct and indexed routines agree on
// layout sizes and fallback.
template <typename Body>
constexpr gr2_deformer_entry SseDeformersRow(std::int32_t kind, const DataTypeMember* source, const DataTypeMember* destination)
{
    return {kind, &Variants<Body>::Direct, &Variants<Body>::Indexed, nullptr, source, destination, false, false, true};
}

// Ordered as the SseDeformerRow enumerators, which serve as indices. The slot and direction counts
// given to a body must describe the layouts beside it, because the body steps by its own sizes:
// StreamingBody<4, ...> reads 40 bytes per vertex, the size of P W4 I4 N UV.
constexpr gr2_deformer_entry SseDeformersRows[SseDeformerRowCount] = {
    SseDeformersRow<StreamingBody<1, 2, GenericRowOneBoneNormal, 0, false, Prefetch{108, 144}, true>>(
        DeformPositionNormal, layouts::P_I1_N_UV, layouts::P_N_UV),
    SseDeformersRow<PerVertexBody<1, 2, GenericRowOneBoneNormalTangent>>(DeformPositionNormalTangent, layouts::P_I1_N_Tg_UV,
                                                            layouts::P_N_Tg_UV),
    SseDeformersRow<PerVertexBody<1, 3, GenericRowOneBoneNormalTangentBinormal>>(DeformPositionNormalTangentBinormal,
                                                                    layouts::P_I1_N_Tg_Bn_UV, layouts::P_N_Tg_Bn_UV),
    SseDeformersRow<StreamingBody<2, 1, GenericRowTwoBonesNormal, 2, false, Prefetch{108, 0}, true>>(
        DeformPositionNormal, layouts::P_W2_I2_N_UV, layouts::P_N_UV),
    SseDeformersRow<PerVertexBody<2, 2, GenericRowTwoBonesNormalTangent>>(DeformPositionNormalTangent, layouts::P_W2_I2_N_Tg_UV,
                                                             layouts::P_N_Tg_UV),
    SseDeformersRow<PerVertexBody<2, 3, GenericRowTwoBonesNormalTangentBinormal>>(DeformPositionNormalTangentBinormal,
                                                                     layouts::P_W2_I2_N_Tg_Bn_UV, layouts::P_N_Tg_Bn_UV),
    SseDeformersRow<StreamingBody<4, 1, GenericRowFourBonesNormal, 4, false, Prefetch{120, 0}, true>>(
        DeformPositionNormal, layouts::P_W4_I4_N_UV, layouts::P_N_UV),
    SseDeformersRow<PerVertexBody<4, 2, GenericRowFourBonesNormalTangent>>(DeformPositionNormalTangent, layouts::P_W4_I4_N_Tg_UV,
                                                              layouts::P_N_Tg_UV),
    SseDeformersRow<PerVertexBody<4, 3, GenericRowFourBonesNormalTangentBinormal>>(DeformPositionNormalTangentBinormal,
                                                                      layouts::P_W4_I4_N_Tg_Bn_UV, layouts::P_N_Tg_Bn_UV),
    SseDeformersRow<StreamingBody<0, 2, GenericRowRigidNormal, 6, true, Prefetch{96, 128}, false>>(
        DeformPositionNormal, layouts::P_N_UV, layouts::P_N_UV),
    SseDeformersRow<PerVertexBody<0, 2, GenericRowRigidNormalTangent>>(DeformPositionNormalTangent, layouts::P_N_Tg_UV,
                                                          layouts::P_N_Tg_UV),
    SseDeformersRow<PerVertexBody<0, 3, GenericRowRigidNormalTangentBinormal>>(DeformPositionNormalTangentBinormal,
                                                                  layouts::P_N_Tg_Bn_UV, layouts::P_N_Tg_Bn_UV),
};

// Same order again. It repeats the fallback each body above carries as a template argument, so a
// change to one must be made in both.
constexpr GenericDeformerRow FallbackRows[SseDeformerRowCount] = {
    GenericRowOneBoneNormal,   GenericRowOneBoneNormalTangent,   GenericRowOneBoneNormalTangentBinormal,
    GenericRowTwoBonesNormal,  GenericRowTwoBonesNormalTangent,  GenericRowTwoBonesNormalTangentBinormal,
    GenericRowFourBonesNormal, GenericRowFourBonesNormalTangent, GenericRowFourBonesNormalTangentBinormal,
    GenericRowRigidNormal,     GenericRowRigidNormalTangent,     GenericRowRigidNormalTangentBinormal,
};
} // namespace

const gr2_deformer_entry* SseDeformerRows()
{
    return SseDeformersRows;
}

// Indexes without a range check, so the row must be one of the enumerators.
GenericDeformerRow SseDeformerFallbackRow(SseDeformerRow row)
{
    return FallbackRows[row];
}

// The table is handed over as a pointer to constant data with static lifetime, so there is nothing
// to release afterwards.
void RegisterSSEDeformers()
{
    if (ProcessorHasSse())
        RegisterDeformers(SseDeformerRowCount, SseDeformersRows);
}

#else

// Null in builds without __SSE2__, so callers must test the result before indexing it.
const gr2_deformer_entry* SseDeformerRows()
{
    return nullptr;
}

// The row is ignored: this build has no SSE rows, and the value merely satisfies the signature.
GenericDeformerRow SseDeformerFallbackRow(SseDeformerRow)
{
    return GenericRowOneBoneNormal;
}

// Adds nothing, which leaves lookups to the rows registered elsewhere.
void RegisterSSEDeformers() {}

#endif
} // namespace anim
