#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace anim
{
// The rows of the curve format table. A curve's Format byte is its row; the numbers are stored in files
// and never change.
//
//   if (data[CurveFormatByteOffset] == CurveFormatId::DaK32fC32f) ...
namespace CurveFormatId
{
constexpr std::int32_t DaKeyframes32f = 0;
constexpr std::int32_t DaK32fC32f = 1;
constexpr std::int32_t DaIdentity = 2;
constexpr std::int32_t DaConstant32f = 3;
constexpr std::int32_t D3Constant32f = 4;
constexpr std::int32_t D4Constant32f = 5;
constexpr std::int32_t DaK16uC16u = 6;
constexpr std::int32_t DaK8uC8u = 7;
constexpr std::int32_t D4nK16uC15u = 8;
constexpr std::int32_t D4nK8uC7u = 9;
constexpr std::int32_t D3K16uC16u = 10;
constexpr std::int32_t D3K8uC8u = 11;
constexpr std::int32_t D9I1K16uC16u = 12;
constexpr std::int32_t D9I3K16uC16u = 13;
constexpr std::int32_t D9I1K8uC8u = 14;
constexpr std::int32_t D9I3K8uC8u = 15;
constexpr std::int32_t D3I1K32fC32f = 16;
constexpr std::int32_t D3I1K16uC16u = 17;
constexpr std::int32_t D3I1K8uC8u = 18;
} // namespace CurveFormatId

inline constexpr std::int32_t CurveFormatCount = 19;
} // namespace anim
