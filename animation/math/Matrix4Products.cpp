#include "animation/math/Matrix4Products.h"

#include "animation/math/Matrix4Math.h"
#include "platform/cpu/ProcessorFeatures.h"

#include <atomic>
#include <cmath>
#include <mutex>

namespace anim
{
namespace
{
constexpr int Matrix4ProductsEntries = 16;
// SSE results may differ from the scalar ones by rounding only.
constexpr float SelfTestTolerance = 1.0e-5f;

void FillAndRunAffine(float* out, const float* a, const float* b);
void FillAndRunAffine3x4(float* out, const float* a, const float* b);
void FillAndRunFull(float* out, const float* a, const float* b);

// Until the first product fills it, each entry fills the table and then runs the chosen routine.
struct Table
{
    std::atomic<Matrix4ProductRoutine> affine{&FillAndRunAffine};
    std::atomic<Matrix4ProductRoutine> affine3x4{&FillAndRunAffine3x4};
    std::atomic<Matrix4ProductRoutine> full{&FillAndRunFull};
};

constinit Table g_table;

Table& TheTable()
{
    return g_table;
}

void Install(const Matrix4ProductRoutines& routines)
{
    Table& table = TheTable();
    table.affine.store(routines.affine, std::memory_order_release);
    table.affine3x4.store(routines.affine3x4, std::memory_order_release);
    table.full.store(routines.full, std::memory_order_release);
}

bool Agree(Matrix4ProductRoutine candidate, Matrix4ProductRoutine reference, const float* a, const float* b)
{
    float expected[Matrix4ProductsEntries] = {};
    float actual[Matrix4ProductsEntries] = {};
    reference(expected, a, b);
    candidate(actual, a, b);
    for (int i = 0; i < Matrix4ProductsEntries; ++i)
        if (!(std::fabs(expected[i] - actual[i]) <= SelfTestTolerance * (1.0f + std::fabs(expected[i]))))
            return false;
    return true;
}

// Runs the SSE routines once on fixed matrices against the scalar ones. SSE routines that disagreed would
// hand every world pose and every skinned mesh wrong matrices, so then the scalar ones serve.
bool SseRoutinesAgree(const Matrix4ProductRoutines& sse)
{
    static constexpr float A[Matrix4ProductsEntries] = {0.8f, -0.6f, 0.0f, 0.0f, 0.6f, 0.8f, 0.0f, 0.0f,
                                         0.0f, 0.0f,  2.0f, 0.0f, 1.5f, -2.0f, 3.0f, 1.0f};
    static constexpr float B[Matrix4ProductsEntries] = {1.0f, 2.0f, 3.0f, 0.5f,  -1.0f, 0.5f, 2.0f, -0.5f,
                                         0.25f, 4.0f, -3.0f, 2.0f, 7.0f, -8.0f, 9.0f, 3.0f};
    const Matrix4ProductRoutines& scalar = ScalarMatrix4Products();
    return Agree(sse.affine, scalar.affine, A, B) && Agree(sse.affine3x4, scalar.affine3x4, A, B) &&
           Agree(sse.full, scalar.full, A, B);
}

Matrix4ProductRoutines Choose()
{
    const Matrix4ProductRoutines* sse = SseMatrix4Products();
    if (sse != nullptr && ProcessorHasSse() && SseRoutinesAgree(*sse))
        return *sse;
    return ScalarMatrix4Products();
}

void FillOnce()
{
    // The table is filled under call_once, not by unguarded writes of the same values: concurrent plain
    // writes to the table would be a data race, which the C++ memory model leaves undefined.
    static std::once_flag filled;
    std::call_once(filled, [] { Install(Choose()); });
}

void FillAndRunAffine(float* out, const float* a, const float* b)
{
    FillOnce();
    Mat4AffineProduct(out, a, b);
}

void FillAndRunAffine3x4(float* out, const float* a, const float* b)
{
    FillOnce();
    Mat4AffineProduct3x4(out, a, b);
}

void FillAndRunFull(float* out, const float* a, const float* b)
{
    FillOnce();
    Mat4Product(out, a, b);
}
} // namespace

Matrix4ProductRoutines CurrentMatrix4Products()
{
    FillOnce();
    const Table& table = TheTable();
    return {table.affine.load(std::memory_order_acquire), table.affine3x4.load(std::memory_order_acquire),
            table.full.load(std::memory_order_acquire)};
}

void RefillMatrix4ProductTable()
{
    FillOnce();
    Install(Choose());
}

void Mat4AffineProduct(float* out, const float* a, const float* b)
{
    TheTable().affine.load(std::memory_order_acquire)(out, a, b);
}

void Mat4AffineProduct3x4(float* out, const float* a, const float* b)
{
    TheTable().affine3x4.load(std::memory_order_acquire)(out, a, b);
}

void Mat4Product(float* out, const float* a, const float* b)
{
    TheTable().full.load(std::memory_order_acquire)(out, a, b);
}
} // namespace anim
