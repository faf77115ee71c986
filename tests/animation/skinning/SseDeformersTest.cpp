/*
 * Runs the SSE skinning routines and their generic counterparts over the same seeded random
 * vertices and matrices and compares the results. RowRun holds the two table rows and all buffers:
 * a test constructs it, calls Indexed or Direct, then compares the two outputs. The misalignments
 * given at construction decide whether an SSE routine does its own work or hands over to the
 * generic one. Since a bypass is reported once per routine and process, the test of those reports
 * runs in a child process. The last tests work out expected values without the generic routines.
 */
#include "animation/skinning/SseDeformers.h"

#include "animation/skinning/GenericDeformers.h"
#include "modelfile/types/MemberSizes.h"
#include "tests/animation/skinning/SkinningFixtures.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace anim;
using namespace modelfile;

using namespace skinning_fixtures;

namespace
{
// The number of matrices, the bound for random bone numbers and the length of the bone maps; the
// three must agree or a lookup leaves its array.
constexpr std::int32_t Bones = 6;
// The SSE weights (byte * (1/255)) and sums may differ from the generic ones by rounding.
// Sums of terms up to about 50 in size: a few units in the last place of those.
constexpr float SseTolerance = 1e-4f;
// Off the 16-byte boundary but still a multiple of 4, so float access stays aligned.
constexpr std::size_t Misaligned = 8;

// The bypass report naming the misaligned pointers.
std::string Bypass(const char* pointers)
{
    // Each pointer name brings its own trailing space, so three spaces stand before the bracket.
    std::string text = "SSE routine bypassed because the following pointers were not aligned: ";
    text += pointers;
    text += "  (this message will only appear once)";
    return text;
}

// One SSE row run both ways over the same data: by the SSE routine and by the generic routine of the
// layout without the texture coordinates, which copies them as a 2-word tail.
class RowRun
{
public:
    RowRun(SseDeformerRow row, std::int32_t count, std::size_t sourceMisalignment = 0, std::size_t destMisalignment = 0,
           std::size_t matrixMisalignment = 0)
        : m_row(SseDeformerRows()[row]), m_fallback(GenericDeformerRows()[SseDeformerFallbackRow(row)]), m_count(count),
          m_sourceSize(GetTotalObjectSize(m_row.SourceLayout)), m_destSize(GetTotalObjectSize(m_row.DestLayout)),
          m_source(count * m_sourceSize, sourceMisalignment), m_sse(count * m_destSize, destMisalignment),
          m_generic(count * m_destSize), m_matrices(Bones * DeformMatrixBytes, matrixMisalignment)
    {
        // The row number enters both seeds: rows get different data, and two runs of one row get
        // the same.
        FillRandomVertices(m_source.data(), m_row.SourceLayout, count, Bones, 11 + row);
        FillRandomMatrices(m_matrices.floats(), Bones, 23 + row);
    }

    // A vertex's bone number goes through BoneMap to reach its matrix. The SSE row takes a tail of
    // 0 words because its layout already includes the texture coordinates.
    void Indexed()
    {
        m_row.DeformIndexed(m_count, m_source.data(), m_sse.data(), BoneMap, m_matrices.floats(), 0, m_sourceSize, m_destSize);
        m_fallback.DeformIndexed(m_count, m_source.data(), m_generic.data(), BoneMap, m_matrices.floats(), 2, m_sourceSize,
                                 m_destSize);
    }

    // The same comparison without a bone map: the bone numbers in the vertices select the matrices
    // themselves.
    void Direct()
    {
        m_row.DeformDirect(m_count, m_source.data(), m_sse.data(), m_matrices.floats(), 0, m_sourceSize, m_destSize);
        m_fallback.DeformDirect(m_count, m_source.data(), m_generic.data(), m_matrices.floats(), 2, m_sourceSize,
                                m_destSize);
    }

    // The allowance is absolute near zero and relative for large values: 0.0001 for a generic
    // result of 0, about 0.0051 for one of 50. A NaN fails too, since no comparison with it holds.
    void ExpectEqualWithin(float tolerance) const
    {
        for (std::size_t offset = 0; offset < m_sse.size(); offset += sizeof(float))
        {
            const float sse = FloatAt(m_sse.data(), offset);
            const float generic = FloatAt(m_generic.data(), offset);
            ASSERT_LE(std::fabs(sse - generic), tolerance * (1 + std::fabs(generic)))
                << "vertex " << offset / m_destSize << " float " << offset % m_destSize / sizeof(float);
        }
    }

    // Both outputs start filled with 0xCD, so a vertex that just one of the routines wrote shows
    // up as a difference.
    bool SameBytes() const { return std::memcmp(m_sse.data(), m_generic.data(), m_sse.size()) == 0; }
    unsigned char ByteAfterOutput() const { return m_sse.After(); }

private:
    // A permutation that leaves no index in place, so a routine that ignored the map would pick a
    // wrong matrix for every bone.
    static constexpr std::int32_t BoneMap[Bones] = {5, 3, 1, 0, 2, 4};

    // Members are initialised in the order declared here: the sizes read the layouts of m_row, and
    // the buffers need the sizes. Keep rows, count and sizes ahead of the buffers.
    const gr2_deformer_entry& m_row;
    const gr2_deformer_entry& m_fallback;
    std::int32_t m_count;
    std::int32_t m_sourceSize;
    std::int32_t m_destSize;
    SkinningBytes m_source;
    SkinningBytes m_sse;
    SkinningBytes m_generic;
    SkinningBytes m_matrices;
};

// Misaligned calls of three streaming routines, two of one routine; what differs from the expected reports
// and results, one line each.
std::string BypassFaults()
{
    // Faults are gathered as text instead of EXPECT failures because this runs in a child process,
    // which passes its result on by exit code and stderr.
    std::string faults;
    const auto expect = [&faults](bool holds, const std::string& fault) {
        if (!holds)
            faults += fault + "\n";
    };
    CapturedRuntimeLog log;
    RowRun first(SseRowOneBoneNormal, 4, 0, Misaligned);
    first.Indexed();
    expect(first.SameBytes(), "the generic routine did not deform every vertex");
    // A second bypass of the same routine, which must add no report.
    RowRun again(SseRowOneBoneNormal, 4, 0, Misaligned);
    again.Indexed();
    RowRun other(SseRowTwoBonesNormal, 4, 0, Misaligned);
    other.Indexed();
    // All pointers are misaligned at once, so the report has to name the three of them, matrices
    // first.
    RowRun rigid(SseRowRigidNormal, 3, Misaligned, Misaligned, Misaligned);
    rigid.Direct();
    expect(rigid.SameBytes(), "the generic routine did not deform every rigid vertex");
    // Four calls but three reports: the repeated one-bone call is silent.
    const std::vector<std::string> reports = {Bypass("DestVertices "), Bypass("DestVertices "),
                                              Bypass("MatrixBuffer4x4 SourceVertices DestVertices ")};
    if (log.Messages() != reports)
    {
        faults += "not one report per routine; reported:\n";
        for (const std::string& message : log.Messages())
            faults += message + "\n";
    }
    return faults;
}
} // namespace

TEST(SseDeformers, EveryRowMatchesItsGenericTwin)
{
    // 5 vertices: the pair routines also finish an odd vertex.
    for (int row = 0; row < SseDeformerRowCount; ++row)
    {
        SCOPED_TRACE(row);
        EXPECT_TRUE(SseDeformerRows()[row].Accelerated);
        // Each way gets its own RowRun, so the direct run can't pass on output left by the indexed
        // one.
        RowRun indexed(static_cast<SseDeformerRow>(row), 5);
        indexed.Indexed();
        indexed.ExpectEqualWithin(SseTolerance);
        RowRun direct(static_cast<SseDeformerRow>(row), 5);
        direct.Direct();
        direct.ExpectEqualWithin(SseTolerance);
    }
}

// These routines work on two vertices at a time. With one vertex, a store for a whole pair would
// overwrite the guard byte behind the output.
TEST(SseDeformers, PairRoutinesWriteNothingBehindASingleVertex)
{
    for (SseDeformerRow row : {SseRowOneBoneNormal, SseRowRigidNormal})
    {
        RowRun run(row, 1);
        run.Indexed();
        EXPECT_TRUE(run.SameBytes()) << row;
        EXPECT_EQ(run.ByteAfterOutput(), 0xCD) << row;
    }
}

// A routine reports only its first bypass in the process, so the reports are watched in a fresh one: the
// threadsafe style runs this test alone in a new run of the program.
TEST(SseDeformers, StreamingRoutinesReportTheirFirstBypassOnce)
{
    // The style is a process-wide flag, so it is saved here and put back at the end for later
    // tests.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string faults = BypassFaults();
            std::fputs(faults.c_str(), stderr);
            std::exit(faults.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

// Here the source and output are off by 4 bytes and the matrices by 8. Bytes equal to the generic
// result with an empty log show a fallback without a report.
TEST(SseDeformers, PerVertexRoutinesBypassSilently)
{
    CapturedRuntimeLog log;
    RowRun run(SseRowFourBonesNormalTangent, 4, 4, 4, Misaligned);
    run.Indexed();
    EXPECT_TRUE(run.SameBytes());
    EXPECT_TRUE(log.Entries().empty());
}

TEST(SseDeformers, OneFullWeightIsTheFirstBonesTransform)
{
    // The first matrix is a quarter turn about z followed by a move of (5, 6, 7); the second is
    // left all zeros.
    alignas(16) float matrices[2 * DeformMatrixFloats] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    // The three bones of zero weight lead to the zero matrix, so they can't add to the result.
    const std::int32_t boneMap[] = {0, 1, 1, 1};
    const VertexWriter vertex =
        VertexWriter().Floats({1, 2, 3}).Bytes({255, 0, 0, 0, 0, 1, 2, 3}).Floats({1, 0, 0, 0.5f, 0.25f});
    alignas(16) float out[8] = {};
    // A source vertex is 12 + 4 + 4 + 12 + 8 = 40 bytes; without weights and indices 32 remain.
    SseDeformerRows()[SseRowFourBonesNormal].DeformIndexed(1, vertex.Data().data(), out, boneMap, matrices, 0, 40, 32);
    // The turn takes (1, 2, 3) to (-2, 1, 3) and the move to (3, 7, 10). The normal (1, 0, 0)
    // turns to (0, 1, 0) without the move, and the texture coordinates are copied.
    const float expected[8] = {3, 7, 10, 0, 1, 0, 0.5f, 0.25f};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
}

// The streaming blends transform the vertex by every slot's matrix and sum the weighted results, slot by
// slot: bit for bit the sum below, not the transform by a blended matrix.
TEST(SseDeformers, StreamingBlendsSumEachSlotsTransform)
{
    constexpr std::int32_t Count = 8;
    const std::int32_t boneMap[Bones] = {5, 3, 1, 0, 2, 4};
    // 1/255 as a float, given by its bits because the comparison below is exact.
    const float weightScale = std::bit_cast<float>(0x3B808081u);
    for (const auto& [row, slots] : {std::pair{SseRowTwoBonesNormal, 2}, std::pair{SseRowFourBonesNormal, 4}})
    {
        const gr2_deformer_entry& entry = SseDeformerRows()[row];
        const std::int32_t sourceSize = GetTotalObjectSize(entry.SourceLayout);
        SkinningBytes source(Count * sourceSize);
        SkinningBytes out(Count * 32);
        SkinningBytes matrices(Bones * DeformMatrixBytes);
        FillRandomVertices(source.data(), entry.SourceLayout, Count, Bones, 41 + row);
        FillRandomMatrices(matrices.floats(), Bones, 43 + row);
        entry.DeformIndexed(Count, source.data(), out.data(), boneMap, matrices.floats(), 0, sourceSize, 32);
        for (std::int32_t v = 0; v < Count; ++v)
        {
            const unsigned char* vertex = source.data() + v * sourceSize;
            // The normal follows 12 bytes of position, one weight byte and one index byte per
            // slot: offset 16 for two slots, 20 for four.
            const std::int32_t normalAt = 12 + 2 * slots;
            float position[3] = {}, normal[3] = {};
            for (int k = 0; k < slots; ++k)
            {
                const float weight = static_cast<float>(vertex[12 + k]) * weightScale;
                const float* m = matrices.floats() + DeformMatrixFloats * boneMap[vertex[12 + slots + k]];
                for (int j = 0; j < 3; ++j)
                {
                    // Float addition depends on its order, so regrouping these terms could break
                    // the exact comparison.
                    const float p = FloatAt(vertex, 0) * m[j] + FloatAt(vertex, 4) * m[4 + j] +
                                    FloatAt(vertex, 8) * m[8 + j] + m[12 + j];
                    // Normals leave out the translation in m[12] to m[14], and they are not
                    // brought back to unit length.
                    const float n = FloatAt(vertex, normalAt) * m[j] + FloatAt(vertex, normalAt + 4) * m[4 + j] +
                                    FloatAt(vertex, normalAt + 8) * m[8 + j];
                    position[j] = k == 0 ? weight * p : position[j] + weight * p;
                    normal[j] = k == 0 ? weight * n : normal[j] + weight * n;
                }
            }
            for (int j = 0; j < 3; ++j)
            {
                // Position and normal lie at bytes 0 and 12 of each 32-byte output vertex.
                EXPECT_EQ(FloatAt(out.data(), v * 32 + 4 * j), position[j]) << row << " vertex " << v << " axis " << j;
                EXPECT_EQ(FloatAt(out.data(), v * 32 + 12 + 4 * j), normal[j]) << row << " vertex " << v << " axis " << j;
            }
        }
    }
}
