#pragma once

#include <cstdint>

namespace modelfile
{
class DataTypeMember;

// What tree conversion needs of the animation runtime's curves, which live in a library above this one:
// building a DaK32fC32f curve over knot and control arrays (curves of the older file layout become such
// curves) and telling the format row of a curve data definition (stored into the Format byte of converted
// curves). The animation runtime installs its hooks when the program starts (a static initialiser of the
// animation library), so every program that converts trees links that library.
//
//   SetCurveConversionHooks(&animationCurveHooks);

struct CurveConversionHooks
{
    // Bytes of the curve data a DaK32fC32f curve points to (without its arrays).
    std::int32_t (*staticCurveDataSize)();
    // Points the curve record at curveData and makes that a DaK32fC32f curve over the arrays.
    void (*makeStaticCurve)(unsigned char* curveRecord, void* curveData, std::int32_t knotCount, std::int32_t degree,
                            std::int32_t dimension, float* knots, float* controls);
    // Stores the row of the format table for the definition (255 for none) into the byte.
    void (*recordFormat)(const DataTypeMember* definition, std::uint8_t* format);
};

// The hooks are kept by reference (null removes them); set at start-up, read from any thread.
void SetCurveConversionHooks(const CurveConversionHooks* hooks);
const CurveConversionHooks* GetCurveConversionHooks();
} // namespace modelfile
