#pragma once

#include "animation/AnimNamespace.h"
#include "modelfile/types/DataTypeMember.h"

// The data type definitions of the 19 curve formats: the inline header "CurveDataHeader_<name>" (the
// Format and Degree bytes), then the format's members. Definitions are compared with names, so formats
// whose members differ only by name (D3K16uC16u, D9I3K16uC16u and D3I1K16uC16u) are told apart by their
// header's name. Reach them through CurveFormatDefinition; the curve formats name them in their rows.

namespace anim
{
extern const DataTypeMember CurveDataHeaderType[];

extern const DataTypeMember CurveDataTypeDaKeyframes32f[];
extern const DataTypeMember CurveDataTypeDaK32fC32f[];
extern const DataTypeMember CurveDataTypeDaIdentity[];
extern const DataTypeMember CurveDataTypeDaConstant32f[];
extern const DataTypeMember CurveDataTypeD3Constant32f[];
extern const DataTypeMember CurveDataTypeD4Constant32f[];
extern const DataTypeMember CurveDataTypeDaK16uC16u[];
extern const DataTypeMember CurveDataTypeDaK8uC8u[];
extern const DataTypeMember CurveDataTypeD4nK16uC15u[];
extern const DataTypeMember CurveDataTypeD4nK8uC7u[];
extern const DataTypeMember CurveDataTypeD3K16uC16u[];
extern const DataTypeMember CurveDataTypeD3K8uC8u[];
extern const DataTypeMember CurveDataTypeD9I1K16uC16u[];
extern const DataTypeMember CurveDataTypeD9I3K16uC16u[];
extern const DataTypeMember CurveDataTypeD9I1K8uC8u[];
extern const DataTypeMember CurveDataTypeD9I3K8uC8u[];
extern const DataTypeMember CurveDataTypeD3I1K32fC32f[];
extern const DataTypeMember CurveDataTypeD3I1K16uC16u[];
extern const DataTypeMember CurveDataTypeD3I1K8uC8u[];
} // namespace anim
