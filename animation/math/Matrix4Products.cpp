#include "animation/math/Matrix4Products.h"

#include "animation/math/Matrix4Math.h"
#include "platform/cpu/ProcessorFeatures.h"

#include <atomic>

namespace anim
{
namespace
{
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

Matrix4ProductRoutines Choose()
{
    const Matrix4ProductRoutines* sse = SseMatrix4Products();
    if (sse != nullptr && ProcessorHasSse())
        return *sse;
    return ScalarMatrix4Products();
}

void Fill()
{
    // No lock: every filling stores the same routines, and the entries are atomic, so threads that fill
    // at once neither race nor disagree.
    // No self-test runs the chosen routines here: nothing would read its results, and the code keeps no
    // dead work; the tests hold the SSE routines to the scalar ones instead.
    Install(Choose());
}

void FillAndRunAffine(float* out, const float* a, const float* b)
{
    Fill();
    Mat4AffineProduct(out, a, b);
}

void FillAndRunAffine3x4(float* out, const float* a, const float* b)
{
    Fill();
    Mat4AffineProduct3x4(out, a, b);
}

void FillAndRunFull(float* out, const float* a, const float* b)
{
    Fill();
    Mat4Product(out, a, b);
}
} // namespace

Matrix4ProductRoutines CurrentMatrix4Products()
{
    Fill();
    const Table& table = TheTable();
    return {table.affine.load(std::memory_order_acquire), table.affine3x4.load(std::memory_order_acquire),
            table.full.load(std::memory_order_acquire)};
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
