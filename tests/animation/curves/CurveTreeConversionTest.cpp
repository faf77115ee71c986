// Tree conversion of track records with the animation runtime's curve support installed (linking the
// animation library installs it).
#include "animation/curves/Curve.h"
#include "animation/curves/CurveFormatId.h"
#include "animation/curves/CurveFormatTypes.h"
#include "animation/curves/CurveOperations.h"
#include "modelfile/conversion/TreeConversion.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/ScalarTypes.h"
#include "modelfile/types/UnalignedAccess.h"
#include "tools/modelwriter/TreeBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace anim;
using namespace modelfile;

namespace
{
// The offsets below follow the host's pointer width, because the converted tree is laid out for
// the host.
constexpr std::size_t PointerSize = sizeof(void*);
// Offset of ValueCurve in a vector track: Name, TrackKey, Dimension.
constexpr std::size_t ValueCurveOffset = PointerSize + 8;

// The older curve has a degree and two float arrays but no format header and no dimension of its
// own.
const DataTypeMember OlderCurveType[] = {{Int32Member, "Degree"}, {ReferenceToArrayMember, "Knots", Real32Type},
                                         {ReferenceToArrayMember, "Controls", Real32Type}, {}};
// Compared with VectorTrackType this one has no TrackKey, so Dimension moves from directly behind
// Name to 4 bytes further on during conversion.
const DataTypeMember OlderVectorTrackType[] = {{StringMember, "Name"}, {Int32Member, "Dimension"},
                                               {InlineMember, "ValueCurve", OlderCurveType}, {}};

// A converted tree is released through RuntimeFree, so a unique_ptr holding one needs this deleter
// instead of the default delete.
struct FreeTree
{
    void operator()(void* block) const { RuntimeFree(TreeConversionSourceFile, __LINE__, block); }
};
} // namespace

// The arrays hold 4 knots and 12 controls, which makes 12 / 4 = 3 controls per knot, the dimension
// expected from the converted curve.
TEST(CurveTreeConversion, OlderCurvesBecomeDaK32fC32fCurvesOverTheSourceArrays)
{
    TreeBuilder tree;
    unsigned char* track = tree.Add(OlderVectorTrackType);
    tree.SetString(track, OlderVectorTrackType, "Name", "Scale");
    tree.SetInt32(track, OlderVectorTrackType, "Dimension", 3);
    unsigned char* curve = tree.MemberAddress(track, OlderVectorTrackType, "ValueCurve");
    float* knots = tree.AddValues({0.0f, 0.5f, 1.0f, 1.5f});
    float* controls = tree.AddValues({1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f, 9.f, 10.f, 11.f, 12.f});
    tree.SetInt32(curve, OlderCurveType, "Degree", 2);
    tree.SetArray(curve, OlderCurveType, "Knots", knots, 4);
    tree.SetArray(curve, OlderCurveType, "Controls", controls, 12);

    std::unique_ptr<unsigned char, FreeTree> converted(
        static_cast<unsigned char*>(ConvertTree(OlderVectorTrackType, track, VectorTrackType, nullptr)));
    ASSERT_NE(converted, nullptr);
    // The curve is copied out by bytes because the converted block is packed. The copy still
    // points into that block and into the source arrays, so both must outlive its use.
    curve2 result;
    std::memcpy(&result, converted.get() + ValueCurveOffset, sizeof(result));
    EXPECT_EQ(result.Definition(), CurveDataTypeDaK32fC32f);
    EXPECT_EQ(result.Data()[CurveFormatByteOffset], CurveFormatId::DaK32fC32f);
    EXPECT_EQ(CurveGetKnotCount(result), 4);
    EXPECT_EQ(CurveGetDimension(result), 3);
    EXPECT_EQ(CurveGetDegree(result), 2);
    // The float arrays did not change type: the curve uses the source's.
    const unsigned char* data = CurveGetDaK32fC32fData(result);
    // The knot pointer follows 4 bytes of header fields and a 4-byte count, hence 8. The control
    // pointer comes after that pointer and another count: 8 + 8 + 4 = 20 with 64-bit pointers,
    // which is not a multiple of 8, so the load has to be an unaligned one.
    EXPECT_EQ(LoadUnaligned<float*>(data + 8), knots);
    EXPECT_EQ(LoadUnaligned<float*>(data + 8 + PointerSize + 4), controls);
    // Behind Name and the 4-byte TrackKey lies Dimension, which must have been carried over to its
    // new offset.
    EXPECT_EQ(LoadUnaligned<std::int32_t>(converted.get() + PointerSize + 4), 3);
}

TEST(CurveTreeConversion, ConvertedCurveDataGetsItsFormatRow)
{
    // Curve data stored with a stale Format byte, copied into the output by a variant callback.
    TreeBuilder tree;
    unsigned char* track = tree.Add(VectorTrackType);
    unsigned char* data = tree.Add(CurveDataTypeDaIdentity);
    // The table ends at 18, so 200 names no format and cannot be mistaken for a byte that was set
    // correctly.
    data[CurveFormatByteOffset] = 200;
    unsigned char* curve = tree.MemberAddress(track, VectorTrackType, "ValueCurve");
    tree.SetVariant(curve, Curve2Type, "CurveData", CurveDataTypeDaIdentity, data);

    // Returning null names no replacement type. What matters is that a callback is passed at all:
    // with it the curve data is copied, as the differing address below shows.
    const VariantTypeCallback keep = [](const DataTypeMember*, const void*) -> const DataTypeMember* { return nullptr; };
    std::unique_ptr<unsigned char, FreeTree> copied(
        static_cast<unsigned char*>(ConvertTree(VectorTrackType, track, VectorTrackType, keep)));
    ASSERT_NE(copied, nullptr);
    curve2 result;
    std::memcpy(&result, copied.get() + ValueCurveOffset, sizeof(result));
    EXPECT_NE(result.Data(), data);
    EXPECT_EQ(result.Data()[CurveFormatByteOffset], CurveFormatId::DaIdentity);

    // Shared curve data is never written.
    std::unique_ptr<unsigned char, FreeTree> shared(
        static_cast<unsigned char*>(ConvertTree(VectorTrackType, track, VectorTrackType, nullptr)));
    ASSERT_NE(shared, nullptr);
    // Checked after both conversions, so neither the one that copied nor the one that shared may
    // have written to the source data.
    EXPECT_EQ(data[CurveFormatByteOffset], 200);
}
