#pragma once

#include "animation/AnimNamespace.h"

// The routine table behind the dispatched 4x4 products (Matrix4Math.h): plain scalar routines, and SSE
// routines that give the same results, chosen once from ProcessorHasSse when a product is first asked
// for.
//
//   const Matrix4ProductRoutines* sse = SseMatrix4Products();   // null where there are none
//   sse->affine(out, a, b);

namespace anim
{
using Matrix4ProductRoutine = void (*)(float* out, const float* a, const float* b);

struct Matrix4ProductRoutines
{
    Matrix4ProductRoutine affine;    // Mat4AffineProduct
    Matrix4ProductRoutine affine3x4; // Mat4AffineProduct3x4
    Matrix4ProductRoutine full;      // Mat4Product
};

const Matrix4ProductRoutines& ScalarMatrix4Products();
// Null on processor families without SSE.
const Matrix4ProductRoutines* SseMatrix4Products();

// The routines the dispatched products use (fills the table on first use).
Matrix4ProductRoutines CurrentMatrix4Products();
} // namespace anim
