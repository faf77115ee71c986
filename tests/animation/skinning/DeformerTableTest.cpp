/*
 * Checks how a vertex deformer is chosen from a process-wide table of rows and how a mesh deformer
 * runs the chosen row. A lookup matches source layout, destination layout and kind, and may leave
 * trailing members to be copied as a tail of 32-bit words. The first lookup fills the table unless
 * rows were registered before it, so tests that depend on that moment run in a fresh process. A
 * mesh deformer takes its routine, tail and strides from the lookup, and runs the row's post pass,
 * if it has one, after the routine.
 */
#include "animation/skinning/DeformerTable.h"
#include "animation/skinning/GenericDeformers.h"
#include "animation/skinning/MeshDeformer.h"
#include "animation/skinning/SseDeformers.h"
#include "animation/skinning/VertexLayouts.h"
#include "modelfile/types/DataTypeComparison.h"
#include "modelfile/types/DataTypeMember.h"
#include "platform/cpu/ProcessorFeatures.h"
#include "tests/animation/skinning/SkinningFixtures.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/support/ThreadsafeDeathTests.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using namespace anim;
using namespace modelfile;

namespace layouts = vertex_layouts;
using namespace skinning_fixtures;

namespace
{
// The last number is the element count, so Position takes 3 floats or 12 bytes, and the two weight
// bytes and two index bytes together fill one word.
const DataTypeMember Position{Real32Member, "Position", nullptr, 3};
const DataTypeMember Weights2{NormalUInt8Member, "BoneWeights", nullptr, 2};
const DataTypeMember Indices2{UInt8Member, "BoneIndices", nullptr, 2};
const DataTypeMember Normal{Real32Member, "Normal", nullptr, 3};
const DataTypeMember Flags{UInt32Member, "Flags"};
const DataTypeMember Shade{Real32Member, "Shade"};
const DataTypeMember Pair{UInt8Member, "Pair", nullptr, 2};
// A default member ends a layout array; the functions that walk layouts get no length, so each
// array below needs it.
const DataTypeMember End{};

// Layouts with tails the table's own layouts do not have.
const DataTypeMember TwoBonesNormalFlags[] = {Position, Weights2, Indices2, Normal, Flags, End};
// Behind the normal this has one 4-byte float where TwoBonesNormalFlags has one 4-byte integer.
// The tails agree in size but not in type, which is the case that must warn.
const DataTypeMember NormalShade[] = {Position, Normal, Shade, End};
// Its tail is 2 bytes, which is not a whole number of words, so no row can copy it.
const DataTypeMember TwoBonesNormalPair[] = {Position, Weights2, Indices2, Normal, Pair, End};
const DataTypeMember NormalPair[] = {Position, Normal, Pair, End};

// One lookup and its expected outcome. When rowSource is null, the tail and acceleration values
// are not checked.
struct LookupCase
{
    const char* name;
    const DataTypeMember* source;
    const DataTypeMember* dest;
    std::int32_t kind;
    bool shorterTailAccepted;
    // The row's own source layout, or null when no row serves.
    const DataTypeMember* rowSource;
    // Counted in 4-byte words: a tangent of 3 floats gives 3, texture coordinates give 2.
    std::int32_t tailWords;
    bool accelerated;
    bool warns;
};

void ExpectLookup(const LookupCase& c)
{
    SCOPED_TRACE(c.name);
    CapturedRuntimeLog log;
    gr2_deformer_entry row{};
    DeformerTailInfo tail;
    const bool found = LookUpDeformer(c.source, c.dest, c.kind, c.shorterTailAccepted, row, tail);
    ASSERT_EQ(found, c.rowSource != nullptr);
    // Checked before the early return, so a refused lookup must also match the expected warning
    // state.
    EXPECT_EQ(log.Contains("Using deformer whose tail copy size matches, but whose layout may not be correct."), c.warns);
    if (!found)
        return;
    // Compares the structure of the layouts, since the row may hold another array than the one the
    // case names.
    EXPECT_TRUE(DataTypesAreEqualIgnoringNames(row.SourceLayout, c.rowSource));
    EXPECT_EQ(row.Kind, c.kind);
    EXPECT_EQ(tail.TailWords, c.tailWords);
    // The sizes are those of the caller's whole vertices, tail included, not those of the row's
    // shorter layout; they serve as strides.
    EXPECT_EQ(tail.SourceSize, GetTotalObjectSize(c.source));
    EXPECT_EQ(tail.DestSize, GetTotalObjectSize(c.dest));
    EXPECT_EQ(row.Accelerated, c.accelerated);
}

// Ends a fresh run of the program with its failures written to standard error, where the death test
// shows them.
[[noreturn]] void ExitWithFailures()
{
    // Expectations that fail in the child process are recorded only in that process, so they are
    // printed here and turned into an exit code the parent can see.
    const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result->total_part_count(); ++i)
        if (result->GetTestPartResult(i).failed())
            std::fprintf(stderr, "%s\n", result->GetTestPartResult(i).message());
    std::exit(::testing::Test::HasFailure() ? 1 : 0);
}

// The table is filled once per process and never emptied, so a test that must see it before its first
// lookup runs its body in a fresh run of the program: the threadsafe style runs the test alone there, and
// the body's expectations decide how that run ends.
template <typename Body>
void InFreshProcess(Body body)
{
    ScopedThreadsafeDeathTests threadsafe;
    // A failed ASSERT returns only from the body, so ExitWithFailures still runs and ends the
    // child with code 1, which fails the match against 0.
    EXPECT_EXIT(
        {
            body();
            ExitWithFailures();
        },
        ::testing::ExitedWithCode(0), "");
}
} // namespace

TEST(DeformerTable, LookUpFollowsTheTailRules)
{
    // A tail is what follows the members the row handles. For P_W4_I4_N_Tg_UV to P_N_Tg without
    // tangent deformation, the source tail is 5 words and the destination tail 3, so it is refused
    // unless shorter tails are accepted. When accepted, the 3 tangent words are copied because
    // they lead the source tail; for P_N_UV the leading members differ, so 0 words are copied.
    const LookupCase cases[] = {
        {"exact SSE row", layouts::P_W4_I4_N_Tg_UV, layouts::P_N_Tg_UV, DeformPositionNormalTangent, false,
         layouts::P_W4_I4_N_Tg_UV, 0, true, false},
        {"tangent copied as tail", layouts::P_W2_I2_N_Tg, layouts::P_N_Tg, DeformPositionNormal, false, layouts::P_W2_I2_N, 3,
         false, false},
        {"texture coordinates dropped", layouts::P_W4_I4_N_UV, layouts::P_N, DeformPositionNormal, false,
         layouts::P_W4_I4_N_UV, 0, false, false},
        {"tails of one size, other members", TwoBonesNormalFlags, NormalShade, DeformPositionNormal, false,
         layouts::P_W2_I2_N, 1, false, true},
        {"two-byte tail", TwoBonesNormalPair, NormalPair, DeformPositionNormal, false, nullptr, 0, false, false},
        {"no row of the kind", layouts::P_I1_N, layouts::P, DeformPosition, false, nullptr, 0, false, false},
        {"derived row to P N UV Tg", layouts::P_W2_I2_N_Tg_UV, layouts::P_N_UV_Tg, DeformPositionNormalTangent, false,
         layouts::P_W2_I2_N_Tg_UV, 0, true, false},
        {"shorter tail refused", layouts::P_W4_I4_N_Tg_UV, layouts::P_N_Tg, DeformPositionNormal, false, nullptr, 0, false,
         false},
        {"shorter tail leading the source's", layouts::P_W4_I4_N_Tg_UV, layouts::P_N_Tg, DeformPositionNormal, true,
         layouts::P_W4_I4_N, 3, false, false},
        {"shorter tail of other members", layouts::P_W4_I4_N_Tg_UV, layouts::P_N_UV, DeformPositionNormal, true,
         layouts::P_W4_I4_N, 0, false, false},
    };
    for (const LookupCase& c : cases)
        ExpectLookup(c);
}

TEST(DeformerTable, WithoutSseTheGenericRowsServe)
{
    InFreshProcess([] {
        // The rows of a processor without SSE: the generic registration alone, before the first lookup,
        // which then finds the table filled.
        RegisterGenericDeformers();
        // Without SSE rows the texture coordinates are no longer handled by the routine and become
        // a tail of 2 words. The layout with them before the tangent finds nothing, because only
        // derived rows produce it.
        const LookupCase cases[] = {
            {"generic row with the texture coordinates as tail", layouts::P_W4_I4_N_Tg_UV, layouts::P_N_Tg_UV,
             DeformPositionNormalTangent, false, layouts::P_W4_I4_N_Tg, 2, false, false},
            {"no derived row", layouts::P_W2_I2_N_Tg_UV, layouts::P_N_UV_Tg, DeformPositionNormalTangent, false, nullptr,
             0, false, false},
            {"generic rows keep their order", layouts::P_W4_I4_N_UV, layouts::P_N, DeformPositionNormal, false,
             layouts::P_W4_I4_N_UV, 0, false, false},
        };
        for (const LookupCase& c : cases)
            ExpectLookup(c);

        gr2_mesh_deformer* plain = MakeMeshDeformer(layouts::P_W4_I4_N_Tg_UV, layouts::P_N_Tg_UV,
                                                    DeformPositionNormalTangent, 0);
        ASSERT_NE(plain, nullptr);
        EXPECT_FALSE(MeshDeformerIsAccelerated(plain));
        EXPECT_EQ(plain->TailWords, 2);
        // The source is 12 bytes of position, 4 of weights, 4 of indices, 12 of normal, 12 of
        // tangent and 8 of texture coordinates, 52 in all; dropping weights and indices leaves 44.
        EXPECT_EQ(plain->SourceStride, 52);
        EXPECT_EQ(plain->DestStride, 44);
        DestroyMeshDeformer(plain);
    });
}

TEST(DeformerTable, SseRowsWinAndDerivedRowsFollowThem)
{
    if (!ProcessorHasSse())
        GTEST_SKIP() << "no SSE rows on this processor";
    // Pairs each source layout with the SSE row whose routines its derived row must share.
    const struct
    {
        const DataTypeMember* source;
        SseDeformerRow sseRow;
    } derived[] = {
        {layouts::P_I1_N_Tg_UV, SseRowOneBoneNormalTangent},
        {layouts::P_W2_I2_N_Tg_UV, SseRowTwoBonesNormalTangent},
        {layouts::P_W4_I4_N_Tg_UV, SseRowFourBonesNormalTangent},
    };
    for (const auto& d : derived)
    {
        const gr2_deformer_entry& sse = SseDeformerRows()[d.sseRow];
        gr2_deformer_entry row{};
        DeformerTailInfo tail;
        // For the destination the SSE row writes itself, both an SSE and a generic row could
        // serve, so the routine's address shows which was found first.
        ASSERT_TRUE(LookUpDeformer(d.source, layouts::P_N_Tg_UV, DeformPositionNormalTangent, false, row, tail));
        EXPECT_EQ(row.DeformIndexed, sse.DeformIndexed) << "the SSE row comes before the generic one";
        ASSERT_TRUE(LookUpDeformer(d.source, layouts::P_N_UV_Tg, DeformPositionNormalTangent, false, row, tail));
        // A derived row reuses the SSE routines, which write the tangent before the texture
        // coordinates, and relies on the post pass to swap them.
        EXPECT_EQ(row.DeformIndexed, sse.DeformIndexed);
        EXPECT_EQ(row.DeformDirect, sse.DeformDirect);
        EXPECT_EQ(row.PostPass, &MoveTexCoordsBeforeTangent);
        EXPECT_EQ(row.DestLayout, layouts::P_N_UV_Tg);
        EXPECT_TRUE(row.Accelerated);
        // Every member of the exact layout is already handled, so nothing is left to copy as a
        // tail.
        EXPECT_FALSE(row.CopiesTail || row.TailMayDiffer);
        EXPECT_EQ(tail.TailWords, 0);
    }
}

TEST(DeformerTable, FirstLookupsFromSeveralThreadsSeeTheWholeFill)
{
    if (!ProcessorHasSse())
        GTEST_SKIP() << "the derived rows need SSE rows";
    // The process must be fresh, or an earlier test's lookup would have filled the table and there
    // would be no race to observe.
    InFreshProcess([] {
        // The derived rows are registered last: a lookup that does not wait for the fill misses them.
        constexpr int Threads = 8;
        // Each thread writes only its own element. A plain bool array gives every element its own
        // memory location, which a vector of bool would not.
        bool found[Threads] = {};
        std::vector<std::thread> threads;
        for (int i = 0; i < Threads; ++i)
            threads.emplace_back([&found, i] {
                gr2_deformer_entry row{};
                DeformerTailInfo tail;
                found[i] = LookUpDeformer(layouts::P_W4_I4_N_Tg_UV, layouts::P_N_UV_Tg, DeformPositionNormalTangent,
                                          false, row, tail);
            });
        // All threads must be joined before the results are read; the expectations then run on the
        // main thread.
        for (std::thread& thread : threads)
            thread.join();
        for (int i = 0; i < Threads; ++i)
            EXPECT_TRUE(found[i]) << i;
    });
}

TEST(DeformerTable, RowsRegisteredBeforeTheFirstLookupAreTheTableAndItGrows)
{
    InFreshProcess([] {
        // A hundred copies of a row that cannot serve the first case make the lookup pass all of
        // them, and make the table grow far enough to show that earlier and later rows survive.
        const std::vector<gr2_deformer_entry> rows(100, GenericDeformerRows()[GenericRowOneBoneNormal]);
        RegisterDeformers(static_cast<std::int32_t>(rows.size()), rows.data());
        RegisterDeformer(GenericDeformerRows()[GenericRowTwoBonesPositionKeepingUV]);
        // The second case would be served by the standard rows. Finding nothing shows that the
        // first lookup left a table that already had rows as it was.
        const LookupCase cases[] = {
            {"the row behind a hundred others", layouts::P_W2_I2_UV, layouts::P_UV, DeformPosition, false,
             layouts::P_W2_I2_UV, 0, false, false},
            {"no fill behind them", layouts::P_W4_I4_N_Tg_UV, layouts::P_N_Tg_UV, DeformPositionNormalTangent, false,
             nullptr, 0, false, false},
        };
        for (const LookupCase& c : cases)
            ExpectLookup(c);
    });
}

TEST(MeshDeformer, TakesItsRowAndStridesFromTheLookup)
{
    gr2_mesh_deformer* accelerated = MakeMeshDeformer(layouts::P_W4_I4_N_Tg_UV, layouts::P_N_Tg_UV,
                                                      DeformPositionNormalTangent, 0);
    ASSERT_NE(accelerated, nullptr);
    EXPECT_TRUE(MeshDeformerIsAccelerated(accelerated));
    EXPECT_EQ(accelerated->TailWords, 0);
    EXPECT_EQ(accelerated->SourceStride, 52);
    EXPECT_EQ(accelerated->DestStride, 44);
    DestroyMeshDeformer(accelerated);

    CapturedRuntimeLog log;
    // Finding no row is an ordinary result: the call returns null and logs nothing. The second
    // request is refused because its tail of 3 words is shorter than the source's 5.
    EXPECT_EQ(MakeMeshDeformer(layouts::P_I1_N, layouts::P, DeformPosition, 0), nullptr);
    EXPECT_EQ(MakeMeshDeformer(layouts::P_W4_I4_N_Tg_UV, layouts::P_N_Tg, DeformPositionNormal, 0), nullptr);
    EXPECT_TRUE(log.Entries().empty());
    gr2_mesh_deformer* shorter = MakeMeshDeformer(layouts::P_W4_I4_N_Tg_UV, layouts::P_N_Tg, DeformPositionNormal,
                                                  AcceptShorterTail);
    ASSERT_NE(shorter, nullptr);
    // The tangent, 3 words, leads the source tail and is copied; the 2 words of texture
    // coordinates behind it are dropped.
    EXPECT_EQ(shorter->TailWords, 3);
    DestroyMeshDeformer(shorter);
}

TEST(MeshDeformer, RunsTheRoutineThenThePostPass)
{
    constexpr std::int32_t Count = 3;
    constexpr std::int32_t Bones = 4;
    SkinningBytes source(Count * 48);
    FillRandomVertices(source.data(), layouts::P_W2_I2_N_Tg_UV, Count, Bones, 7);
    SkinningBytes matrices(Bones * DeformMatrixBytes);
    FillRandomMatrices(matrices.floats(), Bones, 8);
    // The reversed map makes vertex bone 0 use matrix 3, so the indexed and direct runs pick
    // different matrices and a mix-up shows.
    const std::int32_t boneMap[Bones] = {3, 2, 1, 0};

    gr2_mesh_deformer* deformer = MakeMeshDeformer(layouts::P_W2_I2_N_Tg_UV, layouts::P_N_UV_Tg,
                                                   DeformPositionNormalTangent, 0);
    ASSERT_NE(deformer, nullptr);
    SkinningBytes moved(Count * 44);
    RunMeshDeformer(deformer, boneMap, matrices.floats(), 0, source.data(), moved.data());
    // The buffer starts out filled with 0xCD, so an unchanged first byte shows that neither
    // routine nor post pass wrote there.
    EXPECT_EQ(moved.data()[0], 0xCD) << "a count of 0 runs nothing";
    RunMeshDeformer(deformer, boneMap, matrices.floats(), Count, source.data(), moved.data());

    SkinningBytes expected(Count * 44);
    // The expected bytes come from the same routine called by hand, with no tail and strides of 48
    // and 44, so the comparison can be exact.
    SseDeformerRows()[SseRowTwoBonesNormalTangent].DeformIndexed(Count, source.data(), expected.data(), boneMap,
                                                                 matrices.floats(), 0, 48, 44);
    // The routine leaves the tangent before the texture coordinates, so this has to follow it; the
    // deformer must use the same order.
    MoveTexCoordsBeforeTangent(Count, expected.data(), 44);
    EXPECT_EQ(std::memcmp(moved.data(), expected.data(), Count * 44), 0);

    // Without an index array the vertex bone numbers pick the matrices themselves.
    SkinningBytes direct(Count * 44);
    RunMeshDeformer(deformer, nullptr, matrices.floats(), Count, source.data(), direct.data());
    // The expected buffer is reused: the routine rewrites all 44 bytes of each vertex, tangent
    // first again, so the post pass must be repeated as well.
    SseDeformerRows()[SseRowTwoBonesNormalTangent].DeformDirect(Count, source.data(), expected.data(),
                                                                matrices.floats(), 0, 48, 44);
    MoveTexCoordsBeforeTangent(Count, expected.data(), 44);
    EXPECT_EQ(std::memcmp(direct.data(), expected.data(), Count * 44), 0);
    DestroyMeshDeformer(deformer);
}
