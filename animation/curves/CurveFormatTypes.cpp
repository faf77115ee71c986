/*
 * Describes, as constant member tables, how the data block of each curve format is laid out, so
 * that stored definitions can be compared with them and data can be planned and read by shape.
 * Each table starts with the shared two-byte header, continues with the format's own members in
 * storage order and ends with an empty entry that marks the end of the list. Member kinds, widths,
 * names and order all take part in matching, so an edit here changes which curves are recognised.
 * The include also matters for linkage: its extern declarations make these namespace-scope
 * constants visible to other source files.
 */
#include "animation/curves/CurveFormatTypes.h"

#include "modelfile/types/ScalarTypes.h"

namespace anim
{
// Inlined by every definition below, so a change here alters the matching of all formats at once.
const DataTypeMember CurveDataHeaderType[] = {{UInt8Member, "Format"}, {UInt8Member, "Degree"}, {}};

// Dimension is stored because Controls is one flat float array: 12 floats could be four vectors of
// 3 or three of 4.
const DataTypeMember CurveDataTypeDaKeyframes32f[] = {
    {InlineMember, "CurveDataHeader_DaKeyframes32f", CurveDataHeaderType},
    {Int16Member, "Dimension"},
    {ReferenceToArrayMember, "Controls", Real32Type},
    {},
};

// Knots must stay ahead of Controls: the curve operations take array 0 as the knots and array 1 as
// the controls.
const DataTypeMember CurveDataTypeDaK32fC32f[] = {
    {InlineMember, "CurveDataHeader_DaK32fC32f", CurveDataHeaderType},
    {Int16Member, "Padding"},
    {ReferenceToArrayMember, "Knots", Real32Type},
    {ReferenceToArrayMember, "Controls", Real32Type},
    {},
};

// Four bytes in all and no control values; extraction gets the identity values from its caller.
const DataTypeMember CurveDataTypeDaIdentity[] = {
    {InlineMember, "CurveDataHeader_DaIdentity", CurveDataHeaderType},
    {Int16Member, "Dimension"},
    {},
};

// Padding fills bytes 2 and 3 after the header, so the array member starts at offset 4.
const DataTypeMember CurveDataTypeDaConstant32f[] = {
    {InlineMember, "CurveDataHeader_DaConstant32f", CurveDataHeaderType},
    {Int16Member, "Padding"},
    {ReferenceToArrayMember, "Controls", Real32Type},
    {},
};

// The controls lie inside the data itself, with no array to follow: 4 bytes of header and padding
// plus 3 floats make 16 bytes.
const DataTypeMember CurveDataTypeD3Constant32f[] = {
    {InlineMember, "CurveDataHeader_D3Constant32f", CurveDataHeaderType},
    {Int16Member, "Padding"},
    {Real32Member, "Controls", nullptr, 3},
    {},
};

const DataTypeMember CurveDataTypeD4Constant32f[] = {
    {InlineMember, "CurveDataHeader_D4Constant32f", CurveDataHeaderType},
    {Int16Member, "Padding"},
    {Real32Member, "Controls", nullptr, 4},
    {},
};

// The 16 bits after the header hold the truncated knot scale. Knots are quantised with the scale
// as expanded from those bits, not with the exact one, so decoding divides by the same value.
const DataTypeMember CurveDataTypeDaK16uC16u[] = {
    {InlineMember, "CurveDataHeader_DaK16uC16u", CurveDataHeaderType},
    {UInt16Member, "OneOverKnotScaleTrunc"},
    {ReferenceToArrayMember, "ControlScaleOffsets", Real32Type},
    {ReferenceToArrayMember, "KnotsControls", UInt16Type},
    {},
};

const DataTypeMember CurveDataTypeDaK8uC8u[] = {
    {InlineMember, "CurveDataHeader_DaK8uC8u", CurveDataHeaderType},
    {UInt16Member, "OneOverKnotScaleTrunc"},
    {ReferenceToArrayMember, "ControlScaleOffsets", Real32Type},
    {ReferenceToArrayMember, "KnotsControls", UInt8Type},
    {},
};

// The table entries occupy the 16-bit slot here, so the knot scale is a full float at offset 4 and
// is not truncated.
const DataTypeMember CurveDataTypeD4nK16uC15u[] = {
    {InlineMember, "CurveDataHeader_D4nK16uC15u", CurveDataHeaderType},
    {UInt16Member, "ScaleOffsetTableEntries"},
    {Real32Member, "OneOverKnotScale"},
    {ReferenceToArrayMember, "KnotsControls", UInt16Type},
    {},
};

const DataTypeMember CurveDataTypeD4nK8uC7u[] = {
    {InlineMember, "CurveDataHeader_D4nK8uC7u", CurveDataHeaderType},
    {UInt16Member, "ScaleOffsetTableEntries"},
    {Real32Member, "OneOverKnotScale"},
    {ReferenceToArrayMember, "KnotsControls", UInt8Type},
    {},
};

// Three scales and three offsets take 24 bytes, which puts the array member at offset 28.
const DataTypeMember CurveDataTypeD3K16uC16u[] = {
    {InlineMember, "CurveDataHeader_D3K16uC16u", CurveDataHeaderType},
    {UInt16Member, "OneOverKnotScaleTrunc"},
    {Real32Member, "ControlScales", nullptr, 3},
    {Real32Member, "ControlOffsets", nullptr, 3},
    {ReferenceToArrayMember, "KnotsControls", UInt16Type},
    {},
};

const DataTypeMember CurveDataTypeD3K8uC8u[] = {
    {InlineMember, "CurveDataHeader_D3K8uC8u", CurveDataHeaderType},
    {UInt16Member, "OneOverKnotScaleTrunc"},
    {Real32Member, "ControlScales", nullptr, 3},
    {Real32Member, "ControlOffsets", nullptr, 3},
    {ReferenceToArrayMember, "KnotsControls", UInt8Type},
    {},
};

// A single scale and offset, with singular names that matter for matching; the array member
// follows at offset 12.
const DataTypeMember CurveDataTypeD9I1K16uC16u[] = {
    {InlineMember, "CurveDataHeader_D9I1K16uC16u", CurveDataHeaderType},
    {UInt16Member, "OneOverKnotScaleTrunc"},
    {Real32Member, "ControlScale"},
    {Real32Member, "ControlOffset"},
    {ReferenceToArrayMember, "KnotsControls", UInt16Type},
    {},
};

const DataTypeMember CurveDataTypeD9I3K16uC16u[] = {
    {InlineMember, "CurveDataHeader_D9I3K16uC16u", CurveDataHeaderType},
    {UInt16Member, "OneOverKnotScaleTrunc"},
    {Real32Member, "ControlScales", nullptr, 3},
    {Real32Member, "ControlOffsets", nullptr, 3},
    {ReferenceToArrayMember, "KnotsControls", UInt16Type},
    {},
};

const DataTypeMember CurveDataTypeD9I1K8uC8u[] = {
    {InlineMember, "CurveDataHeader_D9I1K8uC8u", CurveDataHeaderType},
    {UInt16Member, "OneOverKnotScaleTrunc"},
    {Real32Member, "ControlScale"},
    {Real32Member, "ControlOffset"},
    {ReferenceToArrayMember, "KnotsControls", UInt8Type},
    {},
};

const DataTypeMember CurveDataTypeD9I3K8uC8u[] = {
    {InlineMember, "CurveDataHeader_D9I3K8uC8u", CurveDataHeaderType},
    {UInt16Member, "OneOverKnotScaleTrunc"},
    {Real32Member, "ControlScales", nullptr, 3},
    {Real32Member, "ControlOffsets", nullptr, 3},
    {ReferenceToArrayMember, "KnotsControls", UInt8Type},
    {},
};

// Knots and controls are plain floats in one array, so there is no knot scale. Padding is unsigned
// here but signed in the other formats that have it, and kinds are compared.
const DataTypeMember CurveDataTypeD3I1K32fC32f[] = {
    {InlineMember, "CurveDataHeader_D3I1K32fC32f", CurveDataHeaderType},
    {UInt16Member, "Padding"},
    {Real32Member, "ControlScales", nullptr, 3},
    {Real32Member, "ControlOffsets", nullptr, 3},
    {ReferenceToArrayMember, "KnotsControls", Real32Type},
    {},
};

const DataTypeMember CurveDataTypeD3I1K16uC16u[] = {
    {InlineMember, "CurveDataHeader_D3I1K16uC16u", CurveDataHeaderType},
    {UInt16Member, "OneOverKnotScaleTrunc"},
    {Real32Member, "ControlScales", nullptr, 3},
    {Real32Member, "ControlOffsets", nullptr, 3},
    {ReferenceToArrayMember, "KnotsControls", UInt16Type},
    {},
};

const DataTypeMember CurveDataTypeD3I1K8uC8u[] = {
    {InlineMember, "CurveDataHeader_D3I1K8uC8u", CurveDataHeaderType},
    {UInt16Member, "OneOverKnotScaleTrunc"},
    {Real32Member, "ControlScales", nullptr, 3},
    {Real32Member, "ControlOffsets", nullptr, 3},
    {ReferenceToArrayMember, "KnotsControls", UInt8Type},
    {},
};
} // namespace anim
