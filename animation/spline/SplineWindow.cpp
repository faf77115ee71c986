#include "animation/spline/SplineWindow.h"

#include "animation/curves/CurveFormat.h"
#include "animation/curves/CurveOperations.h"
#include "animation/curves/KnotSearch.h"
#include "animation/math/QuaternionBlending.h"
#include "animation/spline/SplineEvaluation.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <algorithm>
#include <cstring>

namespace anim
{
namespace
{
constexpr const char* SplineWindowSourceFile = "gr2_bspline";
constexpr std::int32_t QuaternionDimension = 4;

void CopyControl(std::int32_t dimension, float* to, const float* from)
{
    std::memcpy(to, from, sizeof(float) * static_cast<std::size_t>(dimension));
}

// One knot of a window: its time and where its control goes.
struct Slot
{
    float* knot;
    float* control;
};

// Gathers a window into the buffers, slot 0 holding the knot at index first (which may lie outside the
// curve's [0, knotCount)).
class WindowBuilder
{
public:
    WindowBuilder(std::int32_t dimension, const curve2& curve, float* knots, float* controls, const float* defaultValue)
        : m_dimension(dimension), m_curve(curve), m_knots(knots), m_controls(controls), m_default(defaultValue)
    {
    }

    Slot At(std::int32_t slot) const { return {m_knots + slot, m_controls + slot * m_dimension}; }

    // Knot index of the curve into the slot.
    void Extract(const curve2& curve, std::int32_t index, std::int32_t slot, float shift) const
    {
        const Slot target = At(slot);
        *target.knot = CurveExtractKnotValue(curve, index, target.control, m_default) + shift;
    }

    void Default(std::int32_t slot, float time) const
    {
        const Slot target = At(slot);
        *target.knot = time;
        CopyControl(m_dimension, target.control, m_default);
    }

    void Repeat(std::int32_t slot, std::int32_t from) const
    {
        const Slot target = At(slot);
        const Slot source = At(from);
        *target.knot = *source.knot;
        CopyControl(m_dimension, target.control, source.control);
    }

    // Slots [0, end) before the copied knots, walking back from slot end.
    void FillBefore(const curve2* before, float shift, std::int32_t end) const
    {
        if (before == nullptr || CurveIsIdentity(*before))
        {
            for (std::int32_t slot = end - 1; slot >= 0; --slot)
            {
                if (before == nullptr)
                    Repeat(slot, end);
                else
                    Default(slot, *At(end).knot - shift * static_cast<float>(end - slot));
            }
            return;
        }
        // The neighbour's last knot repeats the loop's first: the walk starts below it.
        const std::int32_t count = CurveGetKnotCount(*before);
        const std::int32_t top = count > 1 ? count - 2 : 0;
        std::int32_t index = top;
        float total = -shift;
        for (std::int32_t slot = end - 1; slot >= 0; --slot)
        {
            Extract(*before, index, slot, total);
            if (--index < 0)
            {
                index = top;
                total -= shift;
            }
        }
    }

    // Slots [begin, size) after the copied knots, walking on from slot begin - 1.
    void FillAfter(const curve2* after, float shiftStart, float shiftStep, std::int32_t begin, std::int32_t size) const
    {
        if (after == nullptr || CurveIsIdentity(*after))
        {
            for (std::int32_t slot = begin; slot < size; ++slot)
            {
                if (after == nullptr)
                    Repeat(slot, begin - 1);
                else
                    Default(slot, *At(begin - 1).knot + shiftStep * static_cast<float>(slot - begin + 1));
            }
            return;
        }
        // The neighbour's last knot repeats its first one loop later: the walk wraps before it.
        const std::int32_t count = CurveGetKnotCount(*after);
        const std::int32_t wrap = count > 1 ? count - 1 : 1;
        std::int32_t index = 0;
        float total = shiftStart;
        for (std::int32_t slot = begin; slot < size; ++slot)
        {
            Extract(*after, index, slot, total);
            if (++index >= wrap)
            {
                index = 0;
                total += shiftStep;
            }
        }
    }

    // Fills the slot with the curve's nearest knot to index (or the default at time 0 without knots), for
    // windows that copied no knot of their own to continue from.
    void Nearest(std::int32_t slot, std::int32_t index) const
    {
        const std::int32_t knots = CurveGetKnotCount(m_curve);
        if (knots <= 0)
            Default(slot, 0.0f);
        else
            Extract(m_curve, std::clamp(index, 0, knots - 1), slot, 0.0f);
    }

private:
    std::int32_t m_dimension;
    const curve2& m_curve;
    float* m_knots;
    float* m_controls;
    const float* m_default;
};

bool WindowArgumentsValid(std::int32_t dimension, std::int32_t degree)
{
    return dimension >= 1 && dimension <= MaximumSplineWindowDimension && degree >= 0 && degree <= MaximumSplineDegree;
}

// A neighbour gives controls of the window's dimension (identity curves give the default).
bool NeighbourFits(const curve2* neighbour, std::int32_t dimension)
{
    return neighbour == nullptr || CurveIsIdentity(*neighbour) || CurveGetDimension(*neighbour) == dimension;
}

// The knots in the window of a degree.
std::int32_t WindowKnots(std::int32_t degree)
{
    return degree == 0 ? 1 : 2 * degree;
}

// The window of the segment lies within the curve's knotCount knots.
bool WindowInside(std::int32_t degree, std::int32_t segment, std::int32_t knotCount)
{
    const std::int32_t start = segment - degree;
    return start >= 0 && start + WindowKnots(degree) <= knotCount;
}

// The spline of a window at t, held at the centre knot's value past it.
void EvaluateWindow(std::int32_t dimension, std::int32_t degree, bool normalize, const float* knotCentre,
                    const float* controlCentre, float t, float* result)
{
    const float clamped = degree > 0 ? std::min(t, knotCentre[0]) : t;
    const SplineEvaluator dedicated = dimension < SplineEvaluatorDimensions
                                          ? (normalize ? NormalizingSplineEvaluator(degree, dimension)
                                                       : PlainSplineEvaluator(degree, dimension))
                                          : nullptr;
    if (dedicated != nullptr)
        dedicated(knotCentre, controlCentre, clamped, result);
    else
        EvaluateSplineWindow(degree, dimension, normalize, knotCentre, controlCentre, clamped, result);
}

// The window of a curve already checked (degree 0..3, the dimension's controls, fitting neighbours) with
// its knot count (one less when a curve after is given).
SplineWindow GatherWindow(std::int32_t dimension, std::int32_t degree, std::int32_t knotCount, const curve2* before,
                          const curve2& curve, const curve2* after, float shiftBefore, float shiftAfterStart,
                          float shiftAfterStep, std::int32_t segment, float* knotBuffer, float* controlBuffer,
                          const float* defaultValue)
{
    const std::int32_t size = WindowKnots(degree);
    const std::int32_t start = segment - degree;
    if (WindowInside(degree, segment, knotCount))
    {
        const CurveRawArrays raw = CurveGetRawKnotsAndControls(curve);
        if (raw.knots != nullptr && raw.controls != nullptr)
            return {raw.knots + segment, raw.controls + static_cast<std::ptrdiff_t>(segment) * dimension, false};
        CurveExtractKnotValues(curve, start, size, knotBuffer, controlBuffer, defaultValue);
        return {knotBuffer + degree, controlBuffer + degree * dimension, false};
    }

    const WindowBuilder window(dimension, curve, knotBuffer, controlBuffer, defaultValue);
    const std::int32_t copyFirst = std::max(start, 0);
    const std::int32_t copied = std::max(std::min(start + size, knotCount) - copyFirst, 0);
    const std::int32_t firstSlot = copyFirst - start;
    if (copied > 0)
    {
        const Slot first = window.At(firstSlot);
        CurveExtractKnotValues(curve, copyFirst, copied, first.knot, first.control, defaultValue);
    }
    if (firstSlot > 0)
    {
        if (copied == 0)
            window.Nearest(firstSlot, copyFirst);
        window.FillBefore(before, shiftBefore, firstSlot);
    }
    std::int32_t afterSlot = firstSlot + copied;
    if (afterSlot == 0 && (after == nullptr || CurveIsIdentity(*after)))
    {
        window.Nearest(0, knotCount - 1);
        afterSlot = 1;
    }
    window.FillAfter(after, shiftAfterStart, shiftAfterStep, afterSlot, size);
    return {knotBuffer + degree, controlBuffer + degree * dimension, true};
}

// The spline of a checked curve (as GatherWindow) with knotCount knots on the segment at t.
void EvaluateCurveSegment(std::int32_t dimension, std::int32_t degree, std::int32_t knotCount, bool normalize,
                          bool loopBefore, const curve2& curve, bool loopAfter, float duration, std::int32_t segment,
                          float t, float* result, const float* defaultValue)
{
    float knots[MaximumSplineWindowKnots];
    float controls[MaximumSplineWindowKnots * MaximumSplineWindowDimension];
    const std::int32_t ownKnots = loopAfter && knotCount > 0 ? knotCount - 1 : knotCount;
    const SplineWindow window =
        GatherWindow(dimension, degree, ownKnots, loopBefore ? &curve : nullptr, curve, loopAfter ? &curve : nullptr,
                     duration, duration, duration, segment, knots, controls, defaultValue);
    if (window.padded && normalize && dimension == QuaternionDimension)
        AlignQuatHemispheres(degree + 1, controls);
    EvaluateWindow(dimension, degree, normalize, window.knotCentre, window.controlCentre, t, result);
}
} // namespace

SplineWindow AssembleSplineWindow(std::int32_t dimension, const curve2* before, const curve2& curve,
                                  const curve2* after, float shiftBefore, float shiftAfterStart, float shiftAfterStep,
                                  std::int32_t segment, float* knotBuffer, float* controlBuffer,
                                  const float* defaultValue)
{
    const std::int32_t degree = CurveGetDegree(curve);
    // The degree and dimension come from file data: the window buffers hold at most a cubic's knots and 16
    // values per control, and a curve or neighbour of another dimension would be copied past their ends.
    if (!WindowArgumentsValid(dimension, degree) || CurveGetDimension(curve) != dimension ||
        !NeighbourFits(before, dimension) || !NeighbourFits(after, dimension))
    {
        LogParameterCheckFailed(LogOrigin::Curve, SplineWindowSourceFile, __LINE__);
        return {nullptr, nullptr, false};
    }
    std::int32_t knotCount = CurveGetKnotCount(curve);
    if (after != nullptr && knotCount > 0)
        --knotCount;
    return GatherWindow(dimension, degree, knotCount, before, curve, after, shiftBefore, shiftAfterStart,
                        shiftAfterStep, segment, knotBuffer, controlBuffer, defaultValue);
}

void SampleCurveSpline(std::int32_t dimension, bool normalize, bool loopBefore, const curve2& curve, bool loopAfter,
                       float duration, std::int32_t segment, float t, float* result, const float* defaultValue)
{
    if (CurveIsKeyframed(curve))
    {
        LogParameterCheckFailed(LogOrigin::Curve, SplineWindowSourceFile, __LINE__);
        return;
    }
    if (CurveIsIdentity(curve))
    {
        CopyControl(dimension, result, defaultValue);
        return;
    }
    const std::int32_t degree = CurveGetDegree(curve);
    // A curve of another dimension than the result holds (damaged or mismatched file data) would write
    // past the result or leave part of it unset.
    if (CurveGetDimension(curve) != dimension || !WindowArgumentsValid(dimension, degree))
    {
        LogParameterCheckFailed(LogOrigin::Curve, SplineWindowSourceFile, __LINE__);
        return;
    }
    if (CurveIsConstantNotIdentity(curve))
    {
        CurveExtractKnotValue(curve, 0, result, defaultValue);
        return;
    }
    EvaluateCurveSegment(dimension, degree, CurveGetKnotCount(curve), normalize, loopBefore, curve, loopAfter,
                         duration, segment, t, result, defaultValue);
}

void SampleBoundSplineAt(std::int32_t dimension, bool normalize, bool loopBefore, const curve2& curve, bool loopAfter,
                         float duration, float t, float* result, const float* defaultValue)
{
    const std::int32_t degree = CurveGetDegree(curve);
    if (degree > MaximumSplineDegree)
    {
        LogParameterCheckFailed(LogOrigin::Curve, SplineWindowSourceFile, __LINE__);
        return;
    }
    const CurveRawArrays raw = CurveGetRawKnotsAndControls(curve);
    if (raw.knots != nullptr && raw.controls != nullptr)
    {
        // Plain floats: a window inside the curve is read in place, without gathering.
        const std::int32_t segment = FindKnotFloat32(raw.knotCount, raw.knots, t);
        const std::int32_t ownKnots = loopAfter && raw.knotCount > 0 ? raw.knotCount - 1 : raw.knotCount;
        if (WindowInside(degree, segment, ownKnots))
            return EvaluateWindow(dimension, degree, normalize, raw.knots + segment,
                                  raw.controls + static_cast<std::ptrdiff_t>(segment) * dimension, t, result);
        return EvaluateCurveSegment(dimension, degree, raw.knotCount, normalize, loopBefore, curve, loopAfter,
                                    duration, segment, t, result, defaultValue);
    }
    const CurveFormat& format = CurveFormatOf(curve);
    EvaluateCurveSegment(dimension, degree, format.GetKnotCount(curve), normalize, loopBefore, curve, loopAfter,
                         duration, format.FindKnot(curve, t), t, result, defaultValue);
}

void SampleCurveSplineAt(std::int32_t dimension, bool normalize, bool loopBefore, const curve2& curve, bool loopAfter,
                         float duration, float t, float* result, const float* defaultValue)
{
    SampleCurveSpline(dimension, normalize, loopBefore, curve, loopAfter, duration, CurveFindKnot(curve, t), t, result,
                      defaultValue);
}
} // namespace anim
