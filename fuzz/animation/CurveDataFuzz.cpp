// Makes one curve of the input, as the reader would hand it on: its definition, its data in a block of
// exactly the definition's size and each array in a block of exactly its elements, so the sanitizers see
// any read outside them. The curve is validated (a refused one counts as identity), then read every way
// the runtime reads curves: classification, counts, knot searches at negative, huge, infinite and
// not-a-number times (and the input's own), extraction of every knot, copying and conversion.
#include "animation/curves/CurveBuilder.h"
#include "animation/curves/CurveDataLayout.h"
#include "animation/curves/CurveOperations.h"
#include "animation/curves/CurveValidation.h"
#include "animation/curves/UncompressedCurves.h"
#include "fuzz/animation/CurveDataFuzzInput.h"

#include <cstdlib>
#include <limits>
#include <memory>

using namespace anim;

namespace
{
using Block = std::unique_ptr<void, decltype(&std::free)>;

Block AllocateBlock(std::size_t size)
{
    return Block(std::malloc(size == 0 ? 1 : size), &std::free);
}

float* Floats(const Block& block)
{
    return static_cast<float*>(block.get());
}

void Classify(const curve2& curve)
{
    CurveIsKeyframed(curve);
    CurveIsIdentity(curve);
    CurveIsConstantOrIdentity(curve);
    CurveIsConstantNotIdentity(curve);
    CurveGetDimension(curve);
    CurveGetDegree(curve);
    CurveIsDaK32fC32f(curve);
}

void Search(const curve2& curve, const std::vector<float>& inputTimes)
{
    const float times[] = {-1.0f,
                           0.0f,
                           0.5f,
                           1e30f,
                           -1e30f,
                           std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
    for (const float time : times)
        CurveFindCloseKnot(curve, time, CurveFindKnot(curve, time));
    for (const float time : inputTimes)
        CurveFindKnot(curve, time);
}

void Extract(const curve2& curve)
{
    const std::int32_t knotCount = CurveGetKnotCount(curve);
    const std::int32_t dimension = std::max(CurveGetDimensionUnchecked(curve), 0);
    const Block identity = AllocateBlock(static_cast<std::size_t>(dimension) * sizeof(float));
    std::memset(identity.get(), 0, static_cast<std::size_t>(dimension) * sizeof(float));
    const Block knots = AllocateBlock(static_cast<std::size_t>(knotCount) * sizeof(float));
    const Block controls = AllocateBlock(static_cast<std::size_t>(knotCount) * dimension * sizeof(float));
    CurveExtractKnotValues(curve, 0, knotCount, Floats(knots), Floats(controls), Floats(identity));
    for (std::int32_t knot = 0; knot < knotCount; ++knot)
        CurveExtractKnotValue(curve, knot, Floats(controls), Floats(identity));
}

void CopyAndConvert(const curve2& curve)
{
    FreeCurve(EndCurve(BeginCurveCopy(curve)));
    const std::int32_t dimension = std::max(CurveGetDimensionUnchecked(curve), 0);
    const Block identity = AllocateBlock(static_cast<std::size_t>(dimension) * sizeof(float));
    std::memset(identity.get(), 0, static_cast<std::size_t>(dimension) * sizeof(float));
    const std::int32_t size = CurveGetDaK32fC32fCopySize(curve);
    if (size == 0)
        return;
    const Block converted = AllocateBlock(static_cast<std::size_t>(size));
    CurveConvertToDaK32fC32f(curve, converted.get(), Floats(identity));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    CurveFuzzInput input;
    if (!ReadCurveFuzzInput(bytes, size, &input))
        return 0;
    const Block data = AllocateBlock(static_cast<std::size_t>(input.dataSize));
    std::memcpy(data.get(), input.data, static_cast<std::size_t>(input.dataSize));
    std::vector<Block> arrays;
    for (const CurveFuzzArray& array : input.arrays)
    {
        void* elements = nullptr;
        if (array.count > 0)
        {
            const std::size_t bytesOfArray =
                static_cast<std::size_t>(array.count) * static_cast<std::size_t>(array.elementSize);
            arrays.push_back(AllocateBlock(bytesOfArray));
            std::memcpy(arrays.back().get(), array.elements, bytesOfArray);
            elements = arrays.back().get();
        }
        StoreCurveArray(static_cast<unsigned char*>(data.get()), array.memberOffset, array.count, elements);
    }
    curve2 stored;
    stored.Set(CurveFormatTable[input.definitionRow]->DataType, data.get());

    const curve2& curve = CurveOrIdentity(stored);
    Classify(curve);
    Search(curve, input.times);
    Extract(curve);
    CopyAndConvert(curve);
    return 0;
}
