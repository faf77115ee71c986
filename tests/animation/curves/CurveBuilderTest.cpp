/*
 * Tests the builder that turns knot and control arrays, or an existing curve, into a curve of a
 * chosen format. A builder is begun on the heap or in the caller's memory, is given its arrays or
 * a source, and is then ended into a new block, into memory the caller supplies, or aborted. The
 * tests follow that sequence and check the result by decoding it, with recorded allocations
 * showing who frees what and captured log messages showing why an ending failed. The last two
 * cover uncompressed curves made without a builder, over caller memory or by conversion.
 */
#include "animation/curves/CurveBuilder.h"
#include "animation/curves/CurveIdentification.h"
#include "animation/curves/UncompressedCurves.h"
#include "modelfile/types/ScalarTypes.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"
#include "tests/support/animation/CurveFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace anim;
using namespace modelfile;

using namespace curve_fixtures;

namespace
{
const std::vector<float> ThreeKnots = {0, 1, 2};
// Nine floats are three controls of dimension 3, one for each of the three knots.
const std::vector<float> ThreeVectors = {1, 2, 3, 4, 5, 6, 7, 8, 9};

// Memory for curves ended in place, aligned for the pointers of the curve record.
struct alignas(16) CurveMemory
{
    unsigned char bytes[1024] = {};
};
} // namespace

// Each way of ending a builder that cannot make a curve: its message, a null result, and no builder or
// curve block left behind.
TEST(CurveBuilder, EndingFailuresLogTheirMessage)
{
    // The keyframe format has no knots of its own and the other one does, which is why the
    // missing-array cases below are tried with both.
    const DataTypeMember* keyframes = CurveFormatDefinition(CurveFormatId::DaKeyframes32f);
    const DataTypeMember* knotsAndControls = CurveFormatDefinition(CurveFormatId::DaK32fC32f);
    const struct
    {
        const char* what;
        // Each case begins its builder inside the function and not while the table is being made,
        // so its allocations and messages fall under the recorders set up for its row.
        std::function<curve2*()> end;
        std::vector<std::string> messages;
    } cases[] = {
        {"an unknown definition",
         [] { return EndCurve(BeginCurve(Real32Type, 1, 1, 2)); },
         {"Invalid format specified for a gr2_curve2 - creating this curve will fail",
          "Invalid format specified for a gr2_curve2 - returning NULL"}},
        {"no builder", [] { return EndCurve(nullptr); }, {"Invalid curve_builder address - returning NULL"}},
        {"no memory",
         [knotsAndControls]
         {
             // The builder is complete here, so the null address is the sole reason to fail. Since
             // the builder came from the heap, ending it must still free it.
             curve_builder* builder = BeginCurve(knotsAndControls, 1, 3, 3);
             PushCurveKnotArray(builder, ThreeKnots.data());
             PushCurveControlArray(builder, ThreeVectors.data());
             return EndCurveInPlace(builder, nullptr);
         },
         {"Out of memory or invalid address for curve - returning NULL"}},
        {"no curve record to fill",
         [knotsAndControls]
         {
             // The reverse of the case above: there is room for the data but no record to point to
             // it.
             CurveMemory memory;
             return EndCurveDataInPlace(BeginCurve(knotsAndControls, 1, 0, 0), nullptr, memory.bytes);
         },
         {"Out of memory or invalid address for curve - returning NULL"}},
        {"controls without knots for three knots",
         [knotsAndControls]
         {
             // Controls without knots are enough for a single knot, but with three knots this
             // format has nothing to place them by.
             curve_builder* builder = BeginCurve(knotsAndControls, 1, 3, 3);
             PushCurveControlArray(builder, ThreeVectors.data());
             return EndCurve(builder);
         },
         {"Unknown curve type - returning NULL"}},
        {"keyframes of degree 1 without knots",
         [keyframes]
         {
             // Keyframes can do without knots at degree 0, so it is the degree of 1 that makes
             // this fail.
             curve_builder* builder = BeginCurve(keyframes, 1, 3, 3);
             PushCurveControlArray(builder, ThreeVectors.data());
             return EndCurve(builder);
         },
         {"Unknown curve type - returning NULL"}},
        {"knots without controls",
         [knotsAndControls]
         {
             curve_builder* builder = BeginCurve(knotsAndControls, 1, 3, 3);
             PushCurveKnotArray(builder, ThreeKnots.data());
             return EndCurve(builder);
         },
         {"Need either a source curve to copy, or both knot and control arrays - returning NULL"}},
        {"counts that cannot be laid out",
         [knotsAndControls] { return EndCurve(BeginCurve(knotsAndControls, 1, 3, -2)); },
         {"Parameter check failed. (Verbose logging disabled)",
          "Out of memory or invalid address for curve - returning NULL"}},
    };
    for (const auto& row : cases)
    {
        // Fresh recorders for each row keep counts and messages apart. No live blocks at the end
        // means that the failed ending released the builder as well as any curve block.
        RecordingAllocationHooks allocations;
        CapturedRuntimeLog log;
        EXPECT_EQ(row.end(), nullptr) << row.what;
        EXPECT_EQ(log.Messages(), row.messages) << row.what;
        for (const CapturedRuntimeLog::Entry& entry : log.Entries())
            EXPECT_EQ(entry.origin, LogOrigin::Curve) << row.what;
        EXPECT_EQ(allocations.LiveBlocks(), 0) << row.what;
    }
}

TEST(CurveBuilder, ControlsAloneMakeOneKnotOrKeyframesOfDegreeZero)
{
    // Three floats at dimension 3 make one control, enough for a constant. The nine floats below
    // make three keyframes, which need degree 0 to go without knots.
    const CurvePointer constant = MakeCurve(CurveFormatId::D3Constant32f, 1, 3, {}, {4, 5, 6});
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(DecodeAll(*constant).controls, (std::vector<float>{4, 5, 6}));
    const CurvePointer keyframes = MakeCurve(CurveFormatId::DaKeyframes32f, 0, 3, {}, ThreeVectors);
    ASSERT_NE(keyframes, nullptr);
    EXPECT_EQ(DecodeAll(*keyframes).controls, ThreeVectors);
}

TEST(CurveBuilder, AllocationFailureFreesTheBuilder)
{
    RecordingAllocationHooks allocations;
    curve_builder* builder = BeginCurve(CurveFormatDefinition(CurveFormatId::DaK32fC32f), 1, 3, 3);
    PushCurveKnotArray(builder, ThreeKnots.data());
    PushCurveControlArray(builder, ThreeVectors.data());
    // The builder was request 0 and has already been granted, so refusing from request 1 on makes
    // the allocation of the curve itself fail while a live builder is still there to be freed.
    allocations.RefuseFrom(1);
    CapturedRuntimeLog log;
    EXPECT_EQ(EndCurve(builder), nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Out of memory or invalid address for curve - returning NULL"});
    EXPECT_EQ(allocations.LiveBlocks(), 0);
    EXPECT_EQ(allocations.Requests().at(0).purpose, Gr2AllocationBuilder);
}

// The curve record (pointer-sized words) comes first, then the format's data and its arrays, each array
// aligned to its elements, with nothing between them.
TEST(CurveBuilder, SizesAreTheRecordPlusTheFormatsDataAndArrays)
{
    constexpr std::int32_t Knots = 5;
    constexpr std::int32_t Dimension = 3;
    const struct
    {
        std::int32_t format;
        // Bytes of the arrays that follow the format's fixed data. For DaK32fC32f, 5 knots and 15
        // control values of four bytes make 4 * 4 * 5 = 80. DaK16uC16u has two four-byte values
        // for each dimension, 24 bytes, and then 20 two-byte values, 64 in total.
        std::int32_t arrayBytes;
    } cases[] = {
        {CurveFormatId::DaKeyframes32f, 4 * Dimension * Knots},
        {CurveFormatId::DaK32fC32f, 4 * (Dimension + 1) * Knots},
        {CurveFormatId::DaIdentity, 0},
        {CurveFormatId::DaConstant32f, 4 * Dimension},
        {CurveFormatId::D3Constant32f, 0},
        {CurveFormatId::DaK16uC16u, 4 * 2 * Dimension + 2 * (Dimension + 1) * Knots},
        {CurveFormatId::DaK8uC8u, 4 * 2 * Dimension + (Dimension + 1) * Knots},
        {CurveFormatId::D4nK16uC15u, 2 * 4 * Knots},
        {CurveFormatId::D3K8uC8u, 4 * Knots},
        {CurveFormatId::D9I1K16uC16u, 2 * 2 * Knots},
        {CurveFormatId::D3I1K32fC32f, 4 * 2 * Knots},
    };
    for (const auto& row : cases)
    {
        // Sizes can be asked for as soon as the builder is begun, before arrays are pushed, so a
        // caller can reserve memory first and end in place afterwards.
        curve_builder builder;
        BeginCurveInPlace(&builder, CurveFormatDefinition(row.format), 2, Dimension, Knots);
        const std::int32_t dataSize = CurveDataShapeFor(row.format).size + row.arrayBytes;
        EXPECT_EQ(GetResultingCurveDataSize(&builder), dataSize) << CurveFormatTable[row.format]->Name;
        EXPECT_EQ(GetResultingCurveSize(&builder), curve2::Size + dataSize) << CurveFormatTable[row.format]->Name;
    }

    // A definition that is not a curve format still leaves a builder that can be asked for its
    // size; the answer is 0. Beginning it logs a message as well, so the check looks at the last
    // one.
    curve_builder unknown;
    CapturedRuntimeLog log;
    BeginCurveInPlace(&unknown, Real32Type, 1, 1, 1);
    EXPECT_EQ(GetResultingCurveSize(&unknown), 0);
    EXPECT_EQ(log.Messages().back(), "Invalid format specified for a gr2_curve2 - returning size of 0");
}

TEST(CurveBuilder, EndingInPlacePutsTheRecordFirstOrFillsTheCallersRecord)
{
    curve_builder builder;
    BeginCurveInPlace(&builder, CurveFormatDefinition(CurveFormatId::DaK32fC32f), 1, 3, 3);
    PushCurveKnotArray(&builder, ThreeKnots.data());
    PushCurveControlArray(&builder, ThreeVectors.data());
    CurveMemory memory;
    const curve2* placed = EndCurveInPlace(&builder, memory.bytes);
    // Ended in place, the block holds both parts: the record at its start and the format's data
    // directly behind it.
    EXPECT_EQ(static_cast<const void*>(placed), memory.bytes);
    EXPECT_EQ(placed->Data(), memory.bytes + curve2::Size);
    EXPECT_EQ(DecodeAll(*placed).controls, ThreeVectors);

    // Beginning again sets the same builder up afresh, so its storage can be reused once a curve
    // has been ended.
    BeginCurveInPlace(&builder, CurveFormatDefinition(CurveFormatId::DaK32fC32f), 1, 3, 3);
    PushCurveKnotArray(&builder, ThreeKnots.data());
    PushCurveControlArray(&builder, ThreeVectors.data());
    CurveMemory data;
    curve2 record;
    // Here the record and the data live in separate places. The caller's record is filled and
    // returned, and the data starts at the first byte of the memory with no room left for a
    // record.
    EXPECT_EQ(EndCurveDataInPlace(&builder, &record, data.bytes), &record);
    EXPECT_EQ(record.Data(), data.bytes);
    EXPECT_EQ(DecodeAll(record).knots, ThreeKnots);
}

TEST(CurveBuilder, CopiesOfEveryFormatDecodeAsTheirSource)
{
    // Walks through the whole format table, so a format added to it is covered here without a new
    // case.
    for (std::int32_t format = 0; format < CurveFormatCount; ++format)
    {
        const CurvePointer source = MakeSampleCurve(format, 6);
        const CurvePointer copy(EndCurve(BeginCurveCopy(*source)));
        ASSERT_NE(copy, nullptr) << CurveFormatTable[format]->Name;
        // The copy has its own data, so it stays valid after the source is freed.
        EXPECT_NE(copy->Data(), source->Data());
        EXPECT_EQ(CurveFindFormatFromCurve(*copy), format);
        EXPECT_EQ(CurveGetDegree(*copy), CurveGetDegree(*source));
        EXPECT_EQ(CurveGetDimensionUnchecked(*copy), CurveGetDimensionUnchecked(*source));
        const Decoded expected = DecodeAll(*source);
        const Decoded copied = DecodeAll(*copy);
        // Compared exactly, without a tolerance: a copy must carry over the stored values and lose
        // nothing, even in formats that hold them in a few bits.
        EXPECT_EQ(copied.knots, expected.knots) << CurveFormatTable[format]->Name;
        EXPECT_EQ(copied.controls, expected.controls) << CurveFormatTable[format]->Name;

        curve_builder builder;
        BeginCurveCopyInPlace(&builder, *source);
        // The copy size can be had without a builder, and must agree with what a builder begun as
        // a copy reports.
        EXPECT_EQ(GetCurveCopySize(*source), GetResultingCurveSize(&builder));
    }
}

TEST(CurveBuilder, PushingArraysForgetsTheSourceAndAbortingFreesOnlyOwnedBuilders)
{
    // Declared before the curves so that it outlives them: they are freed while the recorder is
    // still in place.
    RecordingAllocationHooks allocations;
    const CurvePointer source = MakeCurve(CurveFormatId::DaK32fC32f, 1, 3, ThreeKnots, ThreeVectors);
    const std::vector<float> others(9, 0.5f);
    curve_builder* builder = BeginCurveCopy(*source);
    // Pushed arrays replace the source as the origin of the new curve. Both are pushed, because
    // knots or controls can no longer be taken from the source.
    PushCurveControlArray(builder, others.data());
    PushCurveKnotArray(builder, ThreeKnots.data());
    const CurvePointer encoded(EndCurve(builder));
    EXPECT_EQ(DecodeAll(*encoded).controls, others);

    AbortCurveBuilder(BeginCurveCopy(*source));
    curve_builder inPlace;
    BeginCurveCopyInPlace(&inPlace, *source);
    // This builder lives on the stack, so aborting it must not try to free it, whereas the one
    // from BeginCurveCopy above has to be released.
    AbortCurveBuilder(&inPlace);
    EXPECT_EQ(allocations.LiveBlocks(), 2) << "the source and the encoded curve";
}

TEST(CurveBuilder, StaticUncompressedCurvesUseTheCallersArrays)
{
    std::vector<float> knots = ThreeKnots;
    std::vector<float> controls = ThreeVectors;
    unsigned char data[CurveDataShapeFor(CurveFormatId::DaK32fC32f).size];
    curve2 curve;
    // The arguments after the data are the knot count, the degree and the dimension. The two
    // vectors must outlive the curve, which points into them.
    CurveMakeStaticDaK32fC32f(curve, data, 3, 2, 3, knots.data(), controls.data());
    EXPECT_EQ(CurveFindFormatFromCurve(curve), CurveFormatId::DaK32fC32f);
    EXPECT_EQ(CurveGetDegree(curve), 2);
    EXPECT_EQ(CurveGetDimension(curve), 3);
    // Changing the vector after the curve was made and seeing the change in the decoded controls
    // proves that nothing was copied.
    controls[4] = 50.0f;
    EXPECT_EQ(DecodeAll(curve).controls[4], 50.0f);
    EXPECT_EQ(DecodeAll(curve).knots, ThreeKnots);

    const struct
    {
        // The size is 28 fixed bytes plus four for each knot and control value: 4 knots of
        // dimension 3 give 4 * 4 * 4 + 28 = 92. With no knots the fixed part remains.
        std::int32_t knots;
        std::int32_t dimension;
        std::int32_t size;
    } sizes[] = {{0, 0, 28}, {4, 3, 4 * 4 * 4 + 28}, {10, 9, 10 * 10 * 4 + 28}};
    for (const auto& row : sizes)
        EXPECT_EQ(CurveGetStaticDaK32fC32fSize(row.knots, row.dimension), row.size);
    CapturedRuntimeLog log;
    // A negative knot count is refused with a message and a size of 0, so a caller can tell it
    // from the 28 bytes of an empty curve.
    EXPECT_EQ(CurveGetStaticDaK32fC32fSize(-1, 3), 0);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Parameter check failed. (Verbose logging disabled)"});
}

TEST(CurveBuilder, ZeroedAndConvertedUncompressedCurves)
{
    CurveMemory memory;
    // Filled with a non-zero pattern, since CurveMemory starts out zeroed and would otherwise hide
    // a function that writes no zeros.
    std::fill(std::begin(memory.bytes), std::end(memory.bytes), 0xEE);
    curve2 zeroed;
    CurveMakeZeroedDaK32fC32f(2, 1, 3, zeroed, memory.bytes);
    EXPECT_EQ(zeroed.Data(), memory.bytes);
    EXPECT_EQ(CurveGetDegree(zeroed), 1);
    EXPECT_EQ(DecodeAll(zeroed).knots, std::vector<float>(2, 0.0f));
    // Two knots of dimension 3 make six control values.
    EXPECT_EQ(DecodeAll(zeroed).controls, std::vector<float>(6, 0.0f));

    for (std::int32_t format = 0; format < CurveFormatCount; ++format)
    {
        const CurvePointer source = MakeSampleCurve(format, 4);
        const Decoded expected = DecodeAll(*source);
        const std::int32_t dimension = CurveGetDimension(*source);
        // Knot count and dimension are read from the source and not taken as the 4 asked for,
        // because the format can decide them: a constant has a single knot.
        EXPECT_EQ(CurveGetDaK32fC32fCopySize(*source),
                  curve2::Size + 28 + 4 * CurveGetKnotCount(*source) * (dimension + 1));
        CurveMemory converted;
        const curve2* curve = CurveConvertToDaK32fC32f(*source, converted.bytes, CurveIdentityScaleShear);
        // The converted curve is laid out like one ended in place, with its record at the start of
        // the caller's memory, so there is nothing to free.
        EXPECT_EQ(static_cast<const void*>(curve), converted.bytes);
        EXPECT_TRUE(CurveIsDaK32fC32f(*curve));
        EXPECT_EQ(DecodeAll(*curve).controls, expected.controls) << CurveFormatTable[format]->Name;
        EXPECT_EQ(DecodeAll(*curve).knots, expected.knots) << CurveFormatTable[format]->Name;
    }
}
