#include "animation/curves/CurveBuilder.h"

#include "animation/curves/Curve.h"
#include "animation/curves/CurveFormat.h"
#include "animation/curves/CurveFormatSupport.h"
#include "animation/curves/CurveIdentification.h"
#include "animation/curves/CurveOperations.h"
#include "animation/memory/AggregatePlan.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"

namespace anim
{
namespace
{
constexpr std::int32_t NoSamples = -1;
constexpr std::size_t CurveRecordAlignment = alignof(void*);

void LogBuilderError(std::int32_t line, const char* message)
{
    Log(RuntimeLogType::Error, LogOrigin::Curve, CurveSourceFile, line, "%s", message);
}

void LogBuilderParameterCheck(std::int32_t line)
{
    LogParameterCheckFailed(LogOrigin::Curve, CurveSourceFile, line);
}

curve_builder* AllocateBuilder()
{
    auto* builder = static_cast<curve_builder*>(RuntimeAllocate(CurveSourceFile, __LINE__, alignof(curve_builder),
                                                                sizeof(curve_builder), Gr2AllocationBuilder));
    return builder;
}

void FreeOwnedBuilder(curve_builder* builder)
{
    if (builder->owned)
        RuntimeFree(CurveSourceFile, __LINE__, builder);
}

void Initialise(curve_builder* builder, bool owned, const DataTypeMember* definition, std::int32_t degree,
                std::int32_t dimension, std::int32_t knotCount, const curve2* source)
{
    const std::int32_t format = CurveFindFormatFromDefinition(definition);
    if (format < 0)
        LogBuilderError(__LINE__, "Invalid format specified for a gr2_curve2 - creating this curve will fail");
    *builder = {owned,   definition, format,    degree,    dimension, knotCount, nullptr,
                nullptr, source,     NoSamples, NoSamples, nullptr,   nullptr};
}

void InitialiseCopy(curve_builder* builder, bool owned, const curve2& source)
{
    Initialise(builder, owned, source.Definition(), CurveGetDegree(source), CurveGetDimension(source),
               CurveGetKnotCount(source), &source);
}

// The builder's curve data, behind the curve record when that goes into the same block.
CurveDataPlacement Plan(const curve_builder& builder, bool withCurveRecord, AggregatePlan& plan)
{
    if (withCurveRecord)
        plan.Add(1, curve2::Size, CurveRecordAlignment);
    return CurveFormatTable[builder.formatIndex]->PlanCurveData(plan, builder.knotCount, builder.dimension);
}

std::int32_t PlannedSize(const curve_builder* builder, bool withCurveRecord)
{
    // The builder BeginCurve could not allocate comes here as null; it would be read through null.
    if (builder == nullptr)
    {
        LogBuilderParameterCheck(__LINE__);
        return 0;
    }
    if (builder->formatIndex < 0)
    {
        LogBuilderError(__LINE__, "Invalid format specified for a gr2_curve2 - returning size of 0");
        return 0;
    }
    AggregatePlan plan;
    Plan(*builder, withCurveRecord, plan);
    if (plan.Failed())
    {
        LogBuilderParameterCheck(__LINE__);
        return 0;
    }
    return static_cast<std::int32_t>(plan.Size());
}

// Without a source, the builder needs both arrays, or controls alone for one knot or for keyframes of
// degree 0, or nothing at all for no knots.
bool HasWhatToEncode(const curve_builder& builder)
{
    if (builder.source != nullptr)
        return true;
    if (builder.controls != nullptr && builder.knots == nullptr && builder.knotCount != 1 &&
        !(builder.degree == 0 && builder.formatIndex == CurveFormatId::DaKeyframes32f))
    {
        LogBuilderError(__LINE__, "Unknown curve type - returning NULL");
        return false;
    }
    if (builder.controls == nullptr && builder.knotCount != 0)
    {
        LogBuilderError(__LINE__,
                        "Need either a source curve to copy, or both knot and control arrays - returning NULL");
        return false;
    }
    return true;
}

void FillCurve(const curve_builder& builder, const CurveFormat& format, curve2& curve)
{
    static constexpr float KnotAtZero = 0.0f;
    if (builder.sampleCount != NoSamples && builder.untransformedSamples != nullptr)
        format.NoteUntransformedSamples(curve, builder.sampleCount, builder.sampleDimension,
                                        builder.untransformedSamples);
    if (builder.source != nullptr)
    {
        format.CopyCurve(curve, *builder.source);
        return;
    }
    const float* knots = builder.knots != nullptr ? builder.knots : &KnotAtZero;
    if (builder.formatIndex == CurveFormatId::DaKeyframes32f)
        format.SetAllKnotValues(curve, builder.knotCount, builder.dimension, builder.knots, builder.controls);
    else if (builder.knotCount == 0 || builder.controls != nullptr)
        format.SetAllKnotValues(curve, builder.knotCount, builder.dimension, knots, builder.controls);
}

// Ends the builder into the memory: the curve record goes first into the memory, or into the given record.
curve2* End(curve_builder* builder, bool placeRecord, curve2* record, void* memory)
{
    if (record != nullptr)
        record->Set(nullptr, nullptr);
    if (builder == nullptr)
    {
        LogBuilderError(__LINE__, "Invalid curve_builder address - returning NULL");
        return nullptr;
    }
    curve2* curve = nullptr;
    if (builder->formatIndex < 0)
        LogBuilderError(__LINE__, "Invalid format specified for a gr2_curve2 - returning NULL");
    else if (memory == nullptr || (!placeRecord && record == nullptr))
        LogBuilderError(__LINE__, "Out of memory or invalid address for curve - returning NULL");
    else if (HasWhatToEncode(*builder))
    {
        AggregatePlan plan;
        const CurveDataPlacement placement = Plan(*builder, placeRecord, plan);
        // Negative counts or a block past 32-bit sizes have no layout: placing them would write past the
        // caller's memory.
        if (plan.Failed())
            LogBuilderParameterCheck(__LINE__);
        else
        {
            curve = placeRecord ? static_cast<curve2*>(memory) : record;
            const CurveFormat& format = *CurveFormatTable[builder->formatIndex];
            PlaceCurveData(placement, plan.Size(), static_cast<unsigned char*>(memory), *curve, builder->definition,
                           builder->formatIndex, builder->degree);
            FillCurve(*builder, format, *curve);
        }
    }
    FreeOwnedBuilder(builder);
    return curve;
}
} // namespace

curve_builder* BeginCurve(const DataTypeMember* definition, std::int32_t degree, std::int32_t dimension,
                          std::int32_t knotCount)
{
    curve_builder* builder = AllocateBuilder();
    // The installed allocator may refuse, and initialising would write through null; the null builder is
    // passed on, and ending it logs the failure.
    if (builder != nullptr)
        Initialise(builder, true, definition, degree, dimension, knotCount, nullptr);
    return builder;
}

void BeginCurveInPlace(curve_builder* builder, const DataTypeMember* definition, std::int32_t degree,
                       std::int32_t dimension, std::int32_t knotCount)
{
    Initialise(builder, false, definition, degree, dimension, knotCount, nullptr);
}

curve_builder* BeginCurveCopy(const curve2& source)
{
    curve_builder* builder = AllocateBuilder();
    // As in BeginCurve: a refused allocation answers null.
    if (builder != nullptr)
        InitialiseCopy(builder, true, source);
    return builder;
}

void BeginCurveCopyInPlace(curve_builder* builder, const curve2& source)
{
    InitialiseCopy(builder, false, source);
}

// The pushes take the builder straight from BeginCurve, null when its allocation was refused: without the
// checks that builder would be written through null before ending it could report it.
void PushCurveKnotArray(curve_builder* builder, const float* knots)
{
    if (builder == nullptr)
        return LogBuilderParameterCheck(__LINE__);
    builder->knots = knots;
    builder->source = nullptr;
}

void PushCurveControlArray(curve_builder* builder, const float* controls)
{
    if (builder == nullptr)
        return LogBuilderParameterCheck(__LINE__);
    builder->controls = controls;
    builder->source = nullptr;
}

void PushCurveSampleArrays(curve_builder* builder, std::int32_t sampleCount, std::int32_t sampleDimension,
                           const float* transformedSamples, const float* untransformedSamples)
{
    if (builder == nullptr)
        return LogBuilderParameterCheck(__LINE__);
    builder->sampleCount = sampleCount;
    builder->sampleDimension = sampleDimension;
    builder->transformedSamples = transformedSamples;
    builder->untransformedSamples = untransformedSamples;
}

std::int32_t GetResultingCurveSize(const curve_builder* builder)
{
    return PlannedSize(builder, true);
}

std::int32_t GetResultingCurveDataSize(const curve_builder* builder)
{
    return PlannedSize(builder, false);
}

curve2* EndCurve(curve_builder* builder)
{
    if (builder == nullptr || builder->formatIndex < 0)
        return End(builder, true, nullptr, nullptr);
    const std::int32_t size = GetResultingCurveSize(builder);
    // A size of 0 is a layout that failed (logged): no block is asked for, whatever the installed allocator
    // would answer for 0 bytes, and the end reports the missing memory.
    void* memory = size > 0 ? RuntimeAllocate(CurveSourceFile, __LINE__, CurveRecordAlignment,
                                              static_cast<std::size_t>(size), Gr2AllocationLongTerm)
                            : nullptr;
    curve2* curve = End(builder, true, nullptr, memory);
    if (curve == nullptr)
        RuntimeFree(CurveSourceFile, __LINE__, memory);
    return curve;
}

curve2* EndCurveInPlace(curve_builder* builder, void* memory)
{
    return End(builder, true, nullptr, memory);
}

curve2* EndCurveDataInPlace(curve_builder* builder, curve2* curve, void* memory)
{
    return End(builder, false, curve, memory);
}

void AbortCurveBuilder(curve_builder* builder)
{
    // A builder whose allocation was refused is null: its owned flag would be read through null.
    if (builder != nullptr)
        FreeOwnedBuilder(builder);
}

void FreeCurve(curve2* curve)
{
    RuntimeFree(CurveSourceFile, __LINE__, curve);
}

std::int32_t GetCurveCopySize(const curve2& curve)
{
    curve_builder builder;
    BeginCurveCopyInPlace(&builder, curve);
    return GetResultingCurveSize(&builder);
}
} // namespace anim
