// Writes the seed corpus of the curve data fuzz target into the folder named on the command line: for
// every curve format, a curve its own encoder made from typical values (a few knots, one knot, no knots
// where the format allows it), written as the fuzz input with a few search times.
#include "animation/curves/CurveBuilder.h"
#include "fuzz/animation/CurveDataFuzzInput.h"
#include "modelfile/types/DataTypeMember.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
bool WriteSeed(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

std::int32_t DimensionOf(std::int32_t format)
{
    if (format == CurveFormatId::D4Constant32f || format == CurveFormatId::D4nK16uC15u || format == CurveFormatId::D4nK8uC7u)
        return 4;
    if (format >= CurveFormatId::D9I1K16uC16u && format <= CurveFormatId::D9I3K8uC8u)
        return 9;
    return 3;
}

// A curve of the format over knotCount knots (the format decides how many it keeps).
curve2* Encode(std::int32_t format, std::int32_t knotCount)
{
    const std::int32_t dimension = DimensionOf(format);
    std::vector<float> knots;
    std::vector<float> controls;
    for (std::int32_t i = 0; i < knotCount; ++i)
    {
        knots.push_back(0.25f * static_cast<float>(i));
        for (std::int32_t j = 0; j < dimension; ++j)
            controls.push_back(std::sin(0.7f * static_cast<float>(i) + static_cast<float>(j)));
    }
    const bool oneKnot = format >= CurveFormatId::DaConstant32f && format <= CurveFormatId::D4Constant32f;
    const std::int32_t count = format == CurveFormatId::DaIdentity ? 0 : oneKnot ? std::min(knotCount, 1) : knotCount;
    const bool keyframes = format == CurveFormatId::DaKeyframes32f;
    curve_builder* builder = BeginCurve(CurveFormatTable[format]->DataType, keyframes ? 0 : 2, dimension, count);
    if (count > 0)
    {
        if (!keyframes)
            PushCurveKnotArray(builder, knots.data());
        PushCurveControlArray(builder, controls.data());
    }
    return EndCurve(builder);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const std::vector<float> times = {0.3f, 1.0f, -2.0f};
    bool written = true;
    for (std::int32_t format = 0; format < CurveFormatCount; ++format)
        for (const std::int32_t knotCount : {0, 1, 6})
        {
            curve2* curve = Encode(format, knotCount);
            if (curve == nullptr)
                continue;
            const std::string name = std::string(CurveFormatTable[format]->Name) + "-" + std::to_string(knotCount);
            written = written && WriteSeed(std::string(argv[1]) + "/" + name, WriteCurveFuzzInput(*curve, times));
            FreeCurve(curve);
        }
    if (!written)
    {
        std::fprintf(stderr, "could not write the seeds into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
